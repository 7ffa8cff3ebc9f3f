// Measuring, slicing and searching. Positions count half-width units, or code units in the functions that end in U.

#include <algorithm>

#include "app/errors.h"
#include "app/limits.h"
#include "app/parser_mediator.h"
#include "app/text_width.h"
#include "console/vokuna_console.h"
#include "functions/function_table.h"
#include "functions/regex_errors.h"
#include "loader/line_findings.h"
#include "loader/logical_line.h"
#include "platform/arithmetic.h"
#include "platform/unicode.h"
#include "process/process.h"

namespace vokuna::BuiltIns {
namespace {

// The two ways of counting positions in a text.
struct InWidth {
  static Int Length(TextView text) { return LangManager::GetStrlenLang(text); }
  static Int UnitIndex(TextView text, int position) { return LangManager::GetUFTIndex(text, position); }
  static TextView Slice(TextView text, int start, int length) {
    return LangManager::GetSubStringLang(text, start, length);
  }
};

// It has the same three members as InWidth, so the templates below work with either. A position is
// already an index here and is returned unchecked.
struct InCodeUnits {
  static Int Length(TextView text) { return std::ssize(text); }
  static Int UnitIndex(TextView /*text*/, int position) { return position; }
  static TextView Slice(TextView text, int start, int length) {
    // substr throws when the start lies past the end, so the start is clamped: 5 in a text of
    // three units becomes 3 and gives an empty slice. A start of -1 becomes 0 without shortening
    // the length, and a negative length means the rest of the text.
    return text.substr(std::clamp<Int>(start, 0, std::ssize(text)), length < 0 ? TextView::npos : length);
  }
};

template <typename Measure>
Int StrlenMethod(const Call& call) {
  Text scratch;
  return Measure::Length(call.View(0, scratch));
}

template <typename Measure>
Text SubstringMethod(const Call& call) {
  Text scratch;
  const TextView text = call.View(0, scratch);
  const int start = Low32(call.IntegerOr(1, 0));
  const int length = Low32(call.IntegerOr(2, -1));
  // The slice is copied because its view may rest on the local scratch, which ends with this call.
  return Text(Measure::Slice(text, start, length));
}

template <typename Measure>
Int StrfindMethod(const Call& call) {
  // Each view has a scratch of its own, so that reading the second argument can't disturb the
  // first.
  Text text_scratch;
  Text part_scratch;
  const TextView text = call.View(0, text_scratch);
  const TextView part = call.View(1, part_scratch);
  const Int start = Measure::UnitIndex(text, Low32(call.IntegerOr(2, 0)));
  // A start at the very end is refused too, so an empty text gives -1 whatever is searched for.
  if (!IsIndexOf(start, text.size())) return -1;
  const std::optional<size_t> found = FindByCulture(text, part, start);
  // The index found is in code units and is turned back by measuring the text before it. After two
  // full-width characters STRFIND gives 4 and STRFINDU gives 2. Both count from the beginning of
  // the text, not from the start argument.
  return found ? Measure::Length(text.substr(0, *found)) : -1;
}

Text CharAtMethod(const Call& call) {
  Text scratch;
  const TextView text = call.View(0, scratch);
  const Int position = call.Integer(1);
  // A position outside the text gives an empty text and no error. Half of a surrogate pair is
  // returned alone.
  return IsIndexOf(position, text.size()) ? Text(1, text[position]) : Text();
}

// None when the text begins with half a surrogate pair.
std::optional<Int> FirstCodePoint(TextView text) {
  // The text must not be empty; the callers see to that.
  if (!IsSurrogate(text[0])) return text[0];
  if (!StartsWithSurrogatePair(text)) return std::nullopt;
  // Each half carries ten bits: 0xD83D gives 0x3D and 0xDE00 gives 0x200, so the result is 0x10000
  // + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((text[0] & 0x3FF) << 10) + (text[1] & 0x3FF);
}

Int EncodeToUniMethod(const Call& call) {
  Text scratch;
  const TextView text = call.View(0, scratch);
  // This comes before the position is looked at, so with an empty text even a negative position
  // gives -1 and no error.
  if (text.empty()) return -1;
  const Int position = call.IntegerOr(1, 0);
  if (position < 0) ThrowCodeVE(u"ENCOIDETOUNI関数の第２引数(", position, u")が負の値です");
  if (position >= std::ssize(text)) {
    ThrowCodeVE(u"ENCOIDETOUNI関数の第２引数(", position, u")が第１引数の文字列(", text, u")の文字数を超えています");
  }
  // The checks above leave at least one unit from the position on, as FirstCodePoint needs. A
  // position on the second half of a pair finds no pair and is an error.
  const std::optional<Int> code = FirstCodePoint(text.substr(position));
  if (!code) ThrowCodeVE(u"ENCODETOUNI関数の第２引数(", position, u")の位置にあるサロゲートが対になっていません");
  return *code;
}

Int UnicodeByteMethod(const Call& call) {
  Text scratch;
  const TextView text = call.View(0, scratch);
  if (text.empty()) ThrowCodeVE(u"UNICODEBYTE関数に空文字列が渡されました");
  // Unlike ENCODETOUNI, an unpaired surrogate is no error here and gives 65533.
  return FirstCodePoint(text).value_or(u'\uFFFD');
}

// A loader's warnings are printed after loading. Nothing prints them during play, so the console is told directly.
void ReportControlCode(const Call& call, Int code) {
  const Text message = Concat(u"UNICODE関数に制御文字に対応する値(0x", ToHex(Unsigned(code)), u")が渡されました");
  const Process& process = *call.Context().Process;
  // A line being scanned takes precedence over the current line, and with neither the warning goes
  // out without a position.
  if (process.scaningLine) {
    WarnOfLine(*process.scaningLine, message);
  } else if (const LogicalLine* line = process.getCurrentLine()) {
    call.Console().PrintSystemLine(Concat(u"注意:", line->Filename(), u"の", line->LineNo(), u"行目で", message));
  } else {
    ParserMediator::Warn(message, nullptr, 1);
  }
}

Text UnicodeMethod(const Call& call) {
  const Int code = call.Integer(0);
  if (code < 0 || code > 0xFFFF) ThrowCodeVE(u"UNICODE関数に範囲外の値(", code, u")が渡されました");
  // Line feed, carriage return, 0x1F to 0x7E and everything from 0xA0 on become one code unit,
  // halves of surrogate pairs included. The rest, such as 9 or 0x80, is reported and gives an
  // empty text, and the script goes on.
  if (code == u'\n' || code == u'\r' || (code >= 0x1F && code < 0x7F) || code >= 0xA0) {
    return Text(1, static_cast<Char>(code));
  }
  ReportControlCode(call, code);
  return {};
}

Int StrCountMethod(const Call& call) {
  const auto pattern =
      ReadPattern(call, 1, [](TextView reason) { return Concat(u"第2引数が正規表現として不正です：", reason); });
  Text scratch;
  const TextView text = call.View(0, scratch);
  // The search runs inside the lambda so that RunSearch can catch what the engine throws and turn
  // it into a script error.
  return RunSearch(call, [&] { return static_cast<Int>(pattern->Count(text)); });
}

Text ReplaceMethod(const Call& call) {
  Text text_scratch;
  Text replacement_scratch;
  const TextView text = call.View(0, text_scratch);
  const auto pattern =
      ReadPattern(call, 1, [](TextView reason) { return Concat(u"第２引数が正規表現として不正です：", reason); });
  const TextView replacement = call.View(2, replacement_scratch);
  // The limit is handed to Replace because each match can lengthen the text, so the length of the
  // arguments doesn't bound the result.
  return RunSearch(call, [&] { return pattern->Replace(text, replacement, kMaxStringLength); });
}

Text EscapeMethod(const Call& call) {
  const Text text = call.String(0);
  // The length is worked out first, so a result that would be too long is refused before it is
  // built.
  CheckStringLength(Regex::EscapedLength(text));
  return Regex::Escape(text);
}

}  // namespace

void AddStringFunctions(FunctionTable& table) {
  // The half-width and code unit variants take the same arguments, so each pair shares one
  // signature.
  const Signature substring = Takes({Required(kString), Optional(kInteger), Optional(kInteger)});
  const Signature find = Takes({Required(kString), Required(kString), Optional(kInteger)});

  table.Add<StrlenMethod<InWidth>>(u"STRLENS", kFolds, Exactly({kStr}));
  table.Add<StrlenMethod<InCodeUnits>>(u"STRLENSU", kFolds, Exactly({kStr}));
  table.Add<SubstringMethod<InWidth>>(u"SUBSTRING", kFolds, substring);
  table.Add<SubstringMethod<InCodeUnits>>(u"SUBSTRINGU", kFolds, substring);
  table.Add<StrfindMethod<InWidth>>(u"STRFIND", kFolds, find);
  table.Add<StrfindMethod<InCodeUnits>>(u"STRFINDU", kFolds, find);
  table.Add<CharAtMethod>(u"CHARATU", kFolds, Exactly({kStr, kInt}));
  table.Add<EncodeToUniMethod>(u"ENCODETOUNI", kFolds, Takes({Required(kString), Optional(kInteger)}));
  table.Add<UnicodeByteMethod>(u"UNICODEBYTE", kFolds, Exactly({kStr}));
  table.Add<UnicodeMethod>(u"UNICODE", kFolds, Exactly({kInt}));
  table.Add<StrCountMethod>(u"STRCOUNT", kFolds, Exactly({kStr, kStr}));
  table.Add<ReplaceMethod>(u"REPLACE", kFolds, Exactly({kStr, kStr, kStr}));
  table.Add<EscapeMethod>(u"ESCAPE", kFolds, Exactly({kStr}));
}

}  // namespace vokuna::BuiltIns
