// The state of the console's output, colours, and conversions to and from markup.

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/limits.h"
#include "app/parser_mediator.h"
#include "console/markup/html_manager.h"
#include "console/vokuna_console.h"
#include "functions/function_table.h"
#include "platform/unicode.h"
#include "process/process.h"

namespace vokuna {
namespace {

Int GetColorMethod(const Call& call) { return call.Console().StringStyle().Color.ToRgb(); }

Int GetBGColorMethod(const Call& call) { return call.Console().bgColor().ToRgb(); }

template <const Color& kSetting>
Int ConfiguredColorMethod(const Call& /*call*/) {
  return kSetting.ToRgb();
}

template <const int& kSetting>
Int ConfiguredNumberMethod(const Call& /*call*/) {
  return kSetting;
}

Int ColorFromNameMethod(const Call& call) {
  const Text name = call.String(0);
  if (const Color color = Color::FromName(name); color.A() > 0) return color.ToRgb();
  if (EqualsIgnoreCase(name, u"transparent")) ThrowCodeVE(u"無色透明(Transparent)は色として指定できません");
  return -1;
}

Int ColorFromRGBMethod(const Call& call) {
  constexpr TextView kArgumentNumbers = u"１２３";
  Int color = 0;
  for (size_t i = 0; i < kArgumentNumbers.size(); ++i) {
    const Int channel = call.Integer(i);
    if (channel < 0 || channel > 255) ThrowCodeVE(u"第", kArgumentNumbers[i], u"引数が0から255の範囲外です");
    color = color * 256 + channel;
  }
  return color;
}

// Scripts number strikeout before underline, FontStyle the other way round.
Int GetStyleMethod(const Call& call) {
  const FontStyle style = call.Console().StringStyle().FontStyle;
  return HasStyle(style, FontStyle::Bold) * 1 + HasStyle(style, FontStyle::Italic) * 2 +
         HasStyle(style, FontStyle::Strikeout) * 4 + HasStyle(style, FontStyle::Underline) * 8;
}

Text GetFontMethod(const Call& call) { return call.Console().StringStyle().Fontname; }

// The view substitutes for any font, so every name counts as installed.
bool CheckfontMethod(const Call& /*call*/) { return true; }

Text CurrentAlignMethod(const Call& call) {
  const DisplayLineAlignment alignment = call.Console().Alignment;
  if (alignment == DisplayLineAlignment::LEFT) return u"LEFT";
  return alignment == DisplayLineAlignment::CENTER ? u"CENTER" : u"RIGHT";
}

bool CurrentRedrawMethod(const Call& call) { return call.Console().Redraw() != ConsoleRedraw::None; }

bool LineIsEmptyMethod(const Call& call) { return call.Console().EmptyLine(); }

bool IsSkipMethod(const Call& call) { return call.Context().Process->skipPrint; }

bool MesSkipMethod(const Call& call) { return call.Console().MesSkip; }

std::optional<Text> CheckMouseSkip(TextView name, const TermList& arguments) {
  if (auto problem = CheckParameters(name, arguments, {})) return problem;
  if (LogicalLine* line = GlobalStatic::Process->GetScaningLine()) {
    ParserMediator::Warn(u"関数MOUSESKIP()は推奨されません。代わりに関数MESSKIP()を使用してください", *line, 1, false,
                         false);
  }
  return std::nullopt;
}

Text HtmlEscapeMethod(const Call& call) {
  Text escaped = HtmlManager::Escape(call.String(0));
  CheckStringLength(escaped.size());
  return escaped;
}

Text HtmlToPlainTextMethod(const Call& call) { return HtmlManager::Html2PlainText(call.String(0)); }

Text HtmlGetPrintedStrMethod(const Call& call) {
  const Int distance = call.IntegerOr(0, 0);
  if (distance < 0) ThrowCodeVE(u"引数を0未満にできません");
  const DisplayLines lines = call.Console().GetDisplayLines(distance);
  return lines.empty() ? Text() : HtmlManager::DisplayLine2Html(lines, true);
}

Text HtmlPopPrintingStrMethod(const Call& call) {
  const DisplayLines lines = call.Console().PopDisplayingLines();
  return lines.empty() ? Text() : HtmlManager::DisplayLine2Html(lines, false);
}

}  // namespace

void AddConsoleFunctions(FunctionTable& table) {
  table.Add<GetColorMethod>(u"GETCOLOR", kNeverFolds, Exactly({}));
  table.Add<GetBGColorMethod>(u"GETBGCOLOR", kNeverFolds, Exactly({}));
  table.Add<ConfiguredColorMethod<Config::ForeColor>>(u"GETDEFCOLOR", kFolds, Exactly({}));
  table.Add<ConfiguredColorMethod<Config::BackColor>>(u"GETDEFBGCOLOR", kFolds, Exactly({}));
  table.Add<ConfiguredColorMethod<Config::FocusColor>>(u"GETFOCUSCOLOR", kFolds, Exactly({}));
  table.Add<ColorFromNameMethod>(u"COLOR_FROMNAME", kFolds, Exactly({kStr}));
  table.Add<ColorFromRGBMethod>(u"COLOR_FROMRGB", kFolds, Exactly({kInt, kInt, kInt}));

  table.Add<GetStyleMethod>(u"GETSTYLE", kNeverFolds, Exactly({}));
  table.Add<GetFontMethod>(u"GETFONT", kNeverFolds, Exactly({}));
  table.Add<CheckfontMethod>(u"CHKFONT", kFolds, Exactly({kStr}));
  table.Add<CurrentAlignMethod>(u"CURRENTALIGN", kNeverFolds, Exactly({}));
  table.Add<CurrentRedrawMethod>(u"CURRENTREDRAW", kNeverFolds, Exactly({}));
  table.Add<LineIsEmptyMethod>(u"LINEISEMPTY", kNeverFolds, Exactly({}));
  table.Add<IsSkipMethod>(u"ISSKIP", kNeverFolds, Exactly({}));
  table.Add<MesSkipMethod>(u"MESSKIP", kNeverFolds, Takes({}));
  table.Add<MesSkipMethod>(u"MOUSESKIP", kNeverFolds, CheckedBy(CheckMouseSkip));
  table.Add<ConfiguredNumberMethod<Config::PrintCPerLine>>(u"PRINTCPERLINE", kFolds, Exactly({}));
  table.Add<ConfiguredNumberMethod<Config::PrintCLength>>(u"PRINTCLENGTH", kFolds, Exactly({}));

  table.Add<HtmlEscapeMethod>(u"HTML_ESCAPE", kNeverFolds, Exactly({kStr}));
  table.Add<HtmlToPlainTextMethod>(u"HTML_TOPLAINTEXT", kNeverFolds, Exactly({kStr}));
  table.Add<HtmlGetPrintedStrMethod>(u"HTML_GETPRINTEDSTR", kNeverFolds, Takes({Optional(kInteger)}));
  table.Add<HtmlPopPrintingStrMethod>(u"HTML_POPPRINTINGSTR", kNeverFolds, Exactly({}));
}

}  // namespace vokuna
