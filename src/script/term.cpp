/*
 * Supplies the default behaviour of expression nodes, so that a class of term overrides only what
 * it does differently. By default, appending and viewing a string are built on GetStrValue;
 * TextBuilderTerm turns this round and builds the other two on AppendStrValue. The constant
 * factories at the end serve folding, and draw small integers from a shared table.
 */
#include "script/term.h"

#include <array>

#include "platform/arithmetic.h"
#include "platform/text.h"
#include "script/condition.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// Most literals of a game are small indices, and a large game holds hundreds of thousands of them.
using SharedIntegers = std::array<CountedPtr<SingleTerm>, 1024>;

SharedIntegers MakeSharedIntegers() {
  SharedIntegers integers;
  for (size_t i = 0; i < integers.size(); ++i) integers[i] = MakeCounted<SingleTerm>(static_cast<Int>(i));
  return integers;
}

}  // namespace

Int IOperandTerm::GetIntValue(ExpressionMediator&) const { return 0; }

Text IOperandTerm::GetStrValue(ExpressionMediator&) const { return {}; }

// A string term that overrides only GetStrValue works through this and the view below, at the
// price of a temporary text.
void IOperandTerm::AppendStrValue(ExpressionMediator& exm, Text& out) const { out += GetStrValue(exm); }

TextView IOperandTerm::ViewStrValue(ExpressionMediator& exm, Text& scratch) const { return scratch = GetStrValue(exm); }

// This evaluates the term at once, side effects included, so folding should reach it only for
// terms whose parts are constant.
CountedPtr<SingleTerm> IOperandTerm::GetValue(ExpressionMediator& exm) const {
  return IsInteger() ? MakeConstant(GetIntValue(exm)) : MakeConstant(GetStrValue(exm));
}

TermPtr IOperandTerm::Restructure(ExpressionMediator&) { return TermPtr(this); }

Int* IOperandTerm::FixedCell() const { return nullptr; }

Condition IOperandTerm::AsCondition() const { return Condition(*this); }

const IOperandTerm* IOperandTerm::AsOffset(Int&) const { return nullptr; }

// The static cast relies on the kind alone, so no class but VariableTerm may pass Kind::Variable
// to the constructor.
const VariableTerm* IOperandTerm::AsVariable() const {
  return kind_ == Kind::Variable ? static_cast<const VariableTerm*>(this) : nullptr;
}

VariableTerm* IOperandTerm::AsVariable() {
  return kind_ == Kind::Variable ? static_cast<VariableTerm*>(this) : nullptr;
}

Text SingleTerm::ToString() const { return IsInteger() ? ToText(int_) : str_; }

Text TextBuilderTerm::GetStrValue(ExpressionMediator& exm) const {
  Text value;
  AppendStrValue(exm, value);
  return value;
}

TextView TextBuilderTerm::ViewStrValue(ExpressionMediator& exm, Text& scratch) const {
  // Appending keeps what is already there, so a scratch text that was used before must be emptied
  // first.
  scratch.clear();
  AppendStrValue(exm, scratch);
  return scratch;
}

// The values 0 to 1023 share one object each, while -1 or 1024 gets a new one. Sharing works
// because a constant cannot change. The table is built on the first call.
CountedPtr<SingleTerm> MakeConstant(Int value) {
  static const SharedIntegers shared = MakeSharedIntegers();
  return IsIndexOf(value, shared.size()) ? shared[Unsigned(value)] : MakeCounted<SingleTerm>(value);
}

CountedPtr<SingleTerm> MakeConstant(Text value) { return MakeCounted<SingleTerm>(std::move(value)); }

// Omitted entries are skipped and do not count against the result, so an empty list gives true.
// The loop goes on after a term that is not constant, because the remaining ones still have to be
// folded.
bool RestructureAll(std::span<TermPtr> terms, ExpressionMediator& exm) {
  bool all_constant = true;
  for (TermPtr& term : terms) {
    if (!term) continue;
    term = term->Restructure(exm);
    if (!term->AsConstant()) all_constant = false;
  }
  return all_constant;
}

}  // namespace vokuna
