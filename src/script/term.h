#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/counted_ptr.h"
#include "platform/types.h"

namespace vokuna {

class Condition;
class ExpressionMediator;
class IOperandTerm;
class SingleTerm;
class VariableTerm;

// No term is Void: it stands for "no result", as of an ordinary script function.
enum class OperandType : uint8_t { Void, Integer, String };

using TermPtr = CountedPtr<IOperandTerm>;

// The arguments of a call or an instruction. A null entry is an omitted argument.
using TermList = std::vector<TermPtr>;

// A node of an expression tree. Terms are shared between trees and always live in a TermPtr. Asked for a value of the
// type that it does not have, a term gives 0 or the empty text.
class IOperandTerm : public Counted {
 public:
  // The classes of term that callers need to tell apart, so that nobody casts dynamically.
  enum class Kind : uint8_t { Other, Constant, Null, Variable };

  virtual Int GetIntValue(ExpressionMediator& exm) const;
  virtual Text GetStrValue(ExpressionMediator& exm) const;

  // Adds the string value to `out`, which must not be a text that the evaluation can read or write.
  virtual void AppendStrValue(ExpressionMediator& exm, Text& out) const;

  // The string value without a copy where the term can point at it, and built in `scratch` otherwise. The view is
  // valid until the next evaluation of a term that may have side effects.
  virtual TextView ViewStrValue(ExpressionMediator& exm, Text& scratch) const;

  // The present value as a constant term.
  CountedPtr<SingleTerm> GetValue(ExpressionMediator& exm) const;

  // Folds the constant parts of the tree. The result, which takes the place of this term, is the term itself, a
  // constant, or a faster term of the same type and meaning. The term itself stays usable.
  virtual TermPtr Restructure(ExpressionMediator& exm);

  // Where the value lives, if this is an integer variable whose address never changes during the game; else null.
  virtual Int* FixedCell() const;

  // The cheapest test of whether this integer term is not 0.
  virtual Condition AsCondition() const;

  // If this integer term adds a constant to another term or subtracts one from it, that term, with the constant to add
  // in `offset`; else null.
  virtual const IOperandTerm* AsOffset(Int& offset) const;

  // True only if evaluating the term is sure to change no variable, so that a view taken earlier stays valid.
  virtual bool IsInert() const { return kind_ == Kind::Constant; }

  OperandType GetOperandType() const { return type_; }
  bool IsInteger() const { return type_ == OperandType::Integer; }
  bool IsString() const { return type_ == OperandType::String; }
  bool IsNullTerm() const { return kind_ == Kind::Null; }

  // These give null for a term of another class.
  const SingleTerm* AsConstant() const;
  const VariableTerm* AsVariable() const;
  VariableTerm* AsVariable();

 protected:
  explicit IOperandTerm(OperandType type, Kind kind = Kind::Other) : type_(type), kind_(kind) {}

 private:
  const OperandType type_;
  const Kind kind_;
};

// A constant. It never changes, so one object may stand in any number of trees.
class SingleTerm final : public IOperandTerm {
 public:
  explicit SingleTerm(vokuna::Int value) : IOperandTerm(OperandType::Integer, Kind::Constant), int_(value) {}
  explicit SingleTerm(Text value) : IOperandTerm(OperandType::String, Kind::Constant), str_(std::move(value)) {}

  const vokuna::Int& Int() const { return int_; }
  const Text& Str() const { return str_; }
  Text ToString() const;

  vokuna::Int GetIntValue(ExpressionMediator&) const override { return int_; }
  Text GetStrValue(ExpressionMediator&) const override { return str_; }
  void AppendStrValue(ExpressionMediator&, Text& out) const override { out += str_; }
  TextView ViewStrValue(ExpressionMediator&, Text&) const override { return str_; }

 private:
  const vokuna::Int int_ = 0;
  const Text str_;
};

// Something absent that still has a type: the default that a parameter was declared without, or the call of an unknown
// function in analysis mode. An omitted argument is not a NullTerm but a null entry.
class NullTerm final : public IOperandTerm {
 public:
  explicit NullTerm(OperandType type) : IOperandTerm(type, Kind::Null) {}
};

// The base of the string terms that put their value together piece by piece. A tree of them fills a single buffer.
class TextBuilderTerm : public IOperandTerm {
 public:
  void AppendStrValue(ExpressionMediator& exm, Text& out) const override = 0;
  Text GetStrValue(ExpressionMediator& exm) const final;
  TextView ViewStrValue(ExpressionMediator& exm, Text& scratch) const final;

 protected:
  TextBuilderTerm() : IOperandTerm(OperandType::String) {}
};

inline const SingleTerm* IOperandTerm::AsConstant() const {
  return kind_ == Kind::Constant ? static_cast<const SingleTerm*>(this) : nullptr;
}

CountedPtr<SingleTerm> MakeConstant(Int value);
CountedPtr<SingleTerm> MakeConstant(Text value);

// Replaces each term that is present by its folded form, and tells whether all of those are now constants.
bool RestructureAll(std::span<TermPtr> terms, ExpressionMediator& exm);

// Whether every term that is present IsInert.
inline bool AreInert(std::span<const TermPtr> terms) {
  for (const TermPtr& term : terms) {
    if (term && !term->IsInert()) return false;
  }
  return true;
}

}  // namespace vokuna
