#pragma once

#include "script/operator_code.h"
#include "script/term.h"

namespace vokuna {

// Binds an operator to the term that computes it for the types of its operands. Throws CodeVE when there is none.
namespace OperatorMethodManager {

TermPtr ReduceUnaryTerm(OperatorCode op, TermPtr operand);
TermPtr ReduceUnaryAfterTerm(OperatorCode op, TermPtr operand);
TermPtr ReduceBinaryTerm(OperatorCode op, TermPtr left, TermPtr right);
TermPtr ReduceTernaryTerm(TermPtr condition, TermPtr if_true, TermPtr if_false);

}  // namespace OperatorMethodManager
}  // namespace vokuna
