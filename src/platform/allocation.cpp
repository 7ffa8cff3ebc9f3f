// The global operator new and delete, and the allocator given to the libraries that take one. They are the library's,
// except that each allocation of a thread that runs script code first asks the memory budget, which may refuse it.
// Memory comes from malloc, so the deallocation functions only have to match it.

#include <unicode/uclean.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/memory.h"

namespace {

void* Allocate(std::size_t bytes) {
  vokuna::MemoryBudget::NoteAllocation(bytes);
  if (bytes == 0) bytes = 1;
  for (;;) {
    if (void* block = std::malloc(bytes)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateAligned(std::size_t bytes, std::align_val_t alignment) {
  vokuna::MemoryBudget::NoteAllocation(bytes);
  if (bytes == 0) bytes = 1;
  const auto boundary = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  for (;;) {
    void* block = nullptr;
    if (posix_memalign(&block, boundary, bytes) == 0) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

template <typename Allocation>
void* AllocateOrNull(Allocation allocation) noexcept {
  try {
    return allocation();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* vokuna::AllocateCounted(std::size_t bytes) noexcept {
  try {
    MemoryBudget::NoteAllocation(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return std::malloc(bytes);
}

// The whole new size is counted, not only the growth: it only brings the next look nearer.
void* vokuna::ReallocateCounted(void* block, std::size_t bytes) noexcept {
  try {
    MemoryBudget::NoteAllocation(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return std::realloc(block, bytes);
}

namespace {

void* AllocateForIcu(const void*, std::size_t bytes) { return vokuna::AllocateCounted(bytes); }
void* ReallocateForIcu(const void*, void* block, std::size_t bytes) { return vokuna::ReallocateCounted(block, bytes); }
void FreeForIcu(const void*, void* block) { std::free(block); }

// ICU's allocator belongs to the whole process, the toolkit's use of it included, and is set before anything runs.
// What it allocated before is freed by the same free.
const bool kIcuAllocatesCounted = [] {
  UErrorCode status = U_ZERO_ERROR;
  u_setMemoryFunctions(nullptr, AllocateForIcu, ReallocateForIcu, FreeForIcu, &status);
  return U_SUCCESS(status);
}();

}  // namespace

// NOLINTBEGIN(misc-new-delete-overloads): every form is given, each matching the others.
void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, std::align_val_t alignment) { return AllocateAligned(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return AllocateAligned(bytes, alignment); }

void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull([=] { return Allocate(bytes); });
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull([=] { return Allocate(bytes); });
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull([=] { return AllocateAligned(bytes, alignment); });
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateOrNull([=] { return AllocateAligned(bytes, alignment); });
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
// NOLINTEND(misc-new-delete-overloads)
