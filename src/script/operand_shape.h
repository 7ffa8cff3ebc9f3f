#pragma once

#include <optional>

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
class IntOperand {
 public:
  explicit IntOperand(const IOperandTerm& term)
      : cell_(ReadableCell(term)), moving_cell_(cell_ ? std::nullopt : MovingCell::Of(term)), term_(&term) {}

  Int operator()(ExpressionMediator& exm) const {
    if (cell_) return *cell_;
    // Without an array the term itself raises the error.
    if (const Int* cell = moving_cell_ ? moving_cell_->Peek() : nullptr) return *cell;
    return term_->GetIntValue(exm);
  }

 private:
  const Int* cell_;
  std::optional<MovingCell> moving_cell_;
  const IOperandTerm* term_;
};

}  // namespace vokuna
