/*
 * Runs script instructions that set the console's text style, font, colours, alignment, redraw
 * mode and tooltips. Each handler takes its argument from the parsed line, evaluating it through
 * the mediator or reading a constant, and hands the result to the console, which keeps it for
 * later output. The range checks come before the console call, so a value they refuse leaves the
 * earlier look in place. The execution state that every handler receives is not used here.
 */
#include "process/instructions/style_instructions.h"

#include <algorithm>
#include <utility>

#include "app/config.h"
#include "app/errors.h"
#include "console/style_notation.h"
#include "console/vokuna_console.h"
#include "platform/arithmetic.h"
#include "process/instructions/line_argument.h"
#include "script/expression_mediator.h"

namespace vokuna {
namespace {

// A longer duration is shortened to this limit rather than refused.
constexpr int kMaxTooltipDuration = 32'767;

// The new flag is joined to those already set, so bold followed by italic gives both.
// DoFontRegular and DoFontStyle replace the whole set instead.
void AddFontStyle(VokunaConsole& console, FontStyle style) {
  console.SetStringStyle(console.StringStyle().FontStyle | style);
}

// Constant channels are evaluated too, because the record's packed constant hides one that is out of range.
Color ColorArgument(ExpressionMediator& exm, const InstructionLine& line) {
  const auto& argument = ArgumentOf<SpColorArgument>(line);
  // A record with one packed colour ends here, and its three channel terms are not read.
  if (argument.RGB) return Color::FromRgb(argument.RGB->GetIntValue(exm));

  // All three terms are evaluated before any is checked, so a function called in the blue term
  // still runs when red is out of range.
  const Int red = argument.R->GetIntValue(exm);
  const Int green = argument.G->GetIntValue(exm);
  const Int blue = argument.B->GetIntValue(exm);
  // The lower bound is tested first, so the channels -1, 300, 0 are reported as below 0, not as
  // too large.
  if (std::min({red, green, blue}) < 0) ThrowCodeVE(u"SETCOLORの引数に0未満の値が指定されました");
  if (std::max({red, green, blue}) > Color::kMaxChannel) ThrowCodeVE(u"SETCOLORの引数に255を超える値が指定されました");
  return Color::FromArgb(Low32(red), Low32(green), Low32(blue));
}

// The position opens the message, because one line can hold two colours and the script's writer
// has to know which was refused.
Color TooltipColor(Int rgb, TextView position) {
  if (rgb < 0 || rgb > Color::kMaxRgb) ThrowCodeVE(position, u"が色を表す整数の範囲外です");
  return Color::FromRgb(rgb);
}

int TooltipTime(ExpressionMediator& exm, const InstructionLine& line) {
  const Int milliseconds = IntArgument(exm, line);
  // The upper bound makes the narrowing below lossless.
  if (milliseconds < 0 || milliseconds > kMaxInt32) ThrowCodeVE(u"引数の値が適切な範囲外です");
  return Low32(milliseconds);
}

}  // namespace

void DoFontBold(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  AddFontStyle(*exm.Console, FontStyle::Bold);
}

void DoFontItalic(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  AddFontStyle(*exm.Console, FontStyle::Italic);
}

void DoFontRegular(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  exm.Console->SetStringStyle(FontStyle::Regular);
}

void DoFontStyle(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetStringStyle(FontStyleFromBits(IntArgument(exm, line)));
}

void DoSetFont(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetFont(StrArgument(exm, line));
}

void DoSetColor(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetStringStyle(ColorArgument(exm, line));
}

void DoSetColorByName(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetStringStyle(Color::FromName(line.Argument->ConstStr));
}

void DoResetColor(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  // Goes back to the configured colour, not to the one in use before the last change.
  exm.Console->SetStringStyle(Config::ForeColor);
}

void DoSetBgColor(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetBgColor(ColorArgument(exm, line));
}

void DoSetBgColorByName(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetBgColor(Color::FromName(line.Argument->ConstStr));
}

void DoResetBgColor(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  exm.Console->SetBgColor(Config::BackColor);
}

void DoAlignment(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const TextView keyword = line.Argument->ConstStr;
  // An unknown keyword gives an empty result, and the throw below then leaves the alignment as it
  // was.
  const std::optional<DisplayLineAlignment> alignment = FindAlignment(keyword, Config::SCVariable);
  if (!alignment) ThrowCodeVE(u"ALIGNMENTのキーワード\"", keyword, u"\"は未定義です");
  exm.Console->Alignment = *alignment;
}

void DoRedraw(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetRedraw(IntArgument(exm, line));
}

void DoTooltipSetColor(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto [fore, back] = IntArguments(exm, line);
  // The first colour is converted in its own statement because C++ does not fix the order in which
  // call arguments are evaluated. When both are bad, the error thus names the first.
  const Color fore_color = TooltipColor(fore, u"第１引数");
  exm.Console->SetToolTipColor(fore_color, TooltipColor(back, u"第２引数"));
}

void DoTooltipSetDelay(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->SetToolTipDelay(TooltipTime(exm, line));
}

void DoTooltipSetDuration(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  // 40000 becomes 32767, while a negative time or one beyond 32 bits has already thrown in
  // TooltipTime.
  exm.Console->SetToolTipDuration(std::min(TooltipTime(exm, line), kMaxTooltipDuration));
}

}  // namespace vokuna
