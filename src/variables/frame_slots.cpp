#include "variables/frame_slots.h"

#include <cassert>

#include "process/frame_stack.h"

namespace vokuna {

// Variables are declared while loading, before any call has made a frame of the wrong size.
void FrameSlots::Add(ArrayRef& place, const ArrayShape& shape, Int initial) {
  assert(frames_.empty());
  slots_.push_back({&place, initial});
  place = ArrayRef(static_cast<Int*>(nullptr), shape);
}

int FrameSlots::IndexOf(const ArrayRef& place) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].place == &place) return static_cast<int>(i);
  }
  return -1;
}

void AdmitDynamicInstance(size_t made, size_t bytes) {
  if (made > 0 && made * bytes > kMaxDynamicBytes) ThrowCallStackOverflow();
}

void FrameSlots::AddFrame() {
  AdmitDynamicInstance(made_, slots_.size() * sizeof(Int));
  auto frame = std::make_unique<Int[]>(slots_.size());
  frames_.push_back(std::move(frame));
  made_ = frames_.size();
}

}  // namespace vokuna
