/*
 * Walks back from the newest number that both sides can hold to the first line that is the same
 * object in both, then removes what follows it from the view and adds the console's lines from
 * there on.
 */
#include "frontend/view/line_diff.h"

#include <algorithm>

#include "frontend/view/vokuna_content.h"

namespace vokuna {

bool CarryLines(const DisplayLines& lines, VokunaContent& view) {
  const int newest_shown = view.GetMaxLineNo() - 1;
  // Line numbers must run without gaps, since they become indexes by subtraction: five lines that
  // end at number 12 begin at 8.
  const Int number_of_first = lines.back()->LineNo - (std::ssize(lines) - 1);

  Int common = std::min(newest_shown, lines.back()->LineNo);
  const auto differs = [&] { return lines[common - number_of_first].get() != view.GetLine(static_cast<int>(common)); };
  while (common >= view.GetMinLineNo() && common >= number_of_first && differs()) --common;

  const bool keeps_some = common >= view.GetMinLineNo();
  const int removed = keeps_some ? static_cast<int>(newest_shown - common) : view.GetLineCount();
  view.RemoveLine(removed);
  for (Int i = keeps_some ? std::max<Int>(0, common + 1 - number_of_first) : 0; i < std::ssize(lines); ++i) {
    view.AddLine(lines[i], lines[i]->LineNo <= newest_shown);
  }
  return removed > 0;
}

}  // namespace vokuna
