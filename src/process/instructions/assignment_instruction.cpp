#include "process/instructions/assignment_instruction.h"

#include <span>
#include <utility>
#include <vector>

#include "app/limits.h"
#include "platform/arithmetic.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/instructions/line_argument.h"
#include "script/integer_operators.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// A record that holds the code of its line, as a function object which the line's handler inlines. That code points at
// terms without owning them, so the record also keeps the one that no other field does.
template <typename Action>
struct ShapedSetArgument final : SpSetArgument {
  ShapedSetArgument(SpSetArgument record, Action action, TermPtr operand)
      : SpSetArgument(std::move(record)), action_(action), operand_(std::move(operand)) {
    Run = [](ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
      ArgumentOf<ShapedSetArgument>(line).action_(exm);
    };
  }

 private:
  Action action_;
  TermPtr operand_;
};

template <typename Action>
ArgumentPtr Shaped(SpSetArgument& record, Action action, TermPtr operand = nullptr) {
  return std::make_unique<ShapedSetArgument<Action>>(std::move(record), action, std::move(operand));
}

// Calls `visit` with the variable's cell, fixed or moving, and gives its record. Null if the variable is no plain one.
template <typename Visitor>
ArgumentPtr VisitCell(const VariableTerm& variable, Visitor visit) {
  if (Int* cell = variable.FixedCell()) return visit(cell);
  if (const auto cell = MovingCell::Of(variable)) return visit(*cell);
  return nullptr;
}

ArgumentPtr AddConstant(SpSetArgument& record) {
  const VariableTerm* variable = record.VariableDest.get();
  const Int amount = record.ConstInt;
  const auto to_cell = [&](auto cell) {
    return Shaped(record, [=](ExpressionMediator&) { *cell = WrappingAdd(*cell, amount); });
  };
  if (ArgumentPtr shaped = VisitCell(*variable, to_cell)) return shaped;
  return Shaped(record, [=](ExpressionMediator& exm) { variable->PlusValue(amount, exm); });
}

ArgumentPtr StoreInteger(SpSetArgument& record) {
  const VariableTerm* variable = record.VariableDest.get();
  return VisitOperand(*record.Term, [&](auto value) {
    // C++ evaluates the right side of an assignment first, so a moving cell is looked for last.
    const auto in_cell = [&](auto cell) {
      return Shaped(record, [=](ExpressionMediator& exm) { *cell = value(exm); });
    };
    if (ArgumentPtr shaped = VisitCell(*variable, in_cell)) return shaped;
    return Shaped(record, [=](ExpressionMediator& exm) { variable->SetValue(value(exm), exm); });
  });
}

// The variable builds the text in a buffer that it then exchanges for its own.
ArgumentPtr StoreText(SpSetArgument& record) {
  const VariableTerm* variable = record.VariableDest.get();
  const IOperandTerm* value = record.Term.get();
  return Shaped(record, [=](ExpressionMediator& exm) { variable->SetValue(*value, exm); });
}

// A compound assignment to an integer, by an operator that takes its operands from the left.
template <OperatorCode kOp>
ArgumentPtr Update(SpSetArgument& record, const TermPtr& operand) {
  const VariableTerm* variable = record.VariableDest.get();
  const auto of_cell = [&](auto cell) {
    return VisitOperand(*operand, [&](auto value) {
      const auto update = [=](ExpressionMediator& exm) {
        *cell = ApplyOperator(kOp, ConstantOperand{*cell}, value, exm);
      };
      return Shaped(record, update, operand);
    });
  };
  if (ArgumentPtr shaped = VisitCell(*variable, of_cell)) return shaped;

  const IntOperand value(*operand);
  if (!variable->Identifier().IsCalc() && variable->HasPlainIndices() && operand->IsInert()) {
    const auto find_once = [=](ExpressionMediator& exm) {
      Int& cell = variable->IntCell(exm);
      cell = ApplyOperator(kOp, ConstantOperand{cell}, value, exm);
    };
    return Shaped(record, find_once, operand);
  }
  const auto find_twice = [=](ExpressionMediator& exm) {
    variable->SetValue(ApplyOperator(kOp, AnyOperand{variable}, value, exm), exm);
  };
  return Shaped(record, find_twice, operand);
}

