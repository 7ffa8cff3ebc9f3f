/*
 * Tests one ARRAYCOPY operand by itself and words the reason if it does not fit; comparing the two
 * operands is left to the caller.
 */
#include "process/arguments/array_copy_check.h"

#include "platform/text.h"
#include "variables/variable_token.h"

namespace vokuna {

TextView ArrayCopyHeading(ArrayCopyOperand operand) {
  return operand == ArrayCopyOperand::Source ? u"ARRAYCOPY命令の第１引数" : u"ARRAYCOPY命令の第２引数";
}

std::optional<Text> CheckArrayCopyOperand(const VariableToken& variable, TextView name, ArrayCopyOperand operand) {
  const auto problem = [&](TextView reason) { return Concat(ArrayCopyHeading(operand), u'"', name, u'"', reason); };
  if (variable.Dimension() == 0) return problem(u"は配列変数ではありません");
  if (variable.IsCharacterData()) return problem(u"はキャラクタ変数です（対応していません）");
  // Only the destination is written, so a constant array can still be the source.
  if (operand == ArrayCopyOperand::Destination && variable.IsConst()) return problem(u"は値を変更できない変数です");
  return std::nullopt;
}

}  // namespace vokuna
