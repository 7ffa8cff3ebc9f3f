/*
 * Turns script text into words and reads the small pieces that other parsers need, such as names,
 * operators and blanks. The state shared by all of it is the cursor of the StringStream: a reader
 * starts there and leaves it behind what it took. Analyse runs a Tokenizer, which takes token
 * after token until the end mark asked for, leaves that mark unread, and checks the brackets.
 * Macros are expanded afterwards on the finished list. Formatted strings and conditionals are
 * handed to their own analysers on the same stream.
 */
#include "script/lexical_analyzer.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/config.h"
#include "app/errors.h"
#include "app/limits.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "script/macro_expander.h"
#include "script/operator_spelling.h"

namespace vokuna::LexicalAnalyzer {
namespace {

// The ASCII characters that end a name, worked out at compile time so that a test is one array
// read.
constexpr auto kIsTerminator = [] {
  std::array<bool, 128> table{};
  for (const Char c : TextView(u" \t+-*/%=!<>|&^~?#)}]({[,:$\\'@.;\"")) table[c] = true;
  return table;
}();

// The size test guards the array. Characters beyond ASCII are no terminators here, so the
// full-width space needs separate handling by the callers.
bool IsTerminator(Char c) { return c < kIsTerminator.size() && kIsTerminator[c]; }

void RequireFullWidthSpaceAllowed(TextView message_prefix) {
  if (Config::SystemAllowFullSpace) return;
  ThrowCodeVE(message_prefix, u"予期しない全角スペースを発見しました(この警告はシステムオプション「",
              Config::GetConfigName(ConfigCode::SystemAllowFullSpace), u"」により無視できます)");
}

// At a ";": steps over a marker that makes the rest of the line code, or else over the whole comment.
void SkipMarkerOrComment(StringStream& stream) {
  // ";!;" counts in every mode, but ";#;" only in debug mode. Otherwise it is a comment like any
  // other.
  if (stream.CurrentEqualTo(u";!;") || (Program::debugMode && stream.CurrentEqualTo(u";#;"))) {
    stream.Jump(3);
  } else {
    stream.Seek(0, SeekOrigin::End);
  }
}

// Steps over the first spelling that stands at the cursor and gives its code; Null when none does.
OperatorCode ReadSpelling(StringStream& stream, std::span<const OperatorSpelling> spellings) {
  const Char first = stream.Current();
  // The first match wins, so a table must list a longer spelling before a shorter one that begins
  // it, as "<<" before "<".
  for (const OperatorSpelling& spelling : spellings) {
    if (spelling.text.front() != first || !stream.CurrentEqualTo(spelling.text)) continue;
    stream.Jump(static_cast<int>(spelling.text.size()));
    return spelling.code;
  }
  return OperatorCode::Null;
}

// Reads one token list.
class Tokenizer {
 public:
  Tokenizer(StringStream& stream, LexEndWith end_with, LexAnalyzeFlag flags)
      : stream_(stream), end_with_(end_with), flags_(flags) {}

  // Serves for one list, since the words are moved out at the end and the depths are not reset.
  WordCollection Run() {
    // One allocation serves most lists. A short text gets less, because a large game keeps a list for every label.
    words_.Collection.reserve(std::min<size_t>((stream_.Substring().size() + 1) / 2, 16));
    while (!AtStop() && ReadToken()) {
    }
    // An end mark such as "}" stops the list at any depth, so a parenthesis still open at that
    // point is reported here.
    CheckBalance(parentheses_, u'(', u')');
    CheckBalance(brackets_, u'[', u']');
    return std::move(words_);
  }

 private:
  static constexpr TextView kOperatorCharacters = u"!#%&*+-/<=>?^|~";

  // Only the final depth counts, so ")(" passes here and is left to the parser.
  static void CheckBalance(int depth, Char open, Char close) {
    if (depth < 0) ThrowCodeVE(u"字句解析中に対応する'", open, u"'のない'", close, u"'を発見しました");
    if (depth > 0) ThrowCodeVE(u"字句解析中に対応する'", close, u"'のない'", open, u"'を発見しました");
  }

  // True when all bits of the flag are set.
  bool Has(LexAnalyzeFlag flag) const { return (flags_ | flag) == flags_; }
  bool AtTopLevel() const { return parentheses_ == 0 && brackets_ == 0; }

  // The end of the text or line stops every list, even inside brackets. In Operator mode "A:(B+1)
  // += 2" stops at "+=", since the first plus is not at the top level. Comma mode looks at
  // parentheses only, and the modes for "}" and ">" ignore depth.
  bool AtStop() const {
    const Char c = stream_.Current();
    if (c == u'\0' || c == u'\n') return true;
    switch (end_with_) {
      case LexEndWith::Operator:
        // The table lookup spares ordinary characters the search through the operator characters.
        return AtTopLevel() && IsTerminator(c) && Contains(kOperatorCharacters, c);
      case LexEndWith::Question:
        return c == u'?' && AtTopLevel();
      case LexEndWith::Percent:
        return c == u'%' && AtTopLevel();
      case LexEndWith::RightCurlyBrace:
        return c == u'}';
      case LexEndWith::Comma:
        return c == u',' && parentheses_ == 0;
      case LexEndWith::GreaterThan:
        return c == u'>';
      default:
        return false;
    }
  }

