/*
 * Places units side by side from x_ on and starts a new display line when one does not fit. An
 * overflowing unit is moved whole or cut into pieces, and each piece is joined to the line in the
 * same way as a unit that fits. Finish gives the lines away, so it comes last.
 */
#include "console/line_wrapper.h"

#include <algorithm>
#include <utility>

#include "app/config.h"
#include "console/part_cutter.h"
#include "platform/arithmetic.h"

namespace vokuna {

void LineWrapper::Add(ConsoleButtonString&& unit) {
  unit.CalcWidth(sub_pixel_);
  sub_pixel_ = unit.XsubPixel;
  if (no_wrap_ || std::max(unit.Width, 0) <= Room()) {
    Join(std::move(unit));
  } else {
    AddOverflowing(unit);
  }
}

void LineWrapper::BreakLine() {
  const bool is_logical = lines_.empty();
  lines_.push_back(std::make_shared<ConsoleDisplayLine>(std::exchange(line_, {}), is_logical, temporary_));
  x_ = 0;
}

DisplayLines LineWrapper::Finish() {
  if (!line_.empty()) BreakLine();
  return std::move(lines_);
}

Int LineWrapper::Room() const { return Int{Config::DrawableWidth} - x_; }

bool LineWrapper::MovesToNextLineWhole(const ConsoleButtonString& unit) const {
  // On an empty line the move would gain nothing, so there the unit is cut instead.
  return Config::ButtonWrap && !line_.empty() && (unit.IsButton || Config::CompatiLinefeedAs1739);
}

void LineWrapper::AddOverflowing(ConsoleButtonString& unit) {
  PartCutter rest(std::move(unit.StrArray));
  // After a break the line is empty, so a round that then cuts nothing ends the loop instead of
  // breaking again.
  while (!rest.Fits(Room())) {
    const size_t head_length = MovesToNextLineWhole(unit) ? 0 : rest.getDivideIndex(Room());
    if (head_length > 0) JoinPiece(unit, rest.Take(head_length));
    // What can neither be divided nor gain by a new line stays, too wide as it is.
    if (line_.empty()) break;
    BreakLine();
  }
  JoinPiece(unit, rest.TakeRest());
}

void LineWrapper::JoinPiece(const ConsoleButtonString& unit, PartList parts) {
  ConsoleButtonString piece = unit.WithParts(std::move(parts));
  piece.CalcWidth(0);
  Join(std::move(piece));
}

void LineWrapper::Join(ConsoleButtonString&& unit) {
  unit.CalcPointX(x_);
  x_ = ClampToInt32(Int{unit.PointX} + unit.Width);
  line_.push_back(std::move(unit));
}

}  // namespace vokuna
