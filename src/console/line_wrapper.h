#pragma once

#include <cstddef>

#include "console/button_string.h"
#include "console/display_line.h"

namespace vokuna {

// Measures and places the units of one logical line, and wraps them at the drawable width into display lines.
class LineWrapper {
 public:
  LineWrapper(bool no_wrap, bool temporary) : no_wrap_(no_wrap), temporary_(temporary) {}

  // Makes room for the units to come, most often all on the first line.
  void Reserve(size_t unit_count) { line_.reserve(unit_count); }

  // A unit whose position is locked may only be added without wrapping.
  void Add(ConsoleButtonString&& unit);

  // Ends the current display line, even an empty one.
  void BreakLine();

  // Only the first of the lines is a logical one.
  DisplayLines Finish();

 private:
  Int Room() const;
  bool MovesToNextLineWhole(const ConsoleButtonString& unit) const;
  void AddOverflowing(ConsoleButtonString& unit);
  void JoinPiece(const ConsoleButtonString& unit, PartList parts);
  void Join(ConsoleButtonString&& unit);

  const bool no_wrap_;
  const bool temporary_;
  DisplayLines lines_;
  UnitList line_;
  int x_ = 0;
  float sub_pixel_ = 0.5F;  // Starting at a half makes the widths of shapes round to the nearest pixel.
};

}  // namespace vokuna
