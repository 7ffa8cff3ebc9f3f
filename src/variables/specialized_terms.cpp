#include "variables/specialized_terms.h"

#include <tuple>

#include "app/limits.h"
#include "platform/arithmetic.h"
#include "script/operand_shape.h"
#include "variables/array_token.h"
#include "variables/chara_token.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// The operations of a variable term, for a `Term` that finds its cell of type T with Cell(exm).
template <typename T, typename Term, typename Base>
class CellAccess;

template <typename Term, typename Base>
class CellAccess<Int, Term, Base> : public Base {
 public:
  using Base::Base;
  using Base::SetValue;

  Int GetIntValue(ExpressionMediator& exm) const final { return Self().Cell(exm); }
  void SetValue(Int value, ExpressionMediator& exm) const final { Self().Cell(exm) = value; }
  Int& IntCell(ExpressionMediator& exm) const final { return Self().Cell(exm); }

  void SetValue(const IOperandTerm& term, ExpressionMediator& exm) const final {
    const Int value = term.GetIntValue(exm);
    Self().Cell(exm) = value;
  }

  Int PlusValue(Int value, ExpressionMediator& exm) const final {
    Int& cell = Self().Cell(exm);
    return cell = WrappingAdd(cell, value);
  }

 private:
  const Term& Self() const { return static_cast<const Term&>(*this); }
};

template <typename Term, typename Base>
class CellAccess<Text, Term, Base> : public Base {
 public:
  using Base::Base;

  TextView ViewStrValue(ExpressionMediator& exm, Text&) const final { return Self().Cell(exm); }
  void AppendStrValue(ExpressionMediator& exm, Text& out) const final {
    const Text& value = Self().Cell(exm);
    ClaimAppend(out, value.size());
    out += value;
  }
  void ExchangeValue(Text& value, ExpressionMediator& exm) const final { Self().Cell(exm).swap(value); }

 private:
  const Term& Self() const { return static_cast<const Term&>(*this); }
};

// An integer whose address is known for good.
class FixedCellTerm final : public CellAccess<Int, FixedCellTerm, FixedVariableTerm> {
 public:
  FixedCellTerm(VariableToken& token, const Indices& indices, Int* cell) : CellAccess(token, indices), cell_(cell) {}

  Int& Cell(ExpressionMediator&) const { return *cell_; }
  Int* FixedCell() const override { return cell_; }

 private:
  Int* cell_;
};

// An integer that each call has its own of.
class MovingCellTerm final : public CellAccess<Int, MovingCellTerm, FixedVariableTerm> {
 public:
  MovingCellTerm(VariableToken& token, MovingCell cell) : CellAccess(token), cell_(cell) {}

  Int& Cell(ExpressionMediator&) const { return *cell_; }

 private:
  MovingCell cell_;
};

// Turns the indices of an element into its offset in the flat array, or gives false when one is out of range.
template <typename... Index>
bool FindOffset(const ArrayShape& shape, size_t& offset, Index... indices) {
  [[maybe_unused]] const int* length = shape.lengths.data();
  offset = 0;
  return ((offset = offset * *length + indices, IsIndexOf(indices, *length++)) && ...);
}

// The two places where an array can be. Locate gives false for indices that select no cell there.

// The token's current array, which covers one that calls exchange (DYNAMIC, REF) and one that is not made yet.
class InCurrentArray {
 public:
  explicit InCurrentArray(const ArrayToken& token) : array_(&token.Current()) {}

  template <typename T, typename... Index>
  bool Locate(T*& cell, Index... indices) const {
    size_t offset;
    if (!FindOffset(array_->Shape(), offset, indices...)) return false;
    cell = array_->Data<T>() + offset;
    return true;
  }

 private:
  const ArrayRef* array_;
};

class InCharacter {
 public:
  explicit InCharacter(const CharaVariableToken& token)
      : characters_(&token.Characters()), first_(token.Offset()), shape_(token.Shape()) {}

  template <typename T, typename... Index>
  bool Locate(T*& cell, Int position, Index... indices) const {
    size_t offset;
    if (!IsIndexOf(position, characters_->size()) || !FindOffset(shape_, offset, indices...)) return false;
    cell = (*characters_)[position]->Cells<T>() + first_ + offset;
    return true;
  }

