#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/script_position.h"
#include "platform/types.h"
#include "process/abstract_instruction.h"
#include "process/function_code.h"
#include "script/operator_code.h"
#include "script/term.h"
#include "variables/frame_slots.h"
#include "variables/moving_cell.h"

namespace vokuna {

class FunctionIdentifier;
class FunctionLabelLine;
class GotoLabelLine;
class InstructionLine;
class StringStream;
class UserDefinedVariableToken;
class VariableTerm;
class WordCollection;
struct Argument;
struct UserDefinedVariableData;

// Where a line was written: a ScriptPosition that owns nothing.
struct LineSource {
  LineSource(const Text& filename, int line_no, TextView text)
      : Filename(&filename), Characters(text.data()), Length(static_cast<int>(text.size())), LineNo(line_no) {}

  TextView RowLine() const { return {Characters, static_cast<size_t>(Length)}; }
  ScriptPosition Position() const { return {*Filename, LineNo, Text(RowLine())}; }
  // Collects a warning here. Unlike a warning at a line, it marks nothing.
  void Warn(TextView message, int level = 1) const;

  const Text* Filename;
  const Char* Characters;
  int Length;
  int LineNo;
};

// A label whose name was refused is a FunctionLabel that is marked as an error.
enum class LineKind : uint8_t { Instruction, GotoLabel, Invalid, FunctionLabel, Null };

// One loaded line of a script. The lines of a file form a chain between two NullLines.
//
// What the run loop reads on every step stands at the end of this class and at the start of InstructionLine, so that
// it is adjacent in memory.
class LogicalLine {
 public:
  LogicalLine(const LogicalLine&) = delete;
  LogicalLine& operator=(const LogicalLine&) = delete;

  LineKind Kind() const { return kind_; }
  // A function's body runs up to the next function label or the end of its file.
  bool EndsFunction() const { return kind_ == LineKind::FunctionLabel || kind_ == LineKind::Null; }

  // These give null for a line of another kind.
  InstructionLine* AsInstruction();
  const InstructionLine* AsInstruction() const;
  FunctionLabelLine* AsFunctionLabel();
  GotoLabelLine* AsGotoLabel();

  // Position copies the source text; prefer the single parts where one is enough.
  ScriptPosition Position() const { return source_.Position(); }
  const Text& Filename() const { return *source_.Filename; }
  int LineNo() const { return source_.LineNo; }
  TextView RowLine() const { return source_.RowLine(); }
  // File name, line number and source text, with a colon between each two.
  Text ToString() const;

  // An error line raises its message when it is reached. A later mark replaces the message.
  bool IsError() const { return is_error_; }
  TextView ErrMes() const { return error_message_ ? TextView(*error_message_) : TextView(); }
  void MarkError(TextView message);

 protected:
  LogicalLine(LineKind kind, const LineSource& source) : source_(source), kind_(kind) {}
  ~LogicalLine() = default;

 private:
  LineSource source_;
  std::unique_ptr<Text> error_message_;

 public:
  // Null above the first label of a file. A function label is its own parent.
  FunctionLabelLine* ParentLabelLine = nullptr;
  // Null only in the NullLine that ends a file.
  LogicalLine* NextLine = nullptr;
  // Chosen by the run loop for a line that it can run without any test. Marking the line as an error clears it.
  InstructionHandler Shortcut = nullptr;

 private:
  LineKind kind_;
  bool is_error_ = false;
};

// The sentinel at either end of a file.
class NullLine final : public LogicalLine {
 public:
  explicit NullLine(const LineSource& source) : LogicalLine(LineKind::Null, source) {}
};

// A line that could not be parsed.
class InvalidLine final : public LogicalLine {
 public:
  InvalidLine(const LineSource& source, TextView message) : LogicalLine(LineKind::Invalid, source) {
    MarkError(message);
  }
};

// A "$" label.
class GotoLabelLine final : public LogicalLine {
 public:
  GotoLabelLine(const LineSource& source, Text name)
      : LogicalLine(LineKind::GotoLabel, source), name_(std::move(name)) {}

