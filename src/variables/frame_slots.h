#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "variables/array_ref.h"

namespace vokuna {

// The single integers among a function's DYNAMIC variables, which are most of them, as the slots of one frame for each
// depth of its recursion. A frame is made when a call first goes that deep and kept for the next, so entering writes
// the initial values and shows each variable its slot, and leaving shows them the caller's. A frame never moves, so a
// cell that an assignment has found stays good while its call runs.
class FrameSlots {
 public:
  // `place` is the variable's view of its array, which is empty outside every call.
  void Add(ArrayRef& place, const ArrayShape& shape, Int initial);
  bool empty() const { return slots_.empty(); }

  // Throws, and changes nothing, when the frame cannot be made.
  void Enter() {
    if (depth_ == frames_.size()) [[unlikely]] {
      AddFrame();
    }
    const bool outermost = depth_ == 0;
    Int* const cells = frames_[depth_++].get();
    for (size_t i = 0; i < slots_.size(); ++i) {
      const Slot& slot = slots_[i];
      cells[i] = slot.initial;
      Show(slot, cells + i, outermost);
    }
  }
  void Leave() {
    const bool outermost = --depth_ == 0;
    Int* const cells = outermost ? nullptr : frames_[depth_ - 1].get();
    for (size_t i = 0; i < slots_.size(); ++i) Show(slots_[i], cells ? cells + i : nullptr, outermost);
  }

 private:
  struct Slot {
    ArrayRef* place;
    ArrayShape shape;
    Int initial;
  };

  // Between two calls only the cell changes.
  static void Show(const Slot& slot, Int* cell, bool outermost) {
    if (outermost) {
      *slot.place = cell ? ArrayRef(cell, slot.shape) : ArrayRef();
    } else {
      slot.place->TurnTo(cell);
    }
  }

  [[gnu::noinline]] void AddFrame();

  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<Int[]>> frames_;
  size_t depth_ = 0;
};

}  // namespace vokuna
