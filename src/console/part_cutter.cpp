#include "console/part_cutter.h"

#include "console/string_measure.h"

namespace vokuna {

PartList PartCutter::Take(size_t length) {
  PartList taken;
  size_t count = 0;
  while (count < length && next_ < parts_.size()) {
    PartPtr& part = parts_[next_];
    TextView text = RemainingText(next_);
    const bool divides = text.size() > length - count && part->CanDivide();
    if (divides) text = text.substr(0, length - count);
    count += text.size();

    const bool whole = !divides && offset_ == 0;
    taken.push_back(whole ? std::move(part) : std::make_unique<ConsoleStyledString>(text, *part->AsStyledString()));
    offset_ = divides ? offset_ + text.size() : 0;
    if (!divides) ++next_;
  }
  taken_length_ += count;
  return taken;
}

bool PartCutter::Fits(Int room) const {
  for (size_t index = next_; index < parts_.size() && room >= 0; ++index) room -= RemainingWidth(index, room);
  return room >= 0;
}

size_t PartCutter::getDivideIndex(Int room) const {
  const size_t length = FittingLength(room);
  return CanDivideAt(length) ? length : 0;
}

TextView PartCutter::RemainingText(size_t index) const {
  return TextView(parts_[index]->Str).substr(index == next_ ? offset_ : 0);
}

// Exact up to `room`; beyond that it may be any greater width.
Int PartCutter::RemainingWidth(size_t index, Int room) const {
  if (!IsPartlyTaken(index)) return parts_[index]->Width;
  const TextView text = RemainingText(index);
  const Font& font = *parts_[index]->AsStyledString()->Font;
  if (StringMeasure::GetFittingLength(text, font, room) < text.size()) return room + 1;
  return StringMeasure::GetDisplayLength(text, font);
}

// A leading image or shape that is too wide is passed over: whole parts behind it are counted as if it took no room.
size_t PartCutter::FittingLength(Int room) const {
  size_t length = 0;
  bool any_fits = false;
  bool any_passed_over = false;
  for (size_t index = next_; index < parts_.size(); ++index) {
    const AConsoleDisplayPart& part = *parts_[index];
    const Int width = RemainingWidth(index, room);
    if (width <= room) {
      length += RemainingText(index).size();
      room -= width;
      any_fits = true;
    } else if (part.CanDivide() && !any_passed_over) {
      return length + StringMeasure::GetFittingLength(RemainingText(index), *part.AsStyledString()->Font, room);
    } else if (part.CanDivide() || any_fits) {
      break;
    } else {
      any_passed_over = true;
    }
  }
  return length;
}

// The point must lie inside text or between two parts, and something must remain behind it.
bool PartCutter::CanDivideAt(size_t length) const {
  for (size_t index = next_; length > 0 && index < parts_.size(); ++index) {
    const size_t part_length = RemainingText(index).size();
    if (length < part_length) return parts_[index]->CanDivide();
    if (length == part_length) return index + 1 < parts_.size();
    length -= part_length;
  }
  return false;
}

}  // namespace vokuna
