#pragma once

namespace vokuna {

class ExpressionMediator;
class LabelDictionary;
class Process;

// Parses the words after the name of each new function into its arguments, their defaults and the lengths of ARG and
// ARGS, and then sorts the labels, which needs those lengths. A declaration that fails marks its label as an error.
void setLabelsArg(LabelDictionary& labels, ExpressionMediator& exm, Process& process);

}  // namespace vokuna
