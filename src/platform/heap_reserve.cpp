#include "platform/heap_reserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vokuna {
namespace {

// The largest blocks that the allocator can be told to take from the heap rather than map one by one.
constexpr int kHeapBlockLimit = 32 << 20;
constexpr size_t kBlockSize = kHeapBlockLimit - (1 << 20);
constexpr size_t kMinBytes = kBlockSize / 4;
constexpr size_t kMaxBytes = size_t{2} << 30;

// Fixing the first limit stops the allocator from raising the second by itself, which it would do in this ratio.
bool AllowLargeHeapBlocks() {
#ifdef __GLIBC__
  return mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit) != 0 && mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit) != 0;
#else
  return false;
#endif
}

void AskForHugePages(void* block, size_t size) {
  if (std::align(static_cast<size_t>(sysconf(_SC_PAGESIZE)), 1, block, size)) madvise(block, size, MADV_HUGEPAGE);
}

}  // namespace

HeapReserve::HeapReserve(size_t bytes) {
  if (bytes < kMinBytes || !AllowLargeHeapBlocks()) return;
  std::vector<void*> blocks(std::min(bytes, kMaxBytes) / kBlockSize + 1);
  for (void*& block : blocks) {
    block = std::malloc(kBlockSize);
    if (block) AskForHugePages(block, kBlockSize);
  }
  end_block_ = std::malloc(kBlockSize);
  for (void* block : blocks) std::free(block);
}

HeapReserve::~HeapReserve() { std::free(end_block_); }

}  // namespace vokuna
