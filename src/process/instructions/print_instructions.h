#pragma once

#include "platform/types.h"
#include "process/abstract_instruction.h"

namespace vokuna {

// One keyword of the PRINT family. The keyword spells out what its lines do, and so their argument kind and flags:
//
//   PRINT [SINGLE] [V | S | FORM | FORMS] [C | LC] [K] [D] [L | W]
class PRINT_Instruction final : public AbstractInstruction {
 public:
  explicit PRINT_Instruction(TextView name);

  void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const override;

 private:
  struct Spelling;
  explicit PRINT_Instruction(const Spelling& spelling);

  TextView Evaluate(ExpressionMediator& exm, const InstructionLine& line, Text& scratch) const;

  bool is_print_v_;
  bool is_forms_;
  bool is_c_;
  bool is_lc_;
};

// PRINTDATA [K] [D] [L | W] prints one entry of its block, chosen at random.
class PRINT_DATA_Instruction final : public AbstractInstruction {
 public:
  explicit PRINT_DATA_Instruction(TextView name);

  void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const override;
};

// STRDATA chooses an entry in the same way, and stores it.
void DoStrData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
