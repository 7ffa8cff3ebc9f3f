#include "platform/zeroed_pages.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace vokuna {

ZeroedPages::ZeroedPages(size_t bytes)
    : data_(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)), bytes_(bytes) {
  if (data_ == MAP_FAILED) throw std::bad_alloc();
  // With huge pages, one written byte would cost megabytes.
  madvise(data_, bytes_, MADV_NOHUGEPAGE);
}

ZeroedPages::~ZeroedPages() {
  if (data_) munmap(data_, bytes_);
}

void ZeroedPages::Clear() {
  if (madvise(data_, bytes_, MADV_DONTNEED) != 0) std::memset(data_, 0, bytes_);
}

}  // namespace vokuna
