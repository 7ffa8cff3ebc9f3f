#pragma once

namespace vokuna {

class ExpressionMediator;
class FunctionLabelLine;
class Process;

// Parses the words after a function's name into its arguments, their defaults and the lengths of ARG and ARGS, unless
// that was done before. A declaration that fails marks the label as an error line.
void ParseFunctionDeclaration(FunctionLabelLine& label, ExpressionMediator& exm, Process& process);

}  // namespace vokuna
