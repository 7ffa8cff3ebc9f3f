#pragma once

#include <cstddef>
#include <utility>

#include "console/display_part.h"
#include "platform/types.h"

namespace vokuna {

// Deals a list of parts out from the front, dividing text where need be. What remains is never copied or measured as
// a whole, so cutting a long text into many pieces takes time in proportion to its length.
class PartCutter {
 public:
  explicit PartCutter(PartList parts) : parts_(std::move(parts)) {}

  // Takes parts until `length` code units have been taken. A part that cannot be divided is taken whole.
  PartList Take(size_t length);
  PartList TakeRest() { return Take(Text::npos); }

  size_t TakenLength() const { return taken_length_; }

  // Whether what remains is at most `room` wide. For this and the next, the parts must have been measured.
  bool Fits(Int room) const;

  // Where to divide what remains so as to fill `room`, in code units; 0 when it cannot be divided there.
  size_t getDivideIndex(Int room) const;

 private:
  bool IsPartlyTaken(size_t index) const { return index == next_ && offset_ > 0; }
  TextView RemainingText(size_t index) const;
  Int RemainingWidth(size_t index, Int room) const;
  size_t FittingLength(Int room) const;
  bool CanDivideAt(size_t length) const;

  PartList parts_;
  size_t next_ = 0;
  size_t offset_ = 0;  // How much of the next part's text has been taken.
  size_t taken_length_ = 0;
};

}  // namespace vokuna
