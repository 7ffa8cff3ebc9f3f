// The window's form of a line takes no more than the console promised for it as it stored the line, however the line
// is styled, so that the window can never outgrow the game's budget.

#include <gmock/gmock.h>
#include <malloc.h>

#include <functional>
#include <vector>

#include "app/config.h"
#include "console/button_generations.h"
#include "console/print_string_buffer.h"
#include "frontend/view/line_desc.h"
#include "platform/text.h"
#include "support/memory_room.h"

namespace vokuna {
namespace {

// Enough forms of each line that what malloc says of them is not lost in its rounding.
constexpr int kForms = 2000;

size_t BytesInUse() { return mallinfo2().uordblks; }

StringStyle Styled(FontStyle font_style, uint32_t rgb, TextView font = {}) {
  StringStyle style = StringStyle::Default();
  style.FontStyle = font_style;
  style.Color = Color::FromRgb(rgb);
  style.Fontname = font;
  return style;
}

TEST(LineForms, TakeNoMoreThanWasPromised) {
  if (kSanitized) GTEST_SKIP() << "malloc does not tell what it holds";
  const StringStyle plain = StringStyle::Default();
  const auto all_styles = FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::Strikeout;
  const struct {
    const char* name;
    std::function<void(PrintStringBuffer&)> print;
  } kLines[] = {
      {"a short plain text", [&](auto& buffer) { buffer.Append(u"coin", plain); }},
      {"a long plain text", [&](auto& buffer) { buffer.Append(Text(2000, u'x'), plain); }},
      {"every style in another font and colour",
       [&](auto& buffer) { buffer.Append(u"The quick brown fox", Styled(all_styles, 0x4080C0, u"IPAPGothic")); }},
      {"many parts of their own colours",
       [&](auto& buffer) {
         for (uint32_t i = 0; i < 40; ++i) buffer.Append(Concat(u"part ", Int{i}, u' '), Styled(FontStyle::Bold, i));
       }},
      {"buttons between texts",
       [&](auto& buffer) {
         for (Int i = 0; i < 8; ++i) {
           buffer.Append(u"吾輩は猫である。 ", plain);
           buffer.AppendButton(Concat(u'[', i, u"] the lazy dog"), Styled(FontStyle::Underline, 0xC08040), i);
         }
       }},
  };
  const TextDefaults defaults{Config::FontSize, Config::ForeColor, {}};
  for (const auto& line_kind : kLines) {
    ButtonGenerations generations;
    PrintStringBuffer buffer(generations);
    line_kind.print(buffer);
    const std::shared_ptr<const ConsoleDisplayLine> line = buffer.FlushSingleLine(false);
    const size_t promised = LineDesc::BytesToShow(*line);

    std::vector<LineDesc> forms;
    forms.reserve(kForms);
    const size_t before = BytesInUse();
    for (int i = 0; i < kForms; ++i) forms.emplace_back(line, 0, 1, defaults);
    const size_t taken = BytesInUse() - before + kForms * sizeof(LineDesc);
    EXPECT_LE(taken, kForms * promised) << line_kind.name;
  }
}

}  // namespace
}  // namespace vokuna
