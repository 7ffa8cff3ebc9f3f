#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "console/display_part.h"
#include "platform/types.h"

namespace vokuna {

class ButtonGenerations;
class ConsoleDisplayLine;
class ScriptPosition;

// One unit of a display line: parts that are laid out and tapped as a whole. Tapping a unit that is a button sends
// its input text to the game as if it had been typed.
class ConsoleButtonString {
 public:
  // A plain unit, an integer button and a text button. Making a button makes its generation the one that reacts.
  explicit ConsoleButtonString(PartList parts) : StrArray(std::move(parts)) {}
  ConsoleButtonString(ButtonGenerations& generations, PartList parts, Int input);
  ConsoleButtonString(ButtonGenerations& generations, PartList parts, TextView inputs);

  // A unit that holds `parts` and does what this one does; the pieces of a wrapped unit are made so.
  ConsoleButtonString WithParts(PartList parts) const;

  // Fixes the position, given in percent of the font size, so that placing leaves it alone.
  void LockPointX(int relative_x);

  // Measures the parts that have no width yet.
  void CalcWidth(float sub_pixel);

  // Places the parts one after another from `x`, or from the locked position.
  void CalcPointX(int x);

  void ShiftPositionX(Int dx);

  void DrawTo() const;
  Text ToString() const;

  PartList StrArray;
  const ConsoleDisplayLine* ParentLine = nullptr;

  bool IsButton = false;
  bool IsInteger = false;
  int Generation = 0;
  Int Input = 0;
  Text Inputs;
  std::optional<Text> Title;                     // The tooltip.
  std::shared_ptr<const ScriptPosition> ErrPos;  // The place that a line of an error report points at.

  int PointX = -1;
  int Width = -1;
  float XsubPixel = 0;
  int RelativePointX = 0;
  bool PointXisLocked = false;
};

using UnitList = std::vector<ConsoleButtonString>;

}  // namespace vokuna
