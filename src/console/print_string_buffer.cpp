/*
 * Gathers printed output in three stages: run_ holds text of one style, parts_ holds closed runs,
 * images and shapes, and units_ holds finished units. Content moves only forward, through CloseRun
 * and fromCssToButton, and whatever adds to a later stage first empties the earlier ones. That
 * keeps the printed order, and ToString relies on it when it joins the three. A flush pushes
 * everything into units_ and hands the units to a LineWrapper.
 */
#include "console/print_string_buffer.h"

#include <algorithm>
#include <utility>

#include "app/script_position.h"
#include "console/button_string_creator.h"
#include "console/line_wrapper.h"
#include "console/part_cutter.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

constexpr TextView kOverflowNotice =
    u"※※※バッファーの文字数が2000字(全角1000字)を超えています。これ以降は表示できません※※※";

}  // namespace

Text PrintStringBuffer::ToString() const {
  Text text;
  for (const ConsoleButtonString& unit : units_) text += unit.ToString();
  for (const PartPtr& part : parts_) text += part->ToString();
  return text + run_;
}

void PrintStringBuffer::Append(TextView text, const StringStyle& style, bool force_button) {
  if (text.empty() || parts_length_ > kMaxLength) return;
  if (force_button) fromCssToButton();

  if (run_.empty() || run_style_ == style) {
    // The notice takes the run past the limit, so it is added once and later text in this style
    // stops here. With 1990 units in the run, a text of 15 adds 10 and the notice. A run of
    // exactly 2000 still takes the notice with the next text.
    if (run_.size() > kMaxLength) return;
    const size_t room = kMaxLength - run_.size();
    run_ += text.substr(0, room);
    if (text.size() > room) run_ += kOverflowNotice;
  } else {
    // The first text in a new style is taken whatever its length.
    CloseRun();
    run_ = text;
  }
  run_style_ = style;

  if (force_button) fromCssToButton();
}

void PrintStringBuffer::Append(PartPtr part) {
  CloseRun();
  parts_.push_back(std::move(part));
  ++parts_length_;
}

void PrintStringBuffer::AppendButton(TextView text, const StringStyle& style, TextView input) {
  // BeginUnit runs before emplace_back is entered, so the units it makes from pending text land
  // ahead of this button.
  units_.emplace_back(generations_, BeginUnit(text, style), input);
}

void PrintStringBuffer::AppendButton(TextView text, const StringStyle& style, Int input) {
  units_.emplace_back(generations_, BeginUnit(text, style), input);
}

void PrintStringBuffer::AppendErrButton(TextView text, const StringStyle& style, TextView input,
                                        const ScriptPosition* position) {
  AppendButton(text, style, input);
  // The position is copied, so the caller's pointer need not outlive the call.
  if (position) units_.back().ErrPos = std::make_shared<const ScriptPosition>(*position);
}

void PrintStringBuffer::AppendPlainText(TextView text, const StringStyle& style) {
  units_.emplace_back(BeginUnit(text, style));
}

DisplayLines PrintStringBuffer::Flush(bool temporary) { return TakeLines(false, temporary); }

DisplayLinePtr PrintStringBuffer::FlushSingleLine(bool temporary) {
  DisplayLines lines = TakeLines(true, temporary);
  // With nothing printed the caller still gets a line, one without units.
  return lines.empty() ? std::make_shared<ConsoleDisplayLine>(UnitList(), true, temporary) : std::move(lines.front());
}

void PrintStringBuffer::CloseRun() {
  if (run_.empty()) return;
  parts_.push_back(std::make_unique<ConsoleStyledString>(run_, run_style_));
  parts_length_ += run_.size();
  run_.clear();
}

// Turns all that is pending into units.
void PrintStringBuffer::fromCssToButton() {
  CloseRun();
  // The limit counts only text not yet grouped, so it starts afresh after each grouping.
  parts_length_ = 0;
  if (!parts_.empty()) createButtons(std::exchange(parts_, {}));
}

void PrintStringBuffer::createButtons(PartList parts) {
  Text joined;
  if (parts.size() > 1) {
    // Splitting works on the joined text, so a bracketed number is found even when its characters
    // lie in parts of different styles.
    for (const PartPtr& part : parts) joined += part->Str;
  }
  const std::vector<ButtonPrimitive> primitives =
      ButtonStringCreator::SplitButton(parts.size() > 1 ? joined : parts.front()->Str);
  if (primitives.size() == 1) return AddUnit(std::move(parts), primitives.front());

  // The markup text of a missing sprite cannot be divided, so a unit may take more than its share, or find it gone.
  // The last unit also takes the images and shapes behind the text.
  PartCutter cutter(std::move(parts));
  size_t end = 0;
  for (const ButtonPrimitive& primitive : primitives) {
    end += primitive.Str.size();
    // `end` is where this unit ends in the joined text, and the share is what is still missing up
    // to there. Take units of 5, 1 and 4 where the first had to take 7: the second ends at 6, gets
    // 0 and is dropped by AddUnit, and the last takes the rest. The min keeps the unsigned
    // subtraction from wrapping.
    const size_t share = end - std::min(end, cutter.TakenLength());
    AddUnit(&primitive == &primitives.back() ? cutter.TakeRest() : cutter.Take(share), primitive);
  }
}

void PrintStringBuffer::AddUnit(PartList parts, const ButtonPrimitive& primitive) {
  if (parts.empty()) return;
  if (primitive.CanSelect) {
    units_.emplace_back(generations_, std::move(parts), primitive.Input);
  } else {
    units_.emplace_back(std::move(parts));
  }
}

// Closes what is pending, and answers the parts of a unit that holds just this text.
PartList PrintStringBuffer::BeginUnit(TextView text, const StringStyle& style) {
  fromCssToButton();
  PartList parts;
  parts.push_back(std::make_unique<ConsoleStyledString>(text, style));
  return parts;
}

DisplayLines PrintStringBuffer::TakeLines(bool no_wrap, bool temporary) {
  // Clears the units, by then moved from, even when wrapping throws.
  const ScopeExit empty_buffer([this] { units_.clear(); });
  fromCssToButton();
  LineWrapper wrapper(no_wrap, temporary);
  wrapper.Reserve(units_.size());
  for (ConsoleButtonString& unit : units_) wrapper.Add(std::move(unit));
  return wrapper.Finish();
}

}  // namespace vokuna
