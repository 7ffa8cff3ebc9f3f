#pragma once

#include <vector>

#include "app/name_counts.h"
#include "platform/text_map.h"
#include "platform/types.h"

namespace vokuna {

class FunctionLabelLine;
class InstructionLine;
class LabelDictionary;
class Process;
class VokunaConsole;

// The checks of a whole program, once its labels are sorted. It visits the functions in order of their distance from
// the system, parses the arguments that cannot wait, matches blocks, resolves jumps and calls, and reports on what is
// never called or never defined.
class ScriptChecker {
 public:
  ScriptChecker(const LabelDictionary& labels, VokunaConsole& console, Process& process)
      : labels_(labels), console_(console), process_(process) {}

  // Called once. The line count is for the statistics.
  void checkScript(int line_count);

 private:
  using Functions = std::vector<FunctionLabelLine*>;

  int CheckReachedFunctions(const Functions& functions);
  void CheckUnreachedFunctions(const Functions& functions);
  void ReportUncalled(FunctionLabelLine& function);

  void checkFunctionWithCatch(FunctionLabelLine& function);
  void setArgument(FunctionLabelLine& function);
  void nestCheck(FunctionLabelLine& function);
  void setJumpTo(FunctionLabelLine& function);
  template <typename Visitor>
  void ForEachLine(FunctionLabelLine& function, Visitor visit);
  void ResolveTarget(InstructionLine& line, int depth);
  void printFunctionNotFoundWarning(InstructionLine& line, const Text& name);

  void PrintUndefinedFunctions();
  void PrintUnshownCounts();
  void PrintOverriddenFunctions();

  const LabelDictionary& labels_;
  VokunaConsole& console_;
  Process& process_;

  Functions callees_;  // Of the functions checked so far at the present depth.
  bool has_computed_call_ = false;

  // The files that have had their one warning, and the warnings that were only counted.
  TextSet files_warned_of_uncalled_;
  TextSet files_warned_of_undefined_;
  int unshown_uncalled_ = 0;
  int unshown_undefined_ = 0;

  // Analysis mode counts the calls of each undefined function instead of warning of them.
  NameCounts undefined_calls_;
};

}  // namespace vokuna