  // Takes what stands at the cursor. False when that ends the list.
  bool ReadToken() {
    const Char c = stream_.Current();
    // Digits are no terminators, so they must be tested before names or they would be read as one.
    if (IsAsciiDigit(c)) {
      words_.Add(LiteralIntegerWord{ReadInt64(stream_, false)});
    } else if (IsWhiteSpace(c)) {
      if (c == kFullWidthSpace) RequireFullWidthSpaceAllowed(u"字句解析中に");
      stream_.ShiftNext();
    } else if (!IsTerminator(c)) {
      words_.Add(IdentifierWord{Text(ReadSingleIdentifier(stream_))});
    } else if (c == u'\'') {
      return ReadSingleQuote();
    } else {
      ReadPunctuation(c);
    }
    return true;
  }

  void ReadPunctuation(Char c) {
    switch (c) {
      case u';':
        return SkipMarkerOrComment(stream_);
      case u'"':
        return ReadQuoted(c, StrEndWith::DoubleQuotation);
      case u'(':
      case u')':
        // The depth may drop below zero here. Run judges it once the list is complete.
        parentheses_ += c == u'(' ? 1 : -1;
        return ReadSymbol();
      case u'[':
      case u']':
        // Two opening brackets in a row are taken as a rename mark, so they are rejected before
        // the depth changes.
        if (stream_.CurrentEqualTo(u"[[")) ThrowUnknownRename();
        brackets_ += c == u'[' ? 1 : -1;
        return ReadSymbol();
      case u',':
      case u'.':
      case u':':
        return ReadSymbol();
      case u'@':
        // A quote after "@" begins a formatted string, while a lone "@" is a symbol, as in
        // "LOCAL@F".
        return stream_.Next() == u'"' ? ReadFormattedLiteral() : ReadSymbol();
      case u'\\':
        if (stream_.Next() != u'@') ThrowUnexpectedCharacter();
        return ReadConditional();
      case u'$':
      case u'{':
      case u'}':
        ThrowUnexpectedCharacter();
      default:
        // The cases above and in ReadToken take all other terminators, so only operator characters
        // get here.
        return words_.Add(OperatorWord{ReadOperator(stream_, Has(LexAnalyzeFlag::AllowAssignment))});
    }
  }

  void ReadSymbol() {
    words_.Add(SymbolWord{stream_.Current()});
    stream_.ShiftNext();
  }

  // The string readers leave the closing quote at the cursor. If the text ran out first, there is
  // none to consume.
  void CloseQuote(Char quote) {
    if (!stream_.Consume(quote)) ThrowCodeVE(quote, u"が閉じられていません");
  }

  void ReadQuoted(Char quote, StrEndWith end_with) {
    stream_.ShiftNext();
    words_.Add(LiteralStringWord{ReadString(stream_, end_with)});
    CloseQuote(quote);
  }

  // The string flag wins over the PRINTV flag. In the PRINTV form the text has no closing quote
  // and runs to a comma, which stays for the next token.
  bool ReadSingleQuote() {
    if (Has(LexAnalyzeFlag::AllowSingleQuotationStr)) {
      ReadQuoted(u'\'', StrEndWith::SingleQuotation);
      return true;
    }
    if (Has(LexAnalyzeFlag::AnalyzePrintV)) {
      stream_.ShiftNext();
      words_.Add(LiteralStringWord{ReadString(stream_, StrEndWith::Comma)});
      return true;
    }
    // The caller reads the assignment operator "'=".
    if (end_with_ == LexEndWith::Operator && AtTopLevel() && stream_.Next() == u'=') return false;
    ThrowUnexpectedCharacter();
  }

  void ReadFormattedLiteral() {
    stream_.Jump(2);
    words_.Add(AnalyseFormattedString(stream_, FormStrEndWith::DoubleQuotation, false));
    CloseQuote(u'"');
  }

  void ReadConditional() {
    stream_.Jump(2);
    StrFormWord form;
    // A conditional is stored as a formatted string with one embedded value between two empty
    // texts.
    form.Strs.resize(2);
    form.SubWords.push_back({AnalyseYenAt(stream_)});
    words_.Add(std::move(form));
  }

  [[noreturn]] void ThrowUnexpectedCharacter() const {
    ThrowCodeVE(u"字句解析中に予期しない文字'", stream_.Current(), u"'を発見しました");
  }

