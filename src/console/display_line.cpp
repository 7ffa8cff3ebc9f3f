/*
 * Holds the units of one screen line and moves them into place. Units point back to their line, so
 * ChangeStr sets that link whenever they are replaced, the constructor included. Alignment shifts
 * all units by the same distance.
 */
#include "console/display_line.h"

#include <utility>

#include "app/config.h"

namespace vokuna {

ConsoleDisplayLine::ConsoleDisplayLine(UnitList units, bool is_logical, bool is_temporary)
    : IsLogicalLine(is_logical), IsTemporary(is_temporary) {
  ChangeStr(std::move(units));
}

void ConsoleDisplayLine::SetAlignment(DisplayLineAlignment align) {
  if (std::exchange(aligned_, true)) return;
  align_ = align;
  // A left-aligned logical line stays where it is; a continuation line is still shifted so that it
  // starts at 0.
  if (buttons_.empty() || (align == DisplayLineAlignment::LEFT && IsLogicalLine)) return;

  Int width = 0;
  for (const ConsoleButtonString& unit : buttons_) width += unit.Width;
  Int target = 0;
  if (align == DisplayLineAlignment::CENTER) target = Config::WindowX / 2 - width / 2;
  if (align == DisplayLineAlignment::RIGHT) target = Config::WindowX - width;
  // In a window of 800, units 200 wide that start at 20 are centred with a target of 300 and a
  // shift of 280.
  ShiftPositionX(target - buttons_.front().PointX);
}

void ConsoleDisplayLine::ShiftPositionX(Int dx) {
  for (ConsoleButtonString& unit : buttons_) unit.ShiftPositionX(dx);
}

void ConsoleDisplayLine::ChangeStr(UnitList units) {
  buttons_ = std::move(units);
  for (ConsoleButtonString& unit : buttons_) unit.ParentLine = this;
}

bool ConsoleDisplayLine::HasError() const {
  for (const ConsoleButtonString& unit : buttons_) {
    for (const PartPtr& part : unit.StrArray) {
      if (part->Error) return true;
    }
  }
  return false;
}

Text ConsoleDisplayLine::ToString() const {
  Text text;
  for (const ConsoleButtonString& unit : buttons_) text += unit.ToString();
  return text;
}

}  // namespace vokuna
