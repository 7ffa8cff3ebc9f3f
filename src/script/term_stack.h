#pragma once

#include <array>

#include "script/operator_code.h"
#include "script/term.h"

namespace vokuna {

// Builds the tree of one expression from its operands and operators, fed in written order. Operators of equal
// priority group from the left. Throws CodeVE as soon as the sequence cannot be an expression.
class TermStack {
 public:
  void Add(TermPtr operand);
  void Add(OperatorCode op);

  // The finished tree; null when nothing was added.
  TermPtr ReduceAll();

 private:
  // A binary operator, or a half of the conditional one, that waits for its right side.
  struct Waiting {
    TermPtr left;
    OperatorCode op = OperatorCode::Null;
  };

  // The priorities of the waiting operators rise strictly, and there are nine priorities.
  static constexpr size_t kMaxWaiting = 9;

  void AddPostfix(OperatorCode op);
  void AddInfix(OperatorCode op);
  void ApplyPrefix();
  void ApplyLastWaiting();

  std::array<Waiting, kMaxWaiting> waiting_;
  size_t waiting_count_ = 0;

  // The operand last read with what has been applied to it; null while one is expected.
  TermPtr operand_;
  // The prefix operator that has not been applied yet.
  OperatorCode prefix_ = OperatorCode::Null;
  bool has_before_ = false;
  bool has_after_ = false;
};

}  // namespace vokuna
