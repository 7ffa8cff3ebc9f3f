// The state of the console's output, colours, and conversions to and from markup.

#include "app/config.h"
#include "app/errors.h"
#include "app/limits.h"
#include "app/str_conv.h"
#include "console/markup/html_manager.h"
#include "console/style_notation.h"
#include "console/vokuna_console.h"
#include "functions/function_table.h"
#include "loader/line_findings.h"
#include "process/process.h"
#include "script/scanned_line.h"

namespace vokuna::BuiltIns {
namespace {

Int GetColorMethod(const Call& call) { return call.Console().StringStyle().Color.ToRgb(); }

Int GetBGColorMethod(const Call& call) { return call.Console().bgColor().ToRgb(); }

// The setting is bound by reference, so the method reads the configuration when it runs and not
// when the table is built.
template <const Color& kSetting>
Int ConfiguredColorMethod(const Call& /*call*/) {
  return kSetting.ToRgb();
}

// The counterpart of ConfiguredColorMethod for plain numbers, which need no conversion.
template <const int& kSetting>
Int ConfiguredNumberMethod(const Call& /*call*/) {
  return kSetting;
}

Int ColorFromNameMethod(const Call& call) {
  const std::optional<Color> color = FindNamedColor(call.String(0));
  // An unknown name gives -1, a value that ColorFromRGBMethod cannot produce, so a script can tell
  // it from black, which is 0.
  return color ? color->ToRgb() : -1;
}

// Packs red, green and blue into one number, with red highest. For 255, 128, 0 the value grows
// from 255 to 255 * 256 + 128 = 65408 and then to 65408 * 256 + 0 = 16744448.
Int ColorFromRGBMethod(const Call& call) {
  constexpr size_t kChannels = 3;
  Int color = 0;
  for (size_t i = 0; i < kChannels; ++i) {
    const Int channel = call.Integer(i);
    // Each channel is checked before the next is evaluated, so a faulty first one stops the call
    // at once. Unchecked, a channel of 256 would carry into its neighbour. The message counts
    // arguments from 1.
    if (channel < 0 || channel > Color::kMaxChannel)
      ThrowCodeVE(u"第", FullWidthNumber(i + 1), u"引数が0から255の範囲外です");
    color = color * 256 + channel;
  }
  return color;
}

Int GetStyleMethod(const Call& call) { return BitsOf(call.Console().StringStyle().FontStyle); }

Text GetFontMethod(const Call& call) { return call.Console().StringStyle().Fontname; }

// The view substitutes for any font, so every name counts as installed.
bool CheckfontMethod(const Call& /*call*/) { return true; }

Text CurrentAlignMethod(const Call& call) { return Text(KeywordOf(call.Console().Alignment)); }

// Every redraw state other than None counts as true.
bool CurrentRedrawMethod(const Call& call) { return call.Console().Redraw() != ConsoleRedraw::None; }

bool LineIsEmptyMethod(const Call& call) { return call.Console().EmptyLine(); }

// This flag belongs to the process that runs the script, while the one that MesSkipMethod reads
// belongs to the console.
bool IsSkipMethod(const Call& call) { return call.Context().Process->skipPrint; }

bool MesSkipMethod(const Call& call) { return call.Console().MesSkip; }

// Accepts only an empty argument list. The advice to use MESSKIP is a warning on the line being
// scanned and not a returned problem, so the call remains valid.
std::optional<Text> CheckMouseSkip(TextView name, const TermList& arguments) {
  if (auto problem = CheckParameters(name, arguments, {})) return problem;
  // There may be no line under scan, and then the warning is left out.
  if (LogicalLine* line = ScannedLine()) {
    WarnOfLine(*line, u"関数MOUSESKIP()は推奨されません。代わりに関数MESSKIP()を使用してください");
  }
  return std::nullopt;
}

Text HtmlEscapeMethod(const Call& call) {
  // The text is kept because it is needed twice, first to measure and then to escape; evaluating
  // the argument again could repeat its side effects.
  const Text text = call.String(0);
  // The length is checked on the escaped form, which can be longer than the source: a single <
  // becomes the four characters &lt;. Measuring first means that an overlong result is never
  // built.
  CheckStringLength(HtmlManager::EscapedLength(text));
  return HtmlManager::Escape(text);
}

Text HtmlToPlainTextMethod(const Call& call) { return HtmlManager::Html2PlainText(call.String(0)); }

Text HtmlGetPrintedStrMethod(const Call& call) {
  // A missing argument means distance 0; a negative one is an error.
  const Int distance = call.IntegerOr(0, 0);
  if (distance < 0) ThrowCodeVE(u"引数を0未満にできません");
  return HtmlManager::DisplayLine2Html(call.Console().GetDisplayLines(distance), true);
}

Text HtmlPopPrintingStrMethod(const Call& call) {
  // Takes no distance, since the lines are whatever PopDisplayingLines hands over.
  return HtmlManager::DisplayLine2Html(call.Console().PopDisplayingLines(), false);
}

}  // namespace

// Functions that read the console's present state never fold, since the answer can differ between
// two calls. The configured values and the colour conversions do not depend on that state and may
// fold.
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
  // The argument is required by the signature but never evaluated by the method.
  table.Add<CheckfontMethod>(u"CHKFONT", kFolds, Exactly({kStr}));
  table.Add<CurrentAlignMethod>(u"CURRENTALIGN", kNeverFolds, Exactly({}));
  table.Add<CurrentRedrawMethod>(u"CURRENTREDRAW", kNeverFolds, Exactly({}));
  table.Add<LineIsEmptyMethod>(u"LINEISEMPTY", kNeverFolds, Exactly({}));
  table.Add<IsSkipMethod>(u"ISSKIP", kNeverFolds, Exactly({}));
  table.Add<MesSkipMethod>(u"MESSKIP", kNeverFolds, Takes({}));
  // Shares its method with MESSKIP, so both give the same answer; only the check differs, as it
  // adds the warning.
  table.Add<MesSkipMethod>(u"MOUSESKIP", kNeverFolds, CheckedBy(CheckMouseSkip));
  table.Add<ConfiguredNumberMethod<Config::PrintCPerLine>>(u"PRINTCPERLINE", kFolds, Exactly({}));
  table.Add<ConfiguredNumberMethod<Config::PrintCLength>>(u"PRINTCLENGTH", kFolds, Exactly({}));

  table.Add<HtmlEscapeMethod>(u"HTML_ESCAPE", kNeverFolds, Exactly({kStr}));
  table.Add<HtmlToPlainTextMethod>(u"HTML_TOPLAINTEXT", kNeverFolds, Exactly({kStr}));
  table.Add<HtmlGetPrintedStrMethod>(u"HTML_GETPRINTEDSTR", kNeverFolds, Takes({Optional(kInteger)}));
  table.Add<HtmlPopPrintingStrMethod>(u"HTML_POPPRINTINGSTR", kNeverFolds, Exactly({}));
}

}  // namespace vokuna::BuiltIns