  // The line reader has replaced every name that the rename table knows.
  [[noreturn]] void ThrowUnknownRename() const {
    if (!ParserMediator::RenameDic) ThrowCodeVE(u"字句解析中に予期しない文字\"[[\"を発見しました");
    const int close = stream_.Find(u"]]");
    if (close < 0) ThrowCodeVE(u"対応する\"]]\"のない\"[[\"です");
    // The position counts from the cursor. "[[]]" gives 2, while "[[AB]]" gives 4, so adding 2
    // covers the whole mark in the last message.
    if (close == 2) ThrowCodeVE(u"空の[[]]です");
    ThrowCodeVE(u"字句解析中に置換(rename)できない符号", stream_.Substring(stream_.CurrentPosition, close + 2),
                u"を発見しました");
  }

  StringStream& stream_;
  const LexEndWith end_with_;
  const LexAnalyzeFlag flags_;
  WordCollection words_;
  int parentheses_ = 0;
  int brackets_ = 0;
};

}  // namespace

WordCollection Analyse(StringStream& stream, LexEndWith end_with, LexAnalyzeFlag flags) {
  // Held until the function returns, so it spans macro expansion as well as reading.
  const NestingGuard guard;
  WordCollection words = Tokenizer(stream, end_with, flags).Run();
  // Expansion follows the reading, so an end mark inside a macro's body cannot cut the list short.
  if (UseMacro) ExpandMacros(words);
  return words;
}

bool EndsIdentifier(Char c) { return IsTerminator(c) || c == kFullWidthSpace; }

// The result is a view into the stream's text, and is empty when the cursor stands on a character
// that ends names.
TextView ReadSingleIdentifier(StringStream& stream) {
  const TextView rest = stream.Substring();
  size_t length = 0;
  while (length < rest.size() && !EndsIdentifier(rest[length])) ++length;
  stream.Jump(static_cast<int>(length));
  // The name ends at a full-width space even where the option forbids one, and then this reports
  // it.
  if (stream.Current() == kFullWidthSpace) RequireFullWidthSpaceAllowed(u"");
  return rest.substr(0, length);
}

TextView ReadFirstIdentifierWord(StringStream& stream) {
  const TextView name = ReadSingleIdentifier(stream);
  if (name.empty()) ThrowCodeVE(u"不正な文字で行が始まっています");
  return name;
}

std::optional<IdentifierWord> ReadSingleIdentifierWord(StringStream& stream) {
  const TextView name = ReadSingleIdentifier(stream);
  if (name.empty()) return std::nullopt;
  return IdentifierWord{Text(UseMacro ? ExpandToIdentifier(name) : name)};
}

OperatorCode ReadOperator(StringStream& stream, bool allow_assignment) {
  const OperatorCode op = ReadSpelling(stream, kOperatorSpellings);
  if (op == OperatorCode::Null) ThrowCodeVE(u'\'', stream.Current(), u"'は演算子として認識できません");
  // "=" is recognised first and then refused, so that the message can point to "==".
  if (op == OperatorCode::Assignment && !allow_assignment) {
    ThrowCodeVE(u"予期しない代入演算子'='を発見しました(等価比較には'=='を使用してください)");
  }
  return op;
}

OperatorCode ReadAssignmentOperator(StringStream& stream) {
  const OperatorCode op = ReadSpelling(stream, kAssignmentSpellings);
  if (op != OperatorCode::Null) return op;
  // A single quote is shown between double quotes, and other characters between single ones, to
  // keep the message readable.
  const Char quote = stream.Current() == u'\'' ? u'"' : u'\'';
  ThrowCodeVE(quote, stream.Current(), quote, u"は代入演算子として認識できません");
}

// Returns the number of blanks and leaves out comments and markers: "  ;!; A" gives 3. A
// full-width space that the option forbids ends the skipping without an error.
int SkipWhiteSpace(StringStream& stream) {
  for (int blanks = 0;;) {
    const Char c = stream.Current();
    if (c == u' ' || c == u'\t' || (c == kFullWidthSpace && Config::SystemAllowFullSpace)) {
      stream.ShiftNext();
      ++blanks;
    } else if (c == u';') {
      SkipMarkerOrComment(stream);
    } else {
      return blanks;
    }
  }
}

// Takes full-width spaces whatever the option says, and stops at a comment.
int SkipAllSpace(StringStream& stream) {
  const int start = stream.CurrentPosition;
  while (IsWhiteSpace(stream.Current())) stream.ShiftNext();
  return stream.CurrentPosition - start;
}

// Stops at a tab, unlike the two functions above.
int SkipHalfSpace(StringStream& stream) {
  const int start = stream.CurrentPosition;
  while (stream.Current() == u' ') stream.ShiftNext();
  return stream.CurrentPosition - start;
}

}  // namespace vokuna::LexicalAnalyzer
