#pragma once

#include <cstdint>

#include "support/temporary_folder.h"

namespace vokuna {

// Whether a sanitizer's allocator stands in for malloc: it keeps books of its own, takes more for each block, and keeps
// freed memory resident, so what malloc or the process's size tell is no measure of what the game holds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// What the process holds now, read as the memory budget reads it.
uint64_t ResidentBytes();

// The most that the process has held since it started or since ResetPeakResidentBytes.
uint64_t PeakResidentBytes();
void ResetPeakResidentBytes();

// While it lives, the limit files of the process's own control group leave about this much room beyond what it holds
// when it is made, and beyond the margin of the budget.
class MemoryRoom {
 public:
  explicit MemoryRoom(uint64_t bytes);
  MemoryRoom(const MemoryRoom&) = delete;
  MemoryRoom& operator=(const MemoryRoom&) = delete;
  ~MemoryRoom();

  // What the limit files say.
  uint64_t Limit() const { return limit_; }

 private:
  TemporaryFolder root_;
  uint64_t limit_;
};

}  // namespace vokuna
