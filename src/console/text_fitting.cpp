#include "console/text_fitting.h"

#include <algorithm>

#include "app/config.h"
#include "app/limits.h"
#include "app/text_width.h"
#include "console/string_measure.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// A TAB counts as one column but is eight wide, so a cell that holds one gives up outer spaces to keep its width.
TextView ShrinkCell(TextView cell, size_t columns, bool align_right) {
  const std::shared_ptr<const Font> font = Config::Font();
  const int cell_width = StringMeasure::GetDisplayLength(Text(columns, u' '), *font);
  while (StringMeasure::GetDisplayLength(cell, *font) > cell_width &&
         (align_right ? cell.front() : cell.back()) == u' ') {
    cell = cell.substr(align_right ? 1 : 0, cell.size() - 1);
  }
  return cell;
}

}  // namespace

Text CreateTypeCString(TextView text, bool align_right) {
  const Int columns = Int{Config::PrintCLength} + (align_right ? 0 : 1);
  const Int missing = columns - Utils::GetByteCount(text);
  if (missing <= 0) return Text(text);
  CheckStringLength(static_cast<size_t>(columns));

  Text cell(static_cast<size_t>(missing) + text.size(), u' ');
  std::copy(text.begin(), text.end(), cell.begin() + (align_right ? missing : 0));
  if (Contains(text, u'\t')) return Text(ShrinkCell(cell, static_cast<size_t>(columns), align_right));
  return cell;
}

// A window of negative width is a fault of the configuration, which a bar of one character reports: the console makes
// its bar while the game starts, so that start ends there. A longer pattern is only cut down as far as it goes.
Text CreateBarText(TextView pattern) {
  const std::shared_ptr<const Font> font = Config::Font();
  if (pattern.size() == 1) return Utils::GetStBar(pattern.front(), *font);
  if (Config::DrawableWidth <= 0) return {};

  const int pattern_width = std::max(StringMeasure::GetDisplayLength(pattern, *font), 1);
  const size_t copies =
      std::min<size_t>(Config::DrawableWidth / pattern_width, Utils::kMaxBarLength / pattern.size()) + 1;
  Text bar;
  bar.reserve(copies * pattern.size());
  for (size_t copy = 0; copy < copies; ++copy) bar += pattern;
  bar.resize(StringMeasure::GetFittingLength(bar, *font, Config::DrawableWidth));
  return bar;
}

}  // namespace vokuna
