#pragma once

#include "process/abstract_instruction.h"
#include "process/arguments/argument.h"
#include "process/arguments/argument_builder.h"
#include "script/operator_code.h"

namespace vokuna {

// Every assignment line. The value is evaluated before the indices of the variable; a compound assignment reads the
// variable first, so unless it adds a constant it evaluates the indices twice.
class SET_Instruction final : public AbstractInstruction {
 public:
  SET_Instruction();

  // These complete a record with the fastest code for its shape. `operand` is the right side of the compound form.
  static ArgumentPtr Specialize(SpSetArgument record);
  static ArgumentPtr Specialize(SpSetArrayArgument record);
  static ArgumentPtr SpecializeCompound(SpSetArgument record, OperatorCode op, const TermPtr& operand);

  void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const override;
  InstructionHandler Shortcut(InstructionLine& line) const override;
};

}  // namespace vokuna