  const Text& LabelName() const { return name_; }

 private:
  Text name_;
};

// The branches of one block in source order: a view of the lines that NextBranch links.
class BranchList {
 public:
  struct Iterator {
    InstructionLine* line;

    InstructionLine* operator*() const { return line; }
    Iterator& operator++();
    bool operator==(const Iterator&) const = default;
  };

  explicit BranchList(InstructionLine* first) : first_(first) {}

  Iterator begin() const { return {first_}; }
  Iterator end() const { return {nullptr}; }
  bool empty() const { return first_ == nullptr; }

 private:
  InstructionLine* first_;
};

// An instruction or an assignment. Its argument stays text until the argument parser is asked for it.
class InstructionLine : public LogicalLine {
 public:
  // `argument_start` is the offset in the source text after the keyword's separator or after the assignment operator.
  InstructionLine(const LineSource& source, const FunctionIdentifier& function, int argument_start,
                  OperatorCode assign_operator = OperatorCode{});
  ~InstructionLine();

  const FunctionIdentifier& Function() const { return *function_; }
  vokuna::FunctionCode FunctionCode() const { return code_; }
  OperatorCode AssignOperator() const { return assign_operator_; }

  // The source text with the cursor on the argument. It stays there, so that a parse that was cut short, as by a
  // refused allocation, can be made again when the line next runs.
  StringStream ArgumentPrimitive() const;
  // The words of an assignment's target, with the cursor on the first. They are lexed anew, because few of a game's
  // assignments ever run and words take far more memory than text.
  WordCollection PopAssignmentDestStr() const;

  // For IF, the line itself and then each ELSEIF and ELSE; for SELECTCASE, each CASE and CASEELSE.
  BranchList IfCaseList() { return BranchList(code_ == vokuna::FunctionCode::IF ? this : NextBranch); }
  // For TRYCALLLIST, TRYJUMPLIST and TRYGOTOLIST, each FUNC.
  BranchList callList() const { return BranchList(NextBranch); }
  // For a TRYC line its CATCH, and for that its ENDCATCH. Null for the other calls and jumps.
  LogicalLine* JumpToEndCatch() const { return NextBranch; }

 private:
  vokuna::FunctionCode code_;
  const FunctionIdentifier* function_;

 public:
  // Null until the argument is parsed.
  std::unique_ptr<vokuna::Argument> Argument;

  // The block's partner or the constant target of a jump. Null where the block check found no partner.
  LogicalLine* JumpTo = nullptr;
  InstructionLine* NextBranch = nullptr;

 private:
  int argument_start_;
  OperatorCode assign_operator_;
};

// A REPEAT or FOR line. What only a few lines need is kept out of InstructionLine, which most of a game is made of.
class CountingLine final : public InstructionLine {
 public:
  using InstructionLine::InstructionLine;

  // The state of the running loop. The counter belongs to the line's argument; null until the loop has run.
  const VariableTerm* LoopCounter = nullptr;
  Int* LoopCell = nullptr;  // The counter's own cell, when it has a fixed one.
  std::optional<MovingCell> LoopMovingCell;
  Int LoopEnd = 0;
  Int LoopStep = 0;
};

// A line of the PRINTDATA family, or STRDATA.
class DataBlockLine final : public InstructionLine {
 public:
  // One entry for each DATA or DATAFORM line, or for each DATALIST group of them.
  using DataList = std::vector<std::vector<InstructionLine*>>;

  using InstructionLine::InstructionLine;

  DataList dataList;
};

// An "@" label: the head of a function, with its attributes, its arguments and its private variables.
class FunctionLabelLine : public LogicalLine {
 public:
  FunctionLabelLine(const LineSource& source, Text name);
  ~FunctionLabelLine();

  const Text& LabelName() const { return name_; }

  // The words of the line, lexed anew, with the cursor on the argument declaration. A second call gives nothing.
  std::optional<WordCollection> PopRowArgs();

