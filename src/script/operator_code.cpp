/*
 * Turns an operator code back into text, either as a script spells it or as the enumerator is
 * called. Both lookups walk a constant table from the top and return a view of a string literal,
 * so the result stays valid for the whole run and nothing is allocated. Neither lookup fails: a
 * code without an entry gets a fallback text.
 */
#include "script/operator_code.h"

#include <utility>

#include "script/operator_spelling.h"

namespace vokuna {

// A compound assignment shares the code of its binary operator, so Plus gives "+" even where the
// script wrote "+=".
TextView OperatorManager::ToOperatorString(OperatorCode op) {
  // This code stands only in the table of assignments, which the loop below does not search.
  if (op == OperatorCode::AssignmentStr) return u"'=";
  for (const OperatorSpelling& spelling : kOperatorSpellings) {
    if (spelling.code == op) return spelling.text;
  }
  // Null ends up here, as it has no spelling in the table.
  return {};
}

// An error message that needs the script's own symbol takes ToOperatorString instead, as
// OperatorMethodManager does.
TextView OperatorManager::NameOf(OperatorCode op) {
  using enum OperatorCode;
  // The table repeats the enumeration by hand, and nothing checks the two against each other. An
  // enumerator added without a line here compiles and is reported as "NULL".
  static constexpr std::pair<OperatorCode, TextView> kNames[] = {{Plus, u"Plus"},
                                                                 {Minus, u"Minus"},
                                                                 {Mult, u"Mult"},
                                                                 {Div, u"Div"},
                                                                 {Mod, u"Mod"},
                                                                 {Equal, u"Equal"},
                                                                 {Greater, u"Greater"},
                                                                 {Less, u"Less"},
                                                                 {GreaterEqual, u"GreaterEqual"},
                                                                 {LessEqual, u"LessEqual"},
                                                                 {NotEqual, u"NotEqual"},
                                                                 {And, u"And"},
                                                                 {Or, u"Or"},
                                                                 {BitAnd, u"BitAnd"},
                                                                 {BitOr, u"BitOr"},
                                                                 {BitXor, u"BitXor"},
                                                                 {Not, u"Not"},
                                                                 {BitNot, u"BitNot"},
                                                                 {RightShift, u"RightShift"},
                                                                 {LeftShift, u"LeftShift"},
                                                                 {Xor, u"Xor"},
                                                                 {Nand, u"Nand"},
                                                                 {Nor, u"Nor"},
                                                                 {Ternary_a, u"Ternary_a"},
                                                                 {Ternary_b, u"Ternary_b"},
                                                                 {Increment, u"Increment"},
                                                                 {Decrement, u"Decrement"},
                                                                 {Assignment, u"Assignment"},
                                                                 {AssignmentStr, u"AssignmentStr"}};
  for (const auto& [code, name] : kNames) {
    if (code == op) return name;
  }
  // Covers Null as well as a value that is no enumerator at all, for instance one made by a cast.
  return u"NULL";
}

}  // namespace vokuna
