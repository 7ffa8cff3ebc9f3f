#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "variables/array_ref.h"

namespace vokuna {

// A function that calls itself without end would fill the memory with its DYNAMIC variables long before it met the
// limit on frames, so the instances of one variable, and the frames of one function, have a limit of their own.
inline constexpr size_t kMaxDynamicBytes = size_t{1} << 30;

// Raises the overflow of the call stack unless another instance of `bytes` may follow the `made` ones: the first
// always may, and the next only while those made take no more than the limit.
void AdmitDynamicInstance(size_t made, size_t bytes);

// The single integers among a function's DYNAMIC variables, which are most of them, as the slots of one frame for each
// depth of its recursion. A frame is made when a call first goes that deep and kept for the next, so entering writes
// the initial values and turns each variable to its slot, and leaving turns them to the caller's, or to no cells
// outside every call. A frame never moves, so a cell that an assignment has found stays good while its call runs.
//
// Both are inline in the call path, and cost a store or two for each slot.
class FrameSlots {
 public:
  // `place` is the variable's view of its array. From here on it keeps the variable's shape, and has cells only while
  // a call runs.
  void Add(ArrayRef& place, const ArrayShape& shape, Int initial);
  bool empty() const { return slots_.empty(); }
  // The index of the slot shown at `place`, or -1.
  int IndexOf(const ArrayRef& place) const;

  // Gives the cells of the new frame. Throws, and changes nothing, when the frame cannot be made.
  [[gnu::always_inline]] Int* Enter() {
    if (depth_ == made_) [[unlikely]] {
      AddFrame();
    }
    Int* const cells = frames_[depth_++].get();
    Int* cell = cells;
    for (const Slot *slot = slots_.data(), *end = slot + slots_.size(); slot != end; ++slot, ++cell) {
      *cell = slot->initial;
      slot->place->TurnTo(cell);
    }
    return cells;
  }
  [[gnu::always_inline]] void Leave() {
    const size_t depth = --depth_;
    if (depth == 0) return TurnAway();
    Int* cell = frames_[depth - 1].get();
    for (const Slot *slot = slots_.data(), *end = slot + slots_.size(); slot != end; ++slot, ++cell) {
      slot->place->TurnTo(cell);
    }
  }

 private:
  struct Slot {
    ArrayRef* place;
    Int initial;
  };

  [[gnu::noinline]] void AddFrame();
  // Outside every call the variables have no cells.
  void TurnAway() {
    for (const Slot& slot : slots_) slot.place->TurnTo(nullptr);
  }

  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<Int[]>> frames_;
  size_t made_ = 0;  // frames_.size(), for one load less on the way in
  size_t depth_ = 0;
};

}  // namespace vokuna
