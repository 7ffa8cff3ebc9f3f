/*
 * Checks the bounded store of display lines: numbering, grouping into logical lines, the change
 * callback and reading from a second thread. Each test fills its own list through AddLine, which
 * keeps at most kBound lines.
 */
#include "console/display_line_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vokuna {
namespace {

constexpr int kBound = 3;

DisplayLinePtr AddLine(DisplayLineList& list, bool is_logical = true) {
  auto line = std::make_shared<ConsoleDisplayLine>(UnitList(), is_logical, false);
  list.Add(line, kBound);
  return line;
}

TEST(DisplayLineListTest, TheBoundDropsTheOldestLinesButTheyStillCount) {
  DisplayLineList list;
  for (const bool is_logical : {true, true, false, true, false}) AddLine(list, is_logical);
  EXPECT_EQ(list.Count(), kBound);
  EXPECT_EQ(list.At(0)->LineNo, 2);
  EXPECT_EQ(list.At(kBound), nullptr);
  EXPECT_EQ(list.LogicalLineCount(), 3);
  EXPECT_EQ(list.LogicalLineFromEnd(0), (DisplayLines{list.At(1), list.At(2)}));
  EXPECT_TRUE(list.LogicalLineFromEnd(2).empty());
  EXPECT_TRUE(list.LogicalLineFromEnd(-1).empty());
}

TEST(DisplayLineListTest, NumbersWrapInBothDirections) {
  DisplayLineList list(DisplayLineList::kLastLineNo);
  AddLine(list);
  // The number after the last is 0. Deleting both lines gives their numbers back, so the next line
  // gets the last number again.
  EXPECT_EQ(AddLine(list)->LineNo, 0);
  list.DeleteLogicalLines(2);
  EXPECT_EQ(AddLine(list)->LineNo, 2147483646);
}

TEST(DisplayLineListTest, OnlyAddingIsAnnouncedAndTheListenerMayReadTheStore) {
  DisplayLineList list;
  std::vector<int> counts;
  // The callback reads the list, so the new line must already be stored: the counts are 1 and 2.
  list.Changed = [&](const ConsoleDisplayLine&) { counts.push_back(list.Count()); };
  AddLine(list);
  AddLine(list);
  list.DeleteLogicalLines(1);
  list.Clear();
  EXPECT_EQ(counts, (std::vector{1, 2}));
}

TEST(DisplayLineListTest, AnotherThreadAlwaysSeesConsecutiveLines) {
  DisplayLineList list;
  std::atomic<bool> done = false;
  std::thread printer([&] {
    for (int count = 0; count < 20'000; ++count) {
      AddLine(list);
      list.DeleteLogicalLines(count % 2);
    }
    done = true;
  });
  while (!done) {
    const DisplayLines lines = list.Snapshot();
    // EXPECT lets the test run on to join after a failure; leaving with the thread still joinable
    // would end the process.
    for (size_t index = 1; index < lines.size(); ++index) EXPECT_EQ(lines[index]->LineNo, lines[index - 1]->LineNo + 1);
  }
  printer.join();
}

}  // namespace
}  // namespace vokuna