// Null for an operator that is not among `kOps`.
template <OperatorCode... kOps>
ArgumentPtr UpdateByOneOf(OperatorCode op, SpSetArgument& record, const TermPtr& operand) {
  ArgumentPtr shaped;
  ((op == kOps ? void(shaped = Update<kOps>(record, operand)) : void()), ...);
  return shaped;
}

// Where nothing can change the variable meanwhile, "+=" appends to it in place, so building a text is not quadratic.
bool CanAppendInPlace(const VariableTerm& variable, const IOperandTerm& operand) {
  const VariableToken& token = variable.Identifier();
  if (token.IsCalc() || token.IsCharacterData() || variable.LacksIndices()) return false;
  return variable.isAllConst() && operand.IsInert();
}

ArgumentPtr AppendInPlace(SpSetArgument& record, const TermPtr& operand) {
  const StorageToken* storage = AsStorage(record.VariableDest->Identifier());
  const Indices indices = record.VariableDest->ConstantIndices();
  const IOperandTerm* value = operand.get();
  const auto append = [=](ExpressionMediator& exm) {
    Text& text = storage->Element<Text>(indices);
    Text scratch;
    const TextView tail = value->ViewStrValue(exm, scratch);
    CheckStringLength(text.size() + tail.size());
    ClaimAppend(text, tail.size());
    text += tail;
  };
  return Shaped(record, append, operand);
}

// All values are evaluated before any is stored, and into storage of this run: one of them may run the same line.
template <typename T, std::vector<T> SpSetArrayArgument::*kConstants,
          T (IOperandTerm::*kEvaluate)(ExpressionMediator&) const>
void StoreList(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& record = ArgumentOf<SpSetArrayArgument>(line);
  std::vector<T> values;
  if (!record.IsConst) {
    values.reserve(record.TermList.size());
    for (const TermPtr& term : record.TermList) values.push_back(((*term).*kEvaluate)(exm));
  }
  record.VariableDest->SetValue(std::span<const T>(record.IsConst ? record.*kConstants : values), exm);
}

}  // namespace

SET_Instruction::SET_Instruction()
    : AbstractInstruction(ArgumentParser::GetArgumentBuilder(FunctionArgType::SP_SET),
                          FunctionIdentifier::METHOD_SAFE) {}

ArgumentPtr SET_Instruction::Specialize(SpSetArgument record) {
  if (record.AddConst) return AddConstant(record);
  return record.VariableDest->IsString() ? StoreText(record) : StoreInteger(record);
}

ArgumentPtr SET_Instruction::Specialize(SpSetArrayArgument record) {
  record.Run = record.VariableDest->IsString()
                   ? StoreList<Text, &SpSetArrayArgument::ConstStrList, &IOperandTerm::GetStrValue>
                   : StoreList<Int, &SpSetArrayArgument::ConstIntList, &IOperandTerm::GetIntValue>;
  return std::make_unique<SpSetArrayArgument>(std::move(record));
}

ArgumentPtr SET_Instruction::SpecializeCompound(SpSetArgument record, OperatorCode op, const TermPtr& operand) {
  if (record.VariableDest->IsInteger()) {
    using enum OperatorCode;
    ArgumentPtr shaped =
        UpdateByOneOf<Plus, Minus, Mult, BitAnd, BitOr, BitXor, LeftShift, RightShift>(op, record, operand);
    if (shaped) return shaped;
  } else if (op == OperatorCode::Plus && CanAppendInPlace(*record.VariableDest, *operand)) {
    return AppendInPlace(record, operand);
  }
  return Specialize(std::move(record));
}

void SET_Instruction::DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const {
  Shortcut(line)(exm, line, state);
}

InstructionHandler SET_Instruction::Shortcut(InstructionLine& line) const {
  return ArgumentOf<AssignmentArgument>(line).Run;
}

}  // namespace vokuna
