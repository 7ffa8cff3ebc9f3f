#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "process/called_function.h"

namespace vokuna {

// The message of both the limit on frames and the limit on nested expression functions.
[[noreturn]] void ThrowCallStackOverflow();

// The frames of the call stack, in room that grows only when a call goes deeper than any before it. A call makes its
// room before it changes anything, so that pushing its frame afterwards cannot fail.
class FrameStack {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  CalledFunction& back() { return frames_[size_ - 1]; }
  const CalledFunction& back() const { return frames_[size_ - 1]; }
  const CalledFunction& front() const { return frames_[0]; }
  const CalledFunction& operator[](size_t index) const { return frames_[index]; }
  const CalledFunction* begin() const { return frames_.get(); }
  const CalledFunction* end() const { return frames_.get() + size_; }

  // Room for one more frame. When there is none to be had it throws, the overflow at the limit, and keeps every frame.
  void MakeRoom() {
    if (size_ == capacity_) [[unlikely]] {
      Grow();
    }
  }
  // Needs the room that MakeRoom made.
  void Push(const CalledFunction& frame) { frames_[size_++] = frame; }
  void Push(const CalledFunction& frame, LogicalLine* return_address) {
    CalledFunction& pushed = frames_[size_++];
    pushed = frame;
    pushed.returnAddress = return_address;
  }
  void Pop() { --size_; }
  void clear() { size_ = 0; }

 private:
  static constexpr size_t kFirstCapacity = 64;
  // A chain of JUMPs piles up frames in ordinary play, so the limit is generous. It is there to stop a function that
  // calls itself without end before the memory runs out.
  static constexpr size_t kMaxFrames = 1'000'000;

  [[gnu::noinline]] void Grow() {
    if (capacity_ >= kMaxFrames) ThrowCallStackOverflow();
    const size_t capacity = capacity_ == 0 ? kFirstCapacity : std::min(capacity_ * 2, kMaxFrames);
    std::unique_ptr<CalledFunction[]> frames(new CalledFunction[capacity]);
    std::copy(begin(), end(), frames.get());
    frames_ = std::move(frames);
    capacity_ = capacity;
  }

  std::unique_ptr<CalledFunction[]> frames_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace vokuna
