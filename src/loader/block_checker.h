#pragma once

#include <vector>

#include "process/function_code.h"

namespace vokuna {

class InstructionLine;
class LogicalLine;

// Pairs the openers of a function's blocks with their branches and closers, and links those lines to each other. What
// does not fit becomes an error line, and the check goes on.
class BlockChecker {
 public:
  // Takes the lines of one function in order. The arguments of SELECTCASE, CASE and FUNC lines are parsed by then.
  void Visit(LogicalLine& line);
  // Rejects the blocks that are still open.
  void EndFunction();

 private:
  struct OpenBlock {
    InstructionLine* opener;
    InstructionLine* last_branch;  // The opener itself until a branch is added.
  };

  using Test = bool (*)(const InstructionLine&);

  void Open(InstructionLine& line);
  InstructionLine& Pop();
  // The innermost open block's opener if it is of that kind, else null.
  InstructionLine* TopIf(FunctionCode code) const;
  InstructionLine* TopIf(Test test) const;
  bool IsOpen(FunctionCode code) const;
  void AddBranch(InstructionLine& line);

  bool Admits(InstructionLine& line);
  void Match(InstructionLine& line);
  void CheckGotoLabel(LogicalLine& label);

  void AddElse(InstructionLine& line);
  void CloseIf(InstructionLine& line);
  void AddCase(InstructionLine& line);
  void CloseSelect(InstructionLine& line);
  void UnwindToSelect(InstructionLine& line);

  void OpenRepeat(InstructionLine& line);
  void OpenFor(InstructionLine& line);
  void CloseLoop(InstructionLine& line);
  void LinkToLoop(InstructionLine& line);

  void OpenCatch(InstructionLine& line);
  void CloseCatch(InstructionLine& line);
  void AddFunc(InstructionLine& line);
  void CloseCallList(InstructionLine& line);

  void OpenData(InstructionLine& line);
  void OpenDataList(InstructionLine& line);
  void AddData(InstructionLine& line);
  void CloseDataList(InstructionLine& line);
  void CloseData(InstructionLine& line);

  void OpenNoSkip(InstructionLine& line);
  void CloseNoSkip(InstructionLine& line);

  std::vector<OpenBlock> blocks_;
  std::vector<InstructionLine*> data_group_;  // The lines of the open DATALIST.
};

}  // namespace vokuna
