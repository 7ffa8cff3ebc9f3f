#include "process/instructions/block_instructions.h"

#include "app/errors.h"
#include "app/parser_mediator.h"
#include "loader/logical_line.h"
#include "platform/arithmetic.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/instructions/line_argument.h"
#include "process/process_state.h"
#include "script/expression_mediator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

[[noreturn, gnu::cold, gnu::noinline]] void ThrowAt(const LogicalLine& line, TextView message) {
  const ScriptPosition position = line.Position();
  throw CodeVE(Text(message), &position);
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowUnlinked(const InstructionLine& line) {
  const TextView closer = FunctionIdentifier::getMatchFunction(line.FunctionCode());
  ThrowAt(line, Concat(line.Function().Name(), u"に対応する", closer.empty() ? u"ブロックの終端" : closer,
                       u"が見つかりません"));
}

inline bool Holds(const InstructionLine& line, ExpressionMediator& exm) {
  return ArgumentOf<ConditionArgument>(line).Holds(exm);
}

// Jumps to the first branch after `opener` that is unconditional or passes the test, or else to the end of the block.
// A branch is the current line while it is tested, so that an error names it.
template <typename Test>
void TakeBranch(InstructionLine& opener, FunctionCode unconditional, ProcessState& state, Test passes) {
  for (InstructionLine* branch : BranchList(opener.NextBranch)) {
    if (branch->IsError()) continue;
    state.CurrentLine = branch;
    if (branch->FunctionCode() == unconditional || passes(*branch)) return state.JumpTo(branch);
  }
  state.JumpTo(&PartnerOf(opener));
}

template <typename Test>
void TakeCase(InstructionLine& line, ProcessState& state, Test meets) {
  TakeBranch(line, FunctionCode::CASEELSE, state, [&](const InstructionLine& branch) {
    for (const CaseExpression& condition : ArgumentOf<CaseArgument>(branch).CaseExps) {
      if (meets(condition)) return true;
    }
    return false;
  });
}

// The text is copied only before a condition that might change the variable which holds it.
[[gnu::noinline]] void SelectByText(const IOperandTerm& term, ExpressionMediator& exm, InstructionLine& line,
                                    ProcessState& state) {
  const ScratchText copy(exm.Buffers);
  TextView value = term.ViewStrValue(exm, *copy);
  TakeCase(line, state, [&](const CaseExpression& condition) {
    if (!condition.IsConstant() && value.data() != copy->data()) value = copy->assign(value);
    return condition.GetBool(value, exm);
  });
}

// Null for WHILE and DO.
const CountingLine* AsCounting(const InstructionLine& loop) {
  return loop.Function().IsCountingLoop() ? static_cast<const CountingLine*>(&loop) : nullptr;
}

bool IsBeforeEnd(Int counter, const CountingLine& loop) {
  return loop.LoopStep > 0 ? counter < loop.LoopEnd : loop.LoopStep < 0 && counter > loop.LoopEnd;
}

// A loop entered by GOTO has no counter. Computed indices are evaluated at each access, so the counter that is tested
// need not be the element that was stepped.
[[gnu::noinline]] bool AdvanceAnyCounter(const CountingLine& loop, ExpressionMediator& exm) {
  if (!loop.LoopCounter) return false;
  const Int stepped = loop.LoopCounter->PlusValue(loop.LoopStep, exm);
  const bool same_element = ArgumentOf<SpForNextArgment>(loop).CntHasConstantIndices;
  return IsBeforeEnd(same_element ? stepped : loop.LoopCounter->GetIntValue(exm), loop);
}

inline bool AdvanceCell(Int& counter, const CountingLine& loop) {
  counter = WrappingAdd(counter, loop.LoopStep);
  return IsBeforeEnd(counter, loop);
}

// Steps the counter, and tells whether the body runs again.
inline bool Advance(const CountingLine& loop, ExpressionMediator& exm) {
  if (loop.LoopCell) return AdvanceCell(*loop.LoopCell, loop);
  if (loop.LoopMovingCell) return AdvanceCell(**loop.LoopMovingCell, loop);
  return AdvanceAnyCounter(loop, exm);
}

// NEXT for any counter. It stands apart so that the code for a fixed one calls nothing and needs no stack frame.
[[gnu::noinline]] void RepeatIfAdvanced(CountingLine& loop, ExpressionMediator& exm, ProcessState& state) {
  if (Advance(loop, exm)) state.JumpTo(&loop);
}

// The condition of a WHILE line, which has not been parsed when its loop was entered by GOTO.
inline bool WhileHolds(InstructionLine& loop, ExpressionMediator& exm) {
  if (!loop.Argument || loop.IsError()) [[unlikely]] {
    ArgumentParser::RequireArgument(loop);
  }
  return Holds(loop, exm);
}

bool RunsAgain(InstructionLine& loop, ExpressionMediator& exm) {
  if (const CountingLine* counting = AsCounting(loop)) return Advance(*counting, exm);
  if (loop.FunctionCode() == FunctionCode::WHILE) return WhileHolds(loop, exm);
  if (loop.FunctionCode() != FunctionCode::DO) throw ExeVE(u"異常なCONTINUE");

  const InstructionLine& closer = PartnerOf(loop);
  if (closer.IsError()) ThrowAt(closer, closer.ErrMes());
  return Holds(closer, exm);
}

}  // namespace

