#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "console/button_string.h"
#include "platform/memory.h"
#include "platform/types.h"

namespace vokuna {

enum class DisplayLineAlignment : int32_t { LEFT, CENTER, RIGHT };

// One line on the screen. Once stored it never changes, so the view may read it from its own thread, keep it after the
// store has dropped it, and tell lines apart by their addresses.
class ConsoleDisplayLine {
 public:
  ConsoleDisplayLine(UnitList units, bool is_logical, bool is_temporary);
  ConsoleDisplayLine(const ConsoleDisplayLine&) = delete;
  ConsoleDisplayLine& operator=(const ConsoleDisplayLine&) = delete;

  const UnitList& Buttons() const { return buttons_; }
  DisplayLineAlignment Align() const { return align_; }

  // Moves the units to their place in the window. Only the first call has any effect.
  void SetAlignment(DisplayLineAlignment align);

  // Like SetAlignment, these are only for a line that has not been stored.
  void ShiftPositionX(Int dx);
  void ChangeStr(UnitList units);

  // Whether a part lacks its font.
  bool HasError() const;

  Text ToString() const;

  // What the window is going to hold to show the line, promised as the line is stored and settled as the window takes
  // it. It is only bookkeeping, so the window settles it on a line that is otherwise never changed.
  PromisedMemory& WindowMemory() const { return window_memory_; }

  int LineNo = -1;           // The running number, given when the line is stored.
  const bool IsLogicalLine;  // False for a line that continues the one before it.
  const bool IsTemporary;    // The next line to be stored replaces this one.

 private:
  bool aligned_ = false;
  DisplayLineAlignment align_ = DisplayLineAlignment::LEFT;
  UnitList buttons_;
  mutable PromisedMemory window_memory_;
};

using DisplayLinePtr = std::shared_ptr<ConsoleDisplayLine>;
using DisplayLines = std::vector<DisplayLinePtr>;

}  // namespace vokuna
