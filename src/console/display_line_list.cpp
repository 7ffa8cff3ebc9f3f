/*
 * Keeps finished lines in a deque, newest at the back, under one mutex. Adding numbers a line and
 * may push out the oldest, while deleting works from the back and frees the numbers for reuse. The
 * mutex is not recursive, so code that already holds it deletes through the Locked helper.
 */
#include "console/display_line_list.h"

#include <algorithm>
#include <iterator>

#include "platform/arithmetic.h"

namespace vokuna {

void DisplayLineList::Add(const DisplayLinePtr& line, int max_lines) {
  std::unique_lock lock(mutex_);
  line->LineNo = next_line_no_;
  next_line_no_ = next_line_no_ == kLastLineNo ? 0 : next_line_no_ + 1;
  if (line->IsLogicalLine && ++logical_line_count_ == kMaxInt) logical_line_count_ = 0;
  lines_.push_back(line);
  if (std::ssize(lines_) > max_lines) lines_.pop_front();
  // Released first, so that the listener may call back into the store without a deadlock.
  lock.unlock();
  if (Changed) Changed(*line);
}

void DisplayLineList::DeleteLogicalLines(int count) {
  const std::lock_guard lock(mutex_);
  DeleteLogicalLinesLocked(count);
}

void DisplayLineList::DeleteTemporaryLine() {
  const std::lock_guard lock(mutex_);
  if (!lines_.empty() && lines_.back()->IsTemporary) DeleteLogicalLinesLocked(1);
}

void DisplayLineList::DeleteLogicalLinesLocked(int count) {
  while (count > 0 && !lines_.empty()) {
    if (lines_.back()->IsLogicalLine) {
      --count;
      --logical_line_count_;
    }
    next_line_no_ = lines_.back()->LineNo;
    lines_.pop_back();
  }
}

void DisplayLineList::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
  // Numbering restarts at 0, whatever first number the constructor was given.
  next_line_no_ = 0;
  logical_line_count_ = 0;
}

int DisplayLineList::Count() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(lines_.size());
}

DisplayLinePtr DisplayLineList::At(int index) const {
  const std::lock_guard lock(mutex_);
  return IsIndexOf(index, lines_.size()) ? lines_[static_cast<size_t>(index)] : nullptr;
}

DisplayLinePtr DisplayLineList::Last() const {
  const std::lock_guard lock(mutex_);
  return lines_.empty() ? nullptr : lines_.back();
}

DisplayLines DisplayLineList::Snapshot() const {
  const std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

DisplayLines DisplayLineList::LogicalLineFromEnd(Int distance) const {
  const std::lock_guard lock(mutex_);
  DisplayLines found;
  for (auto line = lines_.rbegin(); line != lines_.rend() && distance >= 0; ++line) {
    // For L1, its continuation C1, then L2, distance 1 passes L2 and collects C1 and L1; the drop
    // to -1 then ends the loop, and the reversal restores their order.
    if (distance == 0) found.push_back(*line);
    if ((*line)->IsLogicalLine) --distance;
  }
  std::reverse(found.begin(), found.end());
  return found;
}

Int DisplayLineList::LogicalLineCount() const {
  const std::lock_guard lock(mutex_);
  return logical_line_count_;
}

}  // namespace vokuna