InstructionLine& PartnerOf(const InstructionLine& line) {
  if (!line.JumpTo) ThrowUnlinked(line);
  return static_cast<InstructionLine&>(*line.JumpTo);
}

void DoIf(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (Holds(line, exm)) return;
  TakeBranch(line, FunctionCode::ELSE, state, [&](const InstructionLine& branch) { return Holds(branch, exm); });
}

void DoSif(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (!Holds(line, exm)) state.ShiftNextLine();
}

void LinkSif(InstructionLine& line, JumpResolution&) {
  LogicalLine* next = line.NextLine;
  if (next == nullptr || next->EndsFunction()) ThrowCodeVE(u"SIF文の次の行がありません");
  if (const InstructionLine* instruction = next->AsInstruction(); instruction && instruction->Function().IsPartial()) {
    ThrowCodeVE(u"SIF文の次の行を", instruction->Function().Name(), u"文にすることはできません");
  }
  if (next->Kind() == LineKind::GotoLabel) ThrowCodeVE(u"SIF文の次の行をラベル行にすることはできません");

  line.JumpTo = next->NextLine;
  if (next->LineNo() != line.LineNo() + 1) {
    ParserMediator::Warn(u"SIF文の次の行が空行またはコメント行です(Pelvanor:SIF文は意味を失います)", line, 0,
                         /*is_error=*/false, /*is_back_comp=*/true);
  }
}

void DoSelectCase(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const IOperandTerm& term = *ArgumentOf<ExpressionArgument>(line).Term;
  if (term.IsString()) return SelectByText(term, exm, line, state);
  const Int value = term.GetIntValue(exm);
  TakeCase(line, state, [&](const CaseExpression& condition) { return condition.GetBool(value, exm); });
}

void DoEndBranch(ExpressionMediator&, InstructionLine& line, ProcessState& state) { state.JumpTo(&PartnerOf(line)); }

void DoCatch(ExpressionMediator&, InstructionLine& line, ProcessState& state) {
  if (line.JumpToEndCatch() == nullptr) ThrowUnlinked(line);
  state.JumpTo(line.JumpToEndCatch());
}

// The end and the step belong to the line and not to the call, so a recursive call changes its caller's loop.
void DoFor(ExpressionMediator& exm, InstructionLine& opener, ProcessState& state) {
  auto& line = static_cast<CountingLine&>(opener);
  auto& loop = static_cast<SpForNextArgment&>(*line.Argument);
  if (!line.LoopCounter) {
    line.LoopCounter = loop.Cnt.get();
    line.LoopCell = loop.Cnt->FixedCell();
    line.LoopMovingCell = MovingCell::Of(*loop.Cnt);
    loop.CntHasConstantIndices = loop.Cnt->isAllConst();
  }
  loop.Cnt->SetValue(*loop.Start, exm);
  line.LoopEnd = loop.End->GetIntValue(exm);
  line.LoopStep = loop.Step->GetIntValue(exm);
  if (!IsBeforeEnd(loop.Cnt->GetIntValue(exm), line)) state.JumpTo(&PartnerOf(line));
}

void DoNext(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  auto& loop = static_cast<CountingLine&>(PartnerOf(line));
  if (!loop.LoopCell) return RepeatIfAdvanced(loop, exm, state);
  if (AdvanceCell(*loop.LoopCell, loop)) state.JumpTo(&loop);
}

void DoWhile(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (!Holds(line, exm)) state.JumpTo(&PartnerOf(line));
}

void DoWend(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  InstructionLine& loop = PartnerOf(line);
  if (WhileHolds(loop, exm)) state.JumpTo(&loop);
}

void DoLoop(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (Holds(line, exm)) state.JumpTo(&PartnerOf(line));
}

// The counter ends one step further than it stood at the BREAK.
void DoBreak(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const InstructionLine& loop = PartnerOf(line);
  InstructionLine& closer = PartnerOf(loop);
  const CountingLine* counting = AsCounting(loop);
  if (counting && counting->LoopCounter) counting->LoopCounter->PlusValue(counting->LoopStep, exm);
  state.JumpTo(&closer);
}

void DoContinue(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  InstructionLine& loop = PartnerOf(line);
  state.JumpTo(RunsAgain(loop, exm) ? &loop : &PartnerOf(loop));
}

void DoNothing(ExpressionMediator&, InstructionLine&, ProcessState&) {}

}  // namespace vokuna