 private:
  const CharacterList* characters_;
  size_t first_;
  ArrayShape shape_;
};

// The token raises the error for a bad index, or makes the array that was not there yet.
template <typename T>
[[gnu::cold, gnu::noinline]] T& AskToken(VariableToken& token, Int first, Int second = 0, Int third = 0) {
  return AsStorage(token)->Element<T>({first, second, third});
}

// An element of an array in some `Place`, under indices that are read through the given operand shapes.
template <typename T, typename Place, typename... Operands>
class ElementTerm final : public CellAccess<T, ElementTerm<T, Place, Operands...>, VariableTerm> {
 public:
  ElementTerm(VariableToken& token, std::span<const TermPtr> indices, Place place, Operands... operands)
      : ElementTerm::CellAccess(token, indices), place_(place), operands_(operands...) {}

  T& Cell(ExpressionMediator& exm) const { return Cell(exm, std::index_sequence_for<Operands...>()); }

  // Folding again could replace the index terms that the operands point at.
  TermPtr Restructure(ExpressionMediator&) override { return TermPtr(this); }

 private:
  template <size_t... kPosition>
  T& Cell(ExpressionMediator& exm, std::index_sequence<kPosition...>) const {
    // A braced list is evaluated from the left.
    const Int indices[] = {std::get<kPosition>(operands_)(exm)...};
    T* cell;
    if (place_.Locate(cell, indices[kPosition]...)) [[likely]]
      return *cell;
    return AskToken<T>(this->Identifier(), indices[kPosition]...);
  }

  Place place_;
  std::tuple<Operands...> operands_;
};

// Integers under one or two indices are what loops are made of, so they get a class for each mix of operand shapes.
// The others choose at each read.
template <typename T, typename Place>
TermPtr MakeElementTerm(VariableToken& token, std::span<const TermPtr> indices, Place place) {
  const auto make = [&](auto... operands) -> TermPtr {
    return MakeCounted<ElementTerm<T, Place, decltype(operands)...>>(token, indices, place, operands...);
  };
  const auto visit = [&](size_t position, auto&& visitor) {
    if constexpr (std::is_same_v<T, Int>) {
      return VisitOperand(*indices[position], visitor);
    } else {
      return visitor(IntOperand(*indices[position]));
    }
  };

  switch (indices.size()) {
    case 1:
      return visit(0, make);
    case 2:
      return visit(0, [&](auto first) { return visit(1, [&](auto second) { return make(first, second); }); });
    default:
      return make(IntOperand(*indices[0]), IntOperand(*indices[1]), IntOperand(*indices[2]));
  }
}

template <typename Place>
TermPtr MakeElementTerm(VariableToken& token, std::span<const TermPtr> indices, Place place) {
  return token.IsInteger() ? MakeElementTerm<Int>(token, indices, place) : MakeElementTerm<Text>(token, indices, place);
}

TermPtr MakeCellTerm(ArrayToken& token, const Indices& indices, Int* cell) {
  if (indices != Indices{}) return MakeCounted<FixedCellTerm>(token, indices, cell);
  if (!token.FirstCellTerm) token.FirstCellTerm = MakeCounted<FixedCellTerm>(token, indices, cell);
  return token.FirstCellTerm;
}

}  // namespace

TermPtr SpecializeVariable(const VariableTerm& term, std::span<const TermPtr> indices) {
  VariableToken& token = term.Identifier();
  if (Int* cell = term.FixedCell()) return MakeCellTerm(*AsArray(token), term.ConstantIndices(), cell);
  if (const auto cell = MovingCell::Of(term)) return MakeCounted<MovingCellTerm>(token, *cell);

  // A read-only token refuses assignments, and that of a character's name records them.
  const bool is_text_scalar = token.IsString() && token.Dimension() == 0;
  if (token.IsCalc() || token.Readonly() || is_text_scalar) return nullptr;
  if (std::ssize(indices) != token.IsCharacterData() + token.Dimension()) return nullptr;

  if (const CharaVariableToken* chara = AsChara(token)) return MakeElementTerm(token, indices, InCharacter(*chara));
  return MakeElementTerm(token, indices, InCurrentArray(*AsArray(token)));
}

}  // namespace vokuna
