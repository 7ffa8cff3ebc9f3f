#pragma once

#include <optional>

#include "platform/arithmetic.h"
#include "script/term.h"
#include "variables/moving_cell.h"

namespace vokuna {

// Most integer operands are a constant or a plain variable. A node that is a template over these shapes reads
// such an operand in place and saves its virtual call. A shape does not own its term: the node must keep that alive.

struct ConstantOperand {
  Int value;
  Int operator()(ExpressionMediator&) const { return value; }
};

// `Cell` is a pointer or a MovingCell.
template <typename Cell>
struct CellOperand {
  Cell cell;
  Int operator()(ExpressionMediator&) const { return *cell; }
};

struct AnyOperand {
  const IOperandTerm* term;
  Int operator()(ExpressionMediator& exm) const { return term->GetIntValue(exm); }
};

// Calls `visit` with the cheapest shape that reads the integer term, and returns its result.
template <typename Visitor>
auto VisitOperand(const IOperandTerm& term, Visitor&& visit) {
  if (const SingleTerm* constant = term.AsConstant()) return visit(ConstantOperand{constant->Int()});
  if (const Int* cell = term.FixedCell()) return visit(CellOperand<const Int*>{cell});
  if (const auto cell = MovingCell::Of(term)) return visit(CellOperand<MovingCell>{*cell});
  return visit(AnyOperand{&term});
}

// Where the value of a constant or of a plain variable can be read; null for any other term.
inline const Int* ReadableCell(const IOperandTerm& term) {
  const SingleTerm* constant = term.AsConstant();
  return constant ? &constant->Int() : term.FixedCell();
}

// The choice of shape made at each read, for a place that has too many operands to be a template over all of them. A
// well-predicted branch is still cheaper than a call.
//
// With `kOffsets`, a variable plus or minus a constant, as in the argument of a call that recurses or in an index, is
// read in place too, for one addition more at every read.
template <bool kOffsets>
class BasicIntOperand {
 public:
  explicit BasicIntOperand(const IOperandTerm& term) : term_(&term) {
    const IOperandTerm* base = kOffsets ? term.AsOffset(offset_) : nullptr;
    if (!base || !Read(*base)) {
      offset_ = 0;
      Read(term);
    }
  }

  [[gnu::always_inline]] Int operator()(ExpressionMediator& exm) const {
    if (cell_) return Offset(*cell_);
    // Without an array the term itself raises the error.
    if (const Int* cell = moving_->Data<Int>()) return Offset(*cell);
    return term_->GetIntValue(exm);
  }

 private:
  Int Offset(Int value) const {
    if constexpr (kOffsets) {
      return WrappingAdd(value, offset_);
    } else {
      return value;
    }
  }

  // Whether the term's value can be read in place.
  bool Read(const IOperandTerm& term) {
    cell_ = ReadableCell(term);
    if (cell_) return true;
    const std::optional<MovingCell> moving = MovingCell::Of(term);
    if (moving) moving_ = &moving->Place();
    return moving.has_value();
  }

  // The view of nothing, which a term that moves no cell reads.
  static inline const ArrayRef kNoCells;

  const Int* cell_ = nullptr;
  const ArrayRef* moving_ = &kNoCells;  // the view of a DYNAMIC or REF integer's array
  Int offset_ = 0;
  const IOperandTerm* term_;
};

using IntOperand = BasicIntOperand<true>;
// The subject of a condition, to which a constant is seldom added.
using PlainIntOperand = BasicIntOperand<false>;

}  // namespace vokuna
