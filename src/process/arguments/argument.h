#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/types.h"
#include "process/abstract_instruction.h"
#include "process/arguments/decimal.h"
#include "process/called_function.h"
#include "script/case_expression.h"
#include "script/condition.h"
#include "script/term.h"
#include "variables/sort_order.h"

namespace vokuna {

class UserDefinedRefMethod;
class VariableTerm;
class VariableToken;

using VariableTermPtr = CountedPtr<VariableTerm>;

// The parsed argument of one instruction line, with its constant parts folded. The builder that a row of the
// instruction table names decides which record its lines have, so an instruction takes its record without a test.
// A term that may be omitted is then null.
struct Argument {
  virtual ~Argument() = default;

  // Whether the builder reduced the argument to the constant in ConstInt or ConstStr.
  bool IsConst = false;
  Int ConstInt = 0;
  TextView ConstStr;  // The text of a constant term that the record holds.
};

// Shapes that many instructions share.

struct VoidArgument final : Argument {};

struct ExpressionArgument : Argument {
  TermPtr Term;
};

// The term of IF, ELSEIF, SIF, WHILE and LOOP.
struct ConditionArgument final : ExpressionArgument {
  explicit ConditionArgument(TermPtr term) : Holds(term->AsCondition()) { Term = std::move(term); }

