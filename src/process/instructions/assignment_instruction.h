#pragma once

#include "loader/logical_line.h"
#include "process/abstract_instruction.h"
#include "process/arguments/argument.h"

namespace vokuna {

// Every assignment line. It is inline so that the run loop reaches the record's own code in one dispatch.
inline void DoSet(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  static_cast<const AssignmentArgument&>(*line.Argument).Assign(exm);
}

}  // namespace vokuna
