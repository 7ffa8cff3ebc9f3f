#pragma once

#include <cstdint>

#include "support/temporary_folder.h"

namespace vokuna {

// What the process holds now, read as the memory budget reads it.
uint64_t ResidentBytes();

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