  // Orders the definitions of one name by file, then line, then load number.
  std::strong_ordering CompareTo(const FunctionLabelLine& other) const;

  // Returns false, and changes nothing, when the function already has a variable of that name.
  bool AddPrivateVariable(const UserDefinedVariableData& data);
  UserDefinedVariableToken* GetPrivateVariable(TextView name) const;

  // In gives every private variable that is not static a fresh instance, or enters none of them when it fails; Out
  // returns to the caller's. In gives the new frame of the single integers, or null when there are none.
  bool hasPrivDynamicVar() const { return has_dynamic_variables_; }
  [[gnu::always_inline]] Int* In() const {
    Int* const frame = single_integers_.empty() ? nullptr : single_integers_.Enter();
    if (has_other_dynamic_variables_) [[unlikely]] {
      EnterOthers();
    }
    return frame;
  }
  // The index in that frame of the variable whose view of its array is `place`, or -1.
  int SlotOf(const ArrayRef& place) const { return single_integers_.IndexOf(place); }
  [[gnu::always_inline]] void Out() const {
    if (!single_integers_.empty()) single_integers_.Leave();
    if (has_other_dynamic_variables_) [[unlikely]] {
      LeaveOthers(SIZE_MAX);
    }
  }

  bool IsEvent = false;
  bool IsSystem = false;
  bool IsSingle = false;
  bool IsPri = false;
  bool IsLater = false;
  bool IsOnly = false;
  bool IsMethod = false;
  OperandType MethodType = OperandType::Void;

  // The checks of the body were cut short, so its lines lack links and arguments: entering the function must raise
  // ErrMes instead.
  bool IsHalfChecked = false;

  // 0 unless #LOCALSIZE or #LOCALSSIZE asks for a size.
  int LocalLength = 0;
  int LocalsLength = 0;
  // One more than the largest index of ARG or ARGS in the declaration, or -1. They are 0 until it has been parsed.
  int ArgLength = 0;
  int ArgsLength = 0;

  // The argument variables and their defaults (constant terms; null where there is none). When the declaration
  // failed both are empty and the label is an error line.
  std::vector<CountedPtr<VariableTerm>> Arg;
  TermList Def;

  // The number of calls between the system and this function; -1 while nothing is known to call it.
  int Depth = -1;
  int Index = -1;
  int FileIndex = 0;

 private:
  struct PrivateVariables;

  void EnterOthers() const;
  // Leaves that many of the variables that are no single integers, in the order in which they are entered.
  void LeaveOthers(size_t count) const;

  bool declaration_taken_ = false;
  bool has_dynamic_variables_ = false;
  bool has_other_dynamic_variables_ = false;
  // What the running calls have made of the single integers, which entering and leaving change on a label that the
  // game otherwise only reads.
  mutable FrameSlots single_integers_;
  Text name_;
  std::unique_ptr<PrivateVariables> private_variables_;  // Null until the function declares one.
};

// An "@" label whose name was refused. The lines below it belong to it, but no call reaches it.
class InvalidLabelLine final : public FunctionLabelLine {
 public:
  InvalidLabelLine(const LineSource& source, TextView name, TextView message);
};

inline InstructionLine* LogicalLine::AsInstruction() {
  return kind_ == LineKind::Instruction ? static_cast<InstructionLine*>(this) : nullptr;
}

inline const InstructionLine* LogicalLine::AsInstruction() const {
  return kind_ == LineKind::Instruction ? static_cast<const InstructionLine*>(this) : nullptr;
}

inline FunctionLabelLine* LogicalLine::AsFunctionLabel() {
  return kind_ == LineKind::FunctionLabel ? static_cast<FunctionLabelLine*>(this) : nullptr;
}

inline GotoLabelLine* LogicalLine::AsGotoLabel() {
  return kind_ == LineKind::GotoLabel ? static_cast<GotoLabelLine*>(this) : nullptr;
}

inline BranchList::Iterator& BranchList::Iterator::operator++() {
  line = line->NextBranch;
  return *this;
}

}  // namespace vokuna
