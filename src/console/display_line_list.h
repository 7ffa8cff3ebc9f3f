#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "console/display_line.h"
#include "platform/types.h"

namespace vokuna {

// The bounded, numbered store of finished lines. Every operation takes the store's lock, so the view can read it while
// a script prints.
class DisplayLineList {
 public:
  // Line numbers run up to here and then begin again at 0.
  static constexpr int kLastLineNo = 0x7FFFFFFE;

  explicit DisplayLineList(int first_line_no = 0) : next_line_no_(first_line_no) {}

  // Numbers and appends the line, and drops the oldest one when more than `max_lines` are held.
  void Add(const DisplayLinePtr& line, int max_lines);

  // Removes the newest `count` logical lines with their continuation lines.
  void DeleteLogicalLines(int count);

  // Removes the newest logical line when it is a temporary one.
  void DeleteTemporaryLine();

  void Clear();

  int Count() const;

  // Null when the index is out of range.
  DisplayLinePtr At(int index) const;
  DisplayLinePtr Last() const;

  // All the lines as they stand at one moment, oldest first.
  DisplayLines Snapshot() const;

  // The display lines of one logical line, counted back from the newest, which is 0. Empty when there is no such line.
  DisplayLines LogicalLineFromEnd(Int distance) const;

  // The logical lines stored and not deleted. Those that the bound has pushed out still count.
  Int LogicalLineCount() const;

  // Told of each line once it has been added, and of nothing else. The lock is not held meanwhile.
  std::function<void(const ConsoleDisplayLine&)> Changed;

 private:
  void DeleteLogicalLinesLocked(int count);

  mutable std::mutex mutex_;
  std::deque<DisplayLinePtr> lines_;
  int next_line_no_;
  Int logical_line_count_ = 0;
};

}  // namespace vokuna
