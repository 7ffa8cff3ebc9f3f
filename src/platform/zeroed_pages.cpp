#include "platform/zeroed_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace vokuna {
namespace {

// Every block, by its address, with its size. Blocks are few and large, so the bookkeeping costs little.
struct Registry {
  std::mutex lock;
  std::map<void*, size_t> blocks;
  size_t bytes = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

ZeroedPages::ZeroedPages(size_t bytes)
    : data_(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)), bytes_(bytes) {
  if (data_ == MAP_FAILED) throw std::bad_alloc();
  // With huge pages, one written byte would cost megabytes.
  madvise(data_, bytes_, MADV_NOHUGEPAGE);
  Registry& registry = TheRegistry();
  const std::lock_guard held(registry.lock);
  try {
    registry.blocks.emplace(data_, bytes_);
  } catch (...) {
    munmap(data_, bytes_);
    throw;
  }
  registry.bytes += bytes_;
}

ZeroedPages::~ZeroedPages() {
  if (!data_) return;
  munmap(data_, bytes_);
  Registry& registry = TheRegistry();
  const std::lock_guard held(registry.lock);
  registry.blocks.erase(data_);
  registry.bytes -= bytes_;
}

void ZeroedPages::Clear() {
  if (madvise(data_, bytes_, MADV_DONTNEED) != 0) std::memset(data_, 0, bytes_);
}

size_t ZeroedPages::MappedBytes() {
  Registry& registry = TheRegistry();
  const std::lock_guard held(registry.lock);
  return registry.bytes;
}

size_t ZeroedPages::UnwrittenBytes() {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  Registry& registry = TheRegistry();
  const std::lock_guard held(registry.lock);
  size_t unwritten = 0;
  std::vector<unsigned char> resident;
  for (const auto& [data, bytes] : registry.blocks) {
    resident.resize((bytes + page - 1) / page);
    // A block that cannot be asked about counts as unwritten, at its whole size.
    if (mincore(data, bytes, resident.data()) != 0) {
      unwritten += bytes;
      continue;
    }
    unwritten +=
        page * static_cast<size_t>(std::ranges::count_if(resident, [](unsigned char bits) { return (bits & 1) == 0; }));
  }
  return std::min(unwritten, registry.bytes);
}

}  // namespace vokuna
