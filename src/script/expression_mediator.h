#pragma once

#include "platform/types.h"
#include "script/text_buffers.h"

namespace vokuna {

class FunctionIdentifier;
class Process;
class VariableEvaluator;
class VokunaConsole;

// The context of every evaluation: one per game, pointing at the parts of the game that a term can reach.
class ExpressionMediator {
 public:
  ExpressionMediator(vokuna::Process* process, VariableEvaluator* evaluator, VokunaConsole* console)
      : VEvaluator(evaluator), Process(process), Console(console) {}

  // Sets the mode of FORCEKANA, 0 to 3, and tells whether one other than 0 is set.
  void ForceKana(Int mode);
  bool ForceKana() const { return forces_kana_; }

  // Applies the mode of FORCEKANA to the text of a K print instruction. Strings::StrConv has no conversion between
  // the kana, so every mode leaves the text as it is.
  static Text ConvertStringType(Text text) { return text; }

  // Prints the text with the line end and the wait that the print instruction asks for.
  void OutputToConsole(TextView text, const FunctionIdentifier& instruction);

  // Doubles the backslashes that reading the text as a formatted string would otherwise swallow.
  static Text CheckEscape(TextView text);

  // The gauge of BAR and BARSTR.
  static Text CreateBar(Int value, Int max, Int length);

  VariableEvaluator* const VEvaluator;
  vokuna::Process* const Process;
  VokunaConsole* const Console;
  TextBuffers Buffers;

 private:
  bool forces_kana_ = false;
};

}  // namespace vokuna
