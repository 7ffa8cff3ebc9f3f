// The lexer's readers of plain and formatted strings.

#include "app/config.h"
#include "app/errors.h"
#include "script/lexical_analyzer.h"
#include "script/scanned_line.h"

namespace vokuna::LexicalAnalyzer {
namespace {

// What can follow a name that is written as text, such as the target of a call.
bool EndsName(Char c) { return c == u'(' || c == u'[' || c == u',' || c == u';'; }

// The default never stops, so for the other end modes the text runs to the end of the stream.
bool IsStop(Char c, StrEndWith end_with) {
  switch (end_with) {
    case StrEndWith::SingleQuotation:
      return c == u'\'';
    case StrEndWith::DoubleQuotation:
      return c == u'"';
    case StrEndWith::Comma:
      return c == u',';
    case StrEndWith::LeftParenthesis_Bracket_Comma_Semicolon:
      return EndsName(c);
    default:
      return false;
  }
}

bool IsStop(Char c, FormStrEndWith end_with) {
  // The stream reads NUL behind its text, so this test is what ends the loop of
  // AnalyseFormattedString, which does not ask for EOS. A line break ends a formatted string in
  // every mode.
  if (c == u'\0' || c == u'\n') return true;
  switch (end_with) {
    case FormStrEndWith::DoubleQuotation:
      return c == u'"';
    case FormStrEndWith::Sharp:
      return c == u'#';
    case FormStrEndWith::Comma:
      return c == u',';
    case FormStrEndWith::LeftParenthesis_Bracket_Comma_Semicolon:
      return EndsName(c);
    default:
      return false;
  }
}

[[noreturn]] void ThrowDanglingEscape() { ThrowCodeVE(u"エスケープ文字\\の後に文字がありません"); }

// Adds what the character stands for behind a backslash.
void AppendEscaped(Text& out, Char c) {
  // An escaped line break adds nothing, and a character without a meaning of its own stands for
  // itself. So \% gives a plain % that opens no embedded part.
  switch (c) {
    case u'\n':
      break;
    case u's':
      out += u' ';
      break;
    case u'S':
      out += kFullWidthSpace;
      break;
    case u'n':
      out += u'\n';
      break;
    case u't':
      out += u'\t';
      break;
    default:
      out += c;
  }
}

// Comparing two neighbours first rejects most text cheaply. When the setting turns the symbols
// off, the three characters are read as ordinary text.
bool AtTripleSymbol(const StringStream& stream) {
  return stream.Current() == stream.Next() && Contains(u"$*+/=", stream.Current()) && stream.TripleSymbol() &&
         !Config::SystemIgnoreTripleSymbol;
}

// The tokens between the delimiter at the cursor and the one that closes it.
WordCollection ReadEmbedded(StringStream& stream, LexEndWith end_with, Char close) {
  // Kept for the error message, as the cursor moves on before the missing delimiter is noticed.
  const Char open = stream.Current();
  stream.ShiftNext();
  WordCollection words = Analyse(stream, end_with);
  if (!stream.Consume(close)) ThrowCodeVE(u'\'', open, u"'が使われましたが対応する'", close, u"'が見つかりません");
  return words;
}

// Opening a new empty piece behind each part keeps the pieces one ahead of the parts, and gives
// the text that follows a place to go. Two adjacent parts thus have an empty piece between them.
void AddPart(StrFormWord& form, SubWord part) {
  form.SubWords.push_back(std::move(part));
  form.Strs.emplace_back();
}

// Only the outer ends are trimmed; blanks beside an embedded part inside the string stay. If a
// piece is all blanks, the second search gives npos, and npos + 1 wraps to 0, so everything is
// erased. Without parts, both references name the same text.
void TrimEnds(StrFormWord& form) {
  constexpr TextView kBlanks = u" \t";
  Text& first = form.Strs.front();
  first.erase(0, first.find_first_not_of(kBlanks));
  Text& last = form.Strs.back();
  last.erase(last.find_last_not_of(kBlanks) + 1);
}

}  // namespace

// Leaves the cursor on the stop character for the caller to handle. After a backslash the next
// character is taken without the stop test, so in a"-terminated text \" adds a quotation mark and
// reading goes on.
Text ReadString(StringStream& stream, StrEndWith end_with) {
  Text text;
  for (; !stream.EOS() && !IsStop(stream.Current(), end_with); stream.ShiftNext()) {
    if (stream.Consume(u'\\')) {
      if (stream.EOS()) ThrowDanglingEscape();
      AppendEscaped(text, stream.Current());
    } else {
      text += stream.Current();
    }
  }
  return text;
}

StrFormWord AnalyseFormattedString(StringStream& stream, FormStrEndWith end_with, bool trim) {
  const bool is_branch = end_with == FormStrEndWith::Sharp || end_with == FormStrEndWith::YenAt;
  StrFormWord form;
  form.Strs.emplace_back();
  while (!IsStop(stream.Current(), end_with)) {
    const Char c = stream.Current();
    if (c == u'%') {
      AddPart(form, {PercentSubWord{ReadEmbedded(stream, LexEndWith::Percent, u'%')}});
    } else if (c == u'{') {
      AddPart(form, {CurlyBraceSubWord{ReadEmbedded(stream, LexEndWith::RightCurlyBrace, u'}')}});
    } else if (AtTripleSymbol(stream)) {
      AddPart(form, {TripleSymbolSubWord{c}});
      stream.Jump(3);
    } else if (!stream.Consume(u'\\')) {
      form.Strs.back() += c;
      stream.ShiftNext();
    } else if (stream.Current() == u'@') {
      // Inside a branch this closes the conditional and cannot open a nested one. The backslash is
      // already consumed, so the cursor is left on the @ that AnalyseYenAt expects.
      if (is_branch) break;
      stream.ShiftNext();
      AddPart(form, {AnalyseYenAt(stream)});
    } else {
      if (stream.Current() == u'\0') ThrowDanglingEscape();
      AppendEscaped(form.Strs.back(), stream.Current());
      stream.ShiftNext();
    }
  }
  if (trim) TrimEnds(form);
  return form;
}

// Expects the cursor just behind the opening \@. Each reader stops at its delimiter without taking
// it, and the Consume calls here step over it.
YenAtSubWord AnalyseYenAt(StringStream& stream) {
  constexpr TextView kNoSharp = u"'\\@','?'が使われましたが対応する'#'が見つかりません";
  YenAtSubWord part;
  part.Words = Analyse(stream, LexEndWith::Question);
  if (!stream.Consume(u'?')) ThrowCodeVE(u"'\\@'が使われましたが対応する'?'が見つかりません");
  part.Left = AnalyseFormattedString(stream, FormStrEndWith::Sharp, true);
  if (stream.Consume(u'#')) {
    part.Right = AnalyseFormattedString(stream, FormStrEndWith::YenAt, true);
    if (!stream.Consume(u'@')) ThrowCodeVE(u"'\\@','?','#'が使われましたが対応する'\\@'が見つかりません");
  } else {
    // The left branch ended without a #. If it ended at \@, the missing half is tolerated with a
    // warning and Right stays empty; an end of line or text is an error.
    if (!stream.Consume(u'@')) ThrowCodeVE(kNoSharp);
    WarnAtScannedLine(kNoSharp, 1);
  }
  return part;
}

}  // namespace vokuna::LexicalAnalyzer
