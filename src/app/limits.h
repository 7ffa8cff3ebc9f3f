#pragma once

#include <cstddef>
#include <limits>

#include "platform/memory.h"
#include "platform/thread.h"
#include "platform/types.h"

namespace vokuna {

// Padding, repeating and joining can ask for any length. No real game comes near this one, and a device can still
// hold it.
inline constexpr size_t kMaxStringLength = 250'000'000;

[[noreturn]] void ThrowStringTooLong();

inline void CheckStringLength(size_t length) {
  if (length > kMaxStringLength) ThrowStringTooLong();
}

// Claims the memory of a text of this length (ClaimMemory). Whatever keeps texts for a script, or makes one as long as
// a script likes, claims what it writes.
inline void ClaimText(size_t length) { ClaimMemory(length * sizeof(Char)); }

// The same for this many copies.
inline void ClaimTexts(size_t length, size_t copies) {
  constexpr size_t kMaxUnits = std::numeric_limits<size_t>::max() / sizeof(Char);
  ClaimMemory(copies != 0 && length > kMaxUnits / copies ? std::numeric_limits<size_t>::max()
                                                         : length * copies * sizeof(Char));
}

// Claims what appending this many units to the text takes: nothing while it has room, and else the block of at least
// twice the room that it moves to, while it holds the old one for a moment.
[[gnu::cold]] void ClaimLargerRoom(size_t capacity, size_t length);
inline void ClaimAppend(const Text& text, size_t added) {
  const size_t length = text.size() + added;
  if (length > text.capacity()) [[unlikely]] {
    ClaimLargerRoom(text.capacity(), length);
  }
}

// The height of an expression's tree. A flat chain "a + b + ..." is as high as it is long, and thousands of terms must
// work; evaluating or destroying such a tree takes a few megabytes of stack at most.
inline constexpr int kMaxTermHeight = 10'000;

// Bounds a recursion whose depth a text decides. Each recursive function holds one; they all draw on one budget,
// because they all draw on one native stack.
class [[nodiscard]] NestingGuard {
 public:
  // One written level of nesting passes through a few guarded functions, and hundreds of levels must work.
  static constexpr int kMaxDepth = 4000;

  NestingGuard() {
    if (depth_ >= kMaxDepth || LargeStackThread::IsStackLow()) ThrowTooDeep();
    ++depth_;
  }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  ~NestingGuard() { --depth_; }

  [[noreturn]] static void ThrowTooDeep();

 private:
  // Only the holder of the interpreter lock runs script code.
  static inline int depth_ = 0;
};

}  // namespace vokuna
