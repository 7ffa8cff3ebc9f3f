#pragma once

#include <cstddef>

#include "console/button_string.h"
#include "console/display_line.h"
#include "console/display_part.h"
#include "console/string_style.h"
#include "platform/types.h"

namespace vokuna {

struct ButtonPrimitive;

// Collects the line that is being printed. Text of one style gathers in a run, runs become parts, parts are grouped
// into units by the bracketed numbers in them, and a flush lays the units out as display lines.
class PrintStringBuffer {
 public:
  // Ordinary text beyond this many code units in one line is dropped.
  static constexpr size_t kMaxLength = 2000;

  explicit PrintStringBuffer(ButtonGenerations& generations) : generations_(generations) {}

  bool IsEmpty() const { return run_.empty() && parts_.empty() && units_.empty(); }

  // All the pending text.
  Text ToString() const;

  // With `force_button` the text is grouped into units by itself, apart from what stands around it.
  void Append(TextView text, const StringStyle& style, bool force_button = false);
  void Append(PartPtr part);

  // Each of these adds exactly one unit, whatever brackets the text holds.
  void AppendButton(TextView text, const StringStyle& style, TextView input);
  void AppendButton(TextView text, const StringStyle& style, Int input);
  void AppendErrButton(TextView text, const StringStyle& style, TextView input, const ScriptPosition* position);
  void AppendPlainText(TextView text, const StringStyle& style);

  // Both empty the buffer. The first wraps at the drawable width; the second never does.
  DisplayLines Flush(bool temporary);
  DisplayLinePtr FlushSingleLine(bool temporary);

 private:
  void CloseRun();
  void fromCssToButton();
  void createButtons(PartList parts);
  void AddUnit(PartList parts, const ButtonPrimitive& primitive);
  PartList BeginUnit(TextView text, const StringStyle& style);
  DisplayLines TakeLines(bool no_wrap, bool temporary);

  ButtonGenerations& generations_;
  Text run_;
  StringStyle run_style_;
  PartList parts_;
  size_t parts_length_ = 0;  // The length of the text in `parts_`, with 1 for each image or shape.
  UnitList units_;
};

}  // namespace vokuna
