#pragma once

#include <cstdint>
#include <vector>

#include "script/case_expression.h"
#include "script/term.h"
#include "script/word.h"

namespace vokuna {

class VariableToken;
enum class VariableCode : uint32_t;

// The tokens that end an expression, as bits. The end of the token list always does.
enum class TermEndWith {
  None = 0,
  EoL = 1,
  Comma = 2,
  RightParenthesis = 4,
  RightBracket = 8,
  Assignment = 16,
  RightParenthesis_Comma = RightParenthesis | Comma,
  RightBracket_Comma = RightBracket | Comma,
  Comma_Assignment = Comma | Assignment,
  RightParenthesis_Comma_Assignment = RightParenthesis_Comma | Assignment,
  RightBracket_Comma_Assignment = RightBracket_Comma | Assignment,
};

// The token that closes an argument list.
enum class ArgsEndWith { None, EoL, RightParenthesis, RightBracket };

// Turns tokens into typed terms, moving the cursor past what it has read. It never folds: the caller does, with
// Restructure. Errors of syntax and of type are CodeVE.
namespace ExpressionParser {

// Expressions separated by commas, and the bracket that closes them. An argument left empty before a comma is a null
// entry; a comma at the end adds none. With `is_define` the list declares parameters, and the result holds two entries
// for each: the variable and its default, which is a NullTerm when none is written.
TermList ReduceArguments(WordCollection& words, ArgsEndWith end_with, bool is_define);

// One expression, with the cursor left on the token that ended it; null when that is the first token.
TermPtr ReduceExpressionTerm(WordCollection& words, TermEndWith end_with);

// The same for an expression that must be there and must be an integer.
TermPtr ReduceIntegerTerm(WordCollection& words, TermEndWith end_with);

// A formatted string as a term: a constant when it has no embedded part.
TermPtr ToStrFormTerm(const StrFormWord& word);

// The conditions of a CASE line.
std::vector<CaseExpression> ReduceCaseExpressions(WordCollection& words);

// The single operand behind a ":" of the variable `code`, which may be a name from that variable's table.
TermPtr ReduceVariableArgument(WordCollection& words, VariableCode code);

// The variable called `name`, or null. The cursor stands behind the name, where "@function" may follow.
VariableToken* ReduceVariableIdentifier(WordCollection& words, TextView name);

}  // namespace ExpressionParser
}  // namespace vokuna
