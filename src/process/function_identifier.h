#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/types.h"
#include "process/abstract_instruction.h"
#include "process/function_code.h"

namespace vokuna {

class FunctionMethod;

// One row of the instruction table: a statement keyword and the instruction behind it. The table is built on first
// use, never changes and serves every game.
class FunctionIdentifier {
 public:
  enum Flag : uint32_t {
    FLOW_CONTROL = 0x1,
    EXTENDED = 0x2,       // Not part of the Pelvanor dialect.
    METHOD_SAFE = 0x4,    // Allowed inside an expression function.
    DEBUG_FUNC = 0x8,     // Passed over outside debug mode.
    PARTIAL = 0x10,       // Part of a block.
    FORCE_SETARG = 0x20,  // The argument is always parsed while loading.
    IS_JUMP = 0x40,
    IS_TRY = 0x80,  // A missing target is no error.
    PRINT_NEWLINE = 0x100,
    PRINT_WAITINPUT = 0x200,
    PRINT_SINGLE = 0x400,
    ISPRINTDFUNC = 0x800,   // Ignores the colour of SETCOLOR.
    ISPRINTKFUNC = 0x1000,  // Follows FORCEKANA.
    IS_PRINT = 0x2000,      // Passed over while output is skipped.
    IS_INPUT = 0x4000,      // An error while the script itself skips output.
    IS_TRYC = 0x8000,       // Paired with CATCH.
    IS_PRINTDATA = 0x10000,
  };

  using Dictionary = std::unordered_map<TextView, const FunctionIdentifier*>;

  // Every instruction keyword, and every built-in function that is none, by its upper-case name.
  static const Dictionary& GetInstructionNameDic();
  // The row of assignment lines, which is not in the dictionary.
  static const FunctionIdentifier& SETFunction();
  // The keyword that a code is named after.
  static TextView Keyword(FunctionCode code);
  // The keyword that closes the block which `code` opens; empty when it opens none.
  static TextView getMatchFunction(FunctionCode code);
  // The opener of the loop that `code` closes; None when it closes none.
  static FunctionCode getParentFunc(FunctionCode code);
  // Raises a script error, naming the instruction and the argument, unless the value lies from 0 to 2^31 - 1.
  static int32_t toUInt32inArg(Int value, TextView function_name, int argument_number);

  FunctionIdentifier(TextView name, FunctionCode code, std::shared_ptr<const AbstractInstruction> instruction,
                     const FunctionMethod* method = nullptr)
      : name_(name), code_(code), flag_(instruction->Flag()), instruction_(std::move(instruction)), method_(method) {}

  const Text& Name() const { return name_; }
  FunctionCode Code() const { return code_; }
  uint32_t Flags() const { return flag_; }
  const AbstractInstruction& Instruction() const { return *instruction_; }
  const ArgumentBuilder& ArgBuilder() const { return instruction_->ArgBuilder(); }
  // The built-in function that the row stands for, or null.
  const FunctionMethod* Method() const { return method_; }

  bool IsMethod() const { return method_ != nullptr; }
  bool IsFlowContorol() const { return Has(FLOW_CONTROL); }
  bool IsExtended() const { return Has(EXTENDED); }
  bool IsMethodSafe() const { return Has(METHOD_SAFE); }
  bool IsDebug() const { return Has(DEBUG_FUNC); }
  bool IsPartial() const { return Has(PARTIAL); }
  bool IsForceSetArg() const { return Has(FORCE_SETARG); }
  bool IsJump() const { return Has(IS_JUMP); }
  bool IsTry() const { return Has(IS_TRY); }
  bool IsNewLine() const { return Has(PRINT_NEWLINE); }
  bool IsWaitInput() const { return Has(PRINT_WAITINPUT); }
  bool IsPrintSingle() const { return Has(PRINT_SINGLE); }
  bool IsPrintDFunction() const { return Has(ISPRINTDFUNC); }
  bool IsPrintKFunction() const { return Has(ISPRINTKFUNC); }
  bool IsPrint() const { return Has(IS_PRINT); }
  bool IsInput() const { return Has(IS_INPUT); }
  bool IsPrintData() const { return Has(IS_PRINTDATA); }
  // Whether the lines of this instruction are CountingLines, or DataBlockLines.
  bool IsCountingLoop() const { return code_ == FunctionCode::FOR || code_ == FunctionCode::REPEAT; }
  bool IsDataBlock() const { return IsPrintData() || code_ == FunctionCode::STRDATA; }

 private:
  bool Has(Flag flag) const { return (flag_ & flag) != 0; }

  Text name_;
  FunctionCode code_;
  uint32_t flag_;
  std::shared_ptr<const AbstractInstruction> instruction_;
  const FunctionMethod* method_;
};

}  // namespace vokuna
