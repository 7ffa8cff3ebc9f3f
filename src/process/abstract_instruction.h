#pragma once

#include <cstdint>

#include "platform/types.h"

namespace vokuna {

class ArgumentBuilder;
class ExpressionMediator;
class InstructionLine;
class ProcessState;

// The run-time work of a line whose argument has been parsed.
using InstructionHandler = void (*)(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

// What the loader and an instruction tell each other while the target of one line is resolved.
struct JumpResolution {
  // The reachability depth of the line's function. A callee that has none yet gets one more.
  int currentDepth = 0;
  // Set when the line calls a function that is chosen at run time.
  bool useCallForm = false;
  // Not empty when the line calls a function that does not exist.
  Text FunctionNotFoundName;
};

// How the lines of one keyword are parsed, linked and run. An instruction serves every line of its keyword in every
// game, so it keeps no state.
class AbstractInstruction {
 public:
  AbstractInstruction(const AbstractInstruction&) = delete;
  AbstractInstruction& operator=(const AbstractInstruction&) = delete;
  virtual ~AbstractInstruction() = default;

  // The flag bits of FunctionIdentifier.
  uint32_t Flag() const { return flag_; }
  const ArgumentBuilder& ArgBuilder() const { return *builder_; }

  // Runs once for each line while loading, after the blocks are matched. May raise a script error.
  virtual void SetJumpTo(InstructionLine& /*line*/, JumpResolution& /*resolution*/) const {}

  virtual void DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const = 0;

  // A function that does to this one line what DoInstruction does, or null. The run loop asks when the line has been
  // parsed, keeps the answer in the line, and from then on calls it without any test of its own. So it suits only lines
  // that run whether or not output is skipped, never stop the console, begin no step of the game flow and never
  // exchange the execution state.
  virtual InstructionHandler Shortcut(InstructionLine& /*line*/) const { return nullptr; }

 protected:
  AbstractInstruction(const ArgumentBuilder& builder, uint32_t flag) : builder_(&builder), flag_(flag) {}

 private:
  const ArgumentBuilder* builder_;
  uint32_t flag_;
};

}  // namespace vokuna
