#pragma once

#include <optional>

#include "script/str_form_word.h"
#include "script/string_stream.h"
#include "script/word.h"

namespace vokuna {

// Where a token list ends, apart from the end of the text, a line feed and a comment.
enum class LexEndWith { None, EoL, Operator, Question, Percent, RightCurlyBrace, Comma, GreaterThan };

enum class LexAnalyzeFlag {
  None = 0,
  AnalyzePrintV = 1,            // A single quote begins a text that runs to the next comma.
  AllowAssignment = 2,          // A single "=" is an operator.
  AllowSingleQuotationStr = 4,  // Single quotes enclose a text.
};

constexpr LexAnalyzeFlag operator|(LexAnalyzeFlag a, LexAnalyzeFlag b) {
  return static_cast<LexAnalyzeFlag>(static_cast<int>(a) | static_cast<int>(b));
}

// Where a plain text ends, apart from the end of the stream.
enum class StrEndWith { None, EoL, SingleQuotation, DoubleQuotation, Comma, LeftParenthesis_Bracket_Comma_Semicolon };

// Where a formatted string ends, apart from the end of the stream and a line feed.
enum class FormStrEndWith { None, EoL, DoubleQuotation, Sharp, YenAt, Comma, LeftParenthesis_Bracket_Comma_Semicolon };

// Turns script text into tokens. Every reader starts at the stream's cursor, leaves it on the character that stopped
// it, and reports bad text as a CodeVE without a position.
namespace LexicalAnalyzer {

// Whether the macros of the header files are expanded.
inline bool UseMacro = true;

WordCollection Analyse(StringStream& stream, LexEndWith end_with, LexAnalyzeFlag flags = LexAnalyzeFlag::None);

// With `trim`, the spaces and tabs at both ends are dropped.
StrFormWord AnalyseFormattedString(StringStream& stream, FormStrEndWith end_with, bool trim);

// Reads a conditional part from behind its opening "\@" to behind its closing one.
YenAtSubWord AnalyseYenAt(StringStream& stream);

// The characters up to the next that cannot stand in an identifier, as a view into the stream's text; may be empty.
TextView ReadSingleIdentifier(StringStream& stream);

// The first word of a statement, which must not be empty. Macros are not looked at.
TextView ReadFirstIdentifierWord(StringStream& stream);

// An identifier, or the one identifier that it is a macro for; nothing when no identifier starts here.
std::optional<IdentifierWord> ReadSingleIdentifierWord(StringStream& stream);

// An integer literal. With `return_zero`, a text that does not begin like one gives 0 and no error.
Int ReadInt64(StringStream& stream, bool return_zero);

// A decimal number; nothing when the text stepped over is not one.
std::optional<double> ReadDouble(StringStream& stream);

// A text with its backslash escapes resolved.
Text ReadString(StringStream& stream, StrEndWith end_with);

OperatorCode ReadOperator(StringStream& stream, bool allow_assignment);

// The operator of an assignment. A compound one such as "+=" gives the code of its binary operator, and "==" gives
// Equal.
OperatorCode ReadAssignmentOperator(StringStream& stream);

// Steps over blanks, the markers ";!;" and (in debug mode) ";#;", and a comment. Like the two below, it returns the
// number of blanks.
int SkipWhiteSpace(StringStream& stream);

// Steps over spaces, tabs and full-width spaces, whatever the options say.
int SkipAllSpace(StringStream& stream);

// Steps over U+0020 only.
int SkipHalfSpace(StringStream& stream);

inline constexpr Char kFullWidthSpace = u'\u3000';

constexpr bool IsWhiteSpace(Char c) { return c == u' ' || c == u'\t' || c == kFullWidthSpace; }

// Whether the character is a blank or a symbol that no identifier can hold.
bool EndsIdentifier(Char c);

}  // namespace LexicalAnalyzer
}  // namespace vokuna