  Condition Holds;
};

struct ExpressionArrayArgument final : Argument {
  vokuna::TermList TermList;
};

struct ExpressionsArgument final : Argument {
  Text ArgumentTypeArray;
  TermList ArgumentArray;
};

// Two integers: SWAPCHARA, COPYCHARA, TWAIT and TOOLTIP_SETCOLOR.
struct SpSwapCharaArgument final : Argument {
  TermPtr X;
  TermPtr Y;
};

struct MethodArgument final : Argument {
  TermPtr MethodTerm;
};

// Assignment.

struct AssignmentArgument : Argument {
  // Assignments are the commonest lines of all, so each is run by code that was chosen for its shape.
  InstructionHandler Run = nullptr;
  VariableTermPtr VariableDest;
};

// One value. For a compound assignment the term is the whole operation, the variable being its left operand.
struct SpSetArgument : AssignmentArgument {
  TermPtr Term;
  // ConstInt is added to the variable, and there is no term.
  bool AddConst = false;
};

// Values for consecutive elements. When all are constants, the list of the variable's type holds them.
struct SpSetArrayArgument final : AssignmentArgument {
  vokuna::TermList TermList;
  std::vector<Int> ConstIntList;
  std::vector<Text> ConstStrList;
};

// Flow.

struct CaseArgument final : Argument {
  std::vector<CaseExpression> CaseExps;
};

// FOR, and REPEAT as a loop of COUNT from 0 by 1.
struct SpForNextArgment final : Argument {
  VariableTermPtr Cnt;
  TermPtr Start;
  TermPtr End;
  TermPtr Step;
  // Noted when the loop first runs.
  bool CntHasConstantIndices = false;
};

// A function or label as it was written. A constant name is in ConstStr and is resolved once, while loading.
struct CallSiteArgument : Argument {
  TermPtr FuncnameTerm;
  TermList SubNames;
  TermList RowArgs;
};

struct SpCallArgment final : CallSiteArgument {
  std::optional<CalledFunction> CallFunc;
  UserDefinedFunctionArgument UDFArgument;
  // For a computed name, the arguments as they were matched with each function that it has called. Made on first use.
  using ArgumentsByCallee = std::unordered_map<const FunctionLabelLine*, UserDefinedFunctionArgument>;
  mutable std::unique_ptr<ArgumentsByCallee> KnownCallees;
};

struct SpCallFArgment final : CallSiteArgument {
  TermPtr FuncTerm;
};

// One of the two targets and one of the four sources are set.
struct RefArgument final : Argument {
  UserDefinedRefMethod* RefMethodToken = nullptr;
  UserDefinedRefMethod* SrcRefMethodToken = nullptr;
  std::optional<CalledFunction> SrcCalledFunction;
  VariableToken* RefVarToken = nullptr;
  VariableToken* SrcVarToken = nullptr;
  TermPtr SrcTerm;
};

// Output and input.

struct SpPrintVArgument final : Argument {
  TermList Terms;
};

struct PrintDataArgument final : Argument {
  VariableTermPtr Var;
};

struct StrDataArgument final : Argument {
  VariableTermPtr Var;
};

struct SpBarArgument final : Argument {
  // The value, the maximum and the length.
  TermList Terms;
};

struct SpButtonArgument final : Argument {
  TermPtr PrintStrTerm;
  TermPtr ButtonWord;
};

// Either the three channels or the packed value are set. ConstInt is summed without any test of their range.
struct SpColorArgument final : Argument {
  TermPtr R;
  TermPtr G;
  TermPtr B;
  TermPtr RGB;
};

struct SpTInputsArgument final : Argument {
  TermPtr Time;
  TermPtr Def;
  TermPtr Disp;
  TermPtr Timeout;
};

// Single variables.

struct SpGetIntArgument final : Argument {
  VariableTermPtr VarToken;
};

struct SpTimesArgument final : Argument {
  VariableTermPtr VariableDest;
  double DoubleValue = 0;
  // The same factor rounded to 15 significant digits.
  Decimal DecimalValue;
};

struct SpPowerArgument final : Argument {
  VariableTermPtr VariableDest;
  TermPtr X;
  TermPtr Y;
};

struct SpSwapVarArgument final : Argument {
  VariableTermPtr var1;
  VariableTermPtr var2;
  // Both are integers in cells, and finding the second cell cannot take the first away.
  bool SwapsCells = false;
};

struct BitArgument final : Argument {
  VariableTermPtr VariableDest;
  TermList Term;
};

// Arrays.

struct SpVarsizeArgument final : Argument {
  VariableToken* VariableID = nullptr;
};

struct SpVarSetArgument final : Argument {
  VariableTermPtr VariableDest;
  TermPtr Term;
  TermPtr Start;
  TermPtr End;
};

struct SpCVarSetArgument final : Argument {
  VariableTermPtr VariableDest;
  TermPtr Index;
  TermPtr Term;
  TermPtr Start;
  TermPtr End;
};

struct SpArrayControlArgument final : Argument {
  VariableTermPtr VarToken;
  TermPtr Num1;  // The start.
  TermPtr Num2;  // The count.
};

struct SpArrayShiftArgument final : Argument {
  VariableTermPtr VarToken;
  TermPtr Num1;  // The shift.
  TermPtr Num2;  // The value for the vacated elements.
  TermPtr Num3;  // The start.
  TermPtr Num4;  // The count.
};

struct SpArraySortArgument final : Argument {
  VariableTermPtr VarToken;
  SortOrder Order = SortOrder::ASCENDING;
  TermPtr Num1;  // The start.
  TermPtr Num2;  // The count.
};

struct SpCopyArrayArgument final : Argument {
  TermPtr VarName1;
  TermPtr VarName2;
};

struct SpSortcharaArgument final : Argument {
  VariableTermPtr SortKey;
  vokuna::SortOrder SortOrder = vokuna::SortOrder::ASCENDING;
};

struct SpSplitArgument final : Argument {
  TermPtr TargetStr;
  TermPtr Split;
  VariableToken* Var = nullptr;
  VariableTermPtr Num;
};

struct SpHtmlSplitArgument final : Argument {
  TermPtr TargetStr;
  VariableToken* Var = nullptr;
  VariableTermPtr Num;
};

// Saving.

struct SpSaveDataArgument final : Argument {
  TermPtr Target;
  TermPtr StrExpression;
};

struct SpSaveVarArgument final : Argument {
  TermPtr Term;
  TermPtr SavMes;
  std::vector<VariableToken*> VarTokens;
};

}  // namespace vokuna
