/*
 * Carries out reads and writes of a variable by evaluating its index terms to numbers and handing
 * them to the token. Folding tries the cheapest form first: a constant, then a specialized term,
 * then one with fixed numbers, and otherwise the term itself. The operations reach their indices
 * through virtual methods, so a subclass that stores numbers or refuses access replaces those and
 * inherits the rest.
 */
#include "variables/variable_term.h"

#include <algorithm>

#include "app/errors.h"
#include "app/limits.h"
#include "platform/arithmetic.h"
#include "script/expression_mediator.h"
#include "script/operand_shape.h"
#include "variables/array_token.h"
#include "variables/specialized_terms.h"

namespace vokuna {

VariableTerm::VariableTerm(VariableToken& token, std::span<const TermPtr> arguments)
    : IOperandTerm(token.VariableType(), Kind::Variable),
      argument_count_(static_cast<uint8_t>(arguments.size())),
      token_(token) {
  // Slots past the count stay null, so loops must stop at argument_count_ and not at the size of
  // the array.
  assert(arguments.size() <= arguments_.size());
  std::copy(arguments.begin(), arguments.end(), arguments_.begin());
}

Int VariableTerm::GetIntValue(ExpressionMediator& exm) const { return token_.GetIntValue(exm, EvaluateIndices(exm)); }

TextView VariableTerm::ViewStrValue(ExpressionMediator& exm, Text& scratch) const {
  return token_.ViewStrValue(exm, EvaluateIndices(exm), scratch);
}

Text VariableTerm::GetStrValue(ExpressionMediator& exm) const {
  Text scratch;
  // The view may point into `scratch`, which therefore has to live until the text is copied.
  const TextView value = ViewStrValue(exm, scratch);
  ClaimText(value.size());
  return Text(value);
}

void VariableTerm::AppendStrValue(ExpressionMediator& exm, Text& out) const {
  Text scratch;
  const TextView value = ViewStrValue(exm, scratch);
  ClaimAppend(out, value.size());
  out += value;
}

void VariableTerm::SetValue(Int value, ExpressionMediator& exm) const { token_.SetValue(value, EvaluateIndices(exm)); }

void VariableTerm::ExchangeValue(Text& value, ExpressionMediator& exm) const {
  // The indices get a statement of their own because the order of call arguments is unspecified.
  // If evaluating them throws, the caller's text has not been moved away yet.
  const Indices indices = EvaluateIndices(exm);
  token_.SetValue(std::move(value), indices);
}

void VariableTerm::SetValue(std::span<const Int> values, ExpressionMediator& exm) const {
  token_.SetValue(values, EvaluateIndices(exm));
}

void VariableTerm::SetValue(std::span<const Text> values, ExpressionMediator& exm) const {
  token_.SetValue(values, EvaluateIndices(exm));
}

void VariableTerm::SetValue(const IOperandTerm& value, ExpressionMediator& exm) const {
  // The value is an argument of the inner call, so it is evaluated before that call evaluates the
  // indices.
  if (IsInteger()) return SetValue(value.GetIntValue(exm), exm);

  const ScratchText buffer(exm.Buffers);
  value.AppendStrValue(exm, *buffer);
  ClaimText(buffer->size());
  ExchangeValue(*buffer, exm);
}

Int VariableTerm::PlusValue(Int value, ExpressionMediator& exm) const {
  return token_.PlusValue(value, EvaluateIndices(exm));
}

Int& VariableTerm::IntCell(ExpressionMediator& exm) const {
  // The result of AsStorage is used without a test, so callers must know that the variable is an
  // integer one with storage.
  return AsStorage(token_)->Element<Int>(EvaluateIndices(exm));
}

TermPtr VariableTerm::Restructure(ExpressionMediator& exm) {
  // Marks the indices whose value is known now. ConstantIndices reports the others as 0, a number
  // that must not be checked as if it had been written.
  IndexMask do_check = {};
  for (size_t i = 0; i < argument_count_; ++i) {
    arguments_[i] = arguments_[i]->Restructure(exm);
    do_check[i] = arguments_[i]->AsConstant() != nullptr;
  }

  // Characters come and go, an argument list may still enlarge ARG and ARGS, and a reference is not bound yet.
  const VariableCode code = token_.Code();
  // Only the first index is exempt. For a character array indexed 3, 500 the character 3 waits
  // until run time, while 500 is checked against the length now.
  if (token_.IsCharacterData() || code == VariableCode::ARG || code == VariableCode::ARGS) do_check[0] = false;
  if (!token_.IsReference()) token_.CheckElement(ConstantIndices(), do_check);

  if (token_.CanRestructure() && isAllConst()) return GetValue(exm);
  if (TermPtr specialized = SpecializeVariable(*this, Arguments())) return specialized;
  if (isAllConst()) return MakeCounted<FixedVariableTerm>(token_, ConstantIndices());
  return TermPtr(this);
}

Int* VariableTerm::FixedCell() const {
  const ArrayToken* array = AsArray(token_);
  // HasFixedAddress has to agree before Element asks for the cell, since the array may not be
  // ready to be made.
  if (!array || !IsInteger() || array->Readonly() || !array->HasFixedAddress()) return nullptr;
  // LacksIndices is needed as well, because a term without arguments passes isAllConst and would
  // otherwise yield the first cell.
  if (LacksIndices() || !isAllConst()) return nullptr;
  const Indices indices = ConstantIndices();
  // An index out of range gives null and no error here; evaluating the term remains the place that
  // reports it.
  return array->Shape().Contains(indices.data()) ? &array->Element<Int>(indices) : nullptr;
}

bool VariableTerm::IsInert() const { return AreInert(Arguments()); }

Indices VariableTerm::EvaluateIndices(ExpressionMediator& exm) const {
  Indices indices = {};
  for (size_t i = 0; i < argument_count_; ++i) indices[i] = arguments_[i]->GetIntValue(exm);
  return indices;
}

Int VariableTerm::GetElementInt(int position, ExpressionMediator& exm) const {
  return IsIndexOf(position, argument_count_) ? arguments_[position]->GetIntValue(exm) : 0;
}

FixedVariableTerm VariableTerm::GetFixedVariableTerm(ExpressionMediator& exm) const {
  return FixedVariableTerm(token_, EvaluateIndices(exm));
}

// True for an empty list too, which is why a FixedVariableTerm, whose numbers are not kept as
// arguments, counts as constant.
bool VariableTerm::isAllConst() const {
  return std::ranges::all_of(Arguments(), [](const TermPtr& index) { return index->AsConstant() != nullptr; });
}

bool VariableTerm::HasPlainIndices() const {
  return std::ranges::all_of(Arguments(),
                             [](const TermPtr& index) { return ReadableCell(*index) || MovingCell::Of(*index); });
}

Indices VariableTerm::ConstantIndices() const {
  Indices indices = {};
  for (size_t i = 0; i < argument_count_; ++i) {
    if (const SingleTerm* constant = arguments_[i]->AsConstant()) indices[i] = constant->Int();
  }
  return indices;
}

bool VariableTerm::checkSameTerm(const VariableTerm& other) const {
  return isAllConst() && token_.Name() == other.token_.Name() && ConstantIndices() == other.ConstantIndices();
}

Text VariableTerm::GetFullString() const {
  if (!isAllConst()) return {};
  const Indices indices = ConstantIndices();
  Text text = token_.Name();
  for (int i = 0; i < token_.Dimension(); ++i) text += Concat(u':', indices[i]);
  return text;
}

int VariableTerm::GetLastLength() const {
  const int dimension = token_.Dimension();
  // A 10 by 20 array gives 20, from GetLength(1). Scalars are answered here because the token's
  // own default raises an error for them.
  return dimension == 0 ? 0 : token_.GetLength(dimension - 1);
}

// The indices are numbers already, so nothing is left to fold but the value of a constant
// variable.
TermPtr FixedVariableTerm::Restructure(ExpressionMediator& exm) {
  if (Identifier().CanRestructure()) return GetValue(exm);
  return TermPtr(this);
}

// Reads reach this through EvaluateIndices. Assignment from a term is overridden separately, so
// that it refuses before the value is evaluated.
void VariableNoArgTerm::Refuse() const { ThrowCodeVE(u"変数", Identifier().Name(), u"に必要な引数が不足しています"); }

}  // namespace vokuna
