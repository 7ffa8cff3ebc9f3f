/*
 * Enters functions, jumps to labels and leaves functions on behalf of script lines. For a constant
 * name a Link function looks the target up once and stores it in the line or its argument; the Do
 * function then uses it, or works the name out when the line runs. DoCall and the list form hand a
 * frame with bound arguments to ProcessState::IntoFunction, the goto forms use JumpTo, and the
 * return forms store their values before Return or ReturnF ends the function. A TRY form whose
 * target is missing ends in GiveUp instead of an error.
 */
#include "process/instructions/call_instructions.h"

#include <array>
#include <memory_resource>

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/program.h"
#include "loader/label_dictionary.h"
#include "platform/unicode.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/instructions/block_instructions.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "script/expression_parser.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// Gives the text just as the term yields it; the goto forms turn it into a label key with
// Config::VariableKey themselves.
Text WrittenName(const CallSiteArgument& site, ExpressionMediator& exm) { return site.FuncnameTerm->GetStrValue(exm); }

// The name that a term gives, as the dictionary files a function's. It is built in the buffer.
TextView FunctionKeyOf(const IOperandTerm& name, ExpressionMediator& exm, Text& buffer) {
  // The term appends its text, and DoCallList passes the same buffer for entry after entry.
  // Without the clear, FOO followed by BAR would be looked up as FOOBAR.
  buffer.clear();
  name.AppendStrValue(exm, buffer);
  if (Config::ICFunction) {
    for (Char& c : buffer) c = ToUpper(c);
  }
  // This is a view into the buffer, so it holds only until the caller changes or releases that
  // buffer.
  return buffer;
}

// What a TRY form does without a target: TRYC runs its CATCH part, and the others just go on.
void GiveUp(const InstructionLine& line, ProcessState& state) {
  if (line.JumpToEndCatch() != nullptr) state.JumpTo(line.JumpToEndCatch());
}

// Binds a call's arguments once for each function that the line reaches and keeps the result in
// the site, keyed by the function's label. A line whose name comes out as A, B and A again binds
// twice, and its third run finds the first binding.
const UserDefinedFunctionArgument& KeptArgumentsFor(const CalledFunction& frame, const SpCallArgment& site) {
  if (!site.KnownCallees) site.KnownCallees = std::make_unique<SpCallArgment::ArgumentsByCallee>();
  auto known = site.KnownCallees->find(frame.TopLabel);
  if (known == site.KnownCallees->end()) {
    // The binding is made before anything is inserted, so if it throws, no entry is left and the
    // next run tries again.
    known = site.KnownCallees->emplace(frame.TopLabel, BindArguments(frame, site.RowArgs)).first;
  }
  return known->second;
}

// Calls the function of a name that was computed, and tells whether there is one.
bool TryCall(TextView name, const SpCallArgment& site, bool is_jump, LogicalLine& return_address,
             ExpressionMediator& exm, ProcessState& state) {
  // When there is no such function the state has not been touched, so the caller is free to try
  // another name or give up.
  std::optional<CalledFunction> frame = CalledFunction::CallFunction(*exm.Process, name, &return_address);
  if (!frame) return false;
  // Has to be set before the frame is handed to IntoFunction, since CALL and JUMP differ only in
  // this flag here.
  frame->IsJump = is_jump;
  state.IntoFunction(*frame, KeptArgumentsFor(*frame, site), exm);
  return true;
}

// Kept out of line so that DoCall, when its target is linked, carries neither the scratch buffer
// nor the building of a name.
[[gnu::noinline]] void CallUnresolved(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const auto& site = ArgumentOf<SpCallArgment>(line);
  // Once LinkCall has run, a constant name gets here only if it was not found, so a TRY form gives
  // up without a second lookup. Without TRY the lookup below is made, and a miss throws.
  if (site.IsConst && line.Function().IsTry()) return GiveUp(line, state);

  const ScratchText buffer(exm.Buffers);
  const TextView name = FunctionKeyOf(*site.FuncnameTerm, exm, *buffer);
  if (TryCall(name, site, line.Function().IsJump(), line, exm, state)) return;
  if (!line.Function().IsTry()) ThrowFunctionNotFound(name);
  GiveUp(line, state);
}

// The $ label if it can be jumped to; null when it is missing and the line is a TRY form.
GotoLabelLine* RequireLabel(GotoLabelLine* label, TextView name, const InstructionLine& line) {
  if (label == nullptr && !line.Function().IsTry()) {
    ThrowCodeVE(u"指定されたラベル名\"$", name, u"\"は現在の関数内に存在しません");
  }
  // This applies to the TRY forms too: a label that exists but is marked as an error throws, and
  // does not count as missing.
  if (label != nullptr && label->IsError()) ThrowCodeVE(u"指定されたラベル名\"$", name, u"\"は無効な$ラベル行です");
  return label;
}

// The lookup takes the call's arguments along with the name, so the term it gives can be evaluated
// as it stands. Callers treat a null term as a function that was not found.
TermPtr FindExpressionFunction(TextView name, const CallSiteArgument& site) {
  return GlobalStatic::IdentifierDictionary->GetFunctionMethod(*GlobalStatic::LabelDictionary, name, site.RowArgs,
                                                               /*user_defined_only=*/true);
}

void EvaluateAndDrop(const IOperandTerm& term, ExpressionMediator& exm) {
  WithValue(exm, term, [](const auto&) {});
}

// The span must hold at least one value, because the first is also what the call returns: RETURN
// 3, 5 stores both and returns 3.
void ReturnValues(std::span<const Int> values, ExpressionMediator& exm, ProcessState& state) {
  exm.VEvaluator->SetResultX(values);
  state.Return(values.front());
}

// The term may run other expression functions, so its text cannot be built in the result itself.
[[gnu::noinline]] void ReturnText(const IOperandTerm& term, ExpressionMediator& exm, MethodValue& result) {
  const ScratchText buffer(exm.Buffers);
  term.AppendStrValue(exm, *buffer);
  // The swap hands the finished text over without copying it, and the previous text leaves with
  // the scratch buffer.
  result.Str.swap(*buffer);
  result.Int = 0;
}

// All are evaluated before any is stored, so RETURN RESULT:1, RESULT:0 swaps.
[[gnu::noinline]] void ReturnSeveral(const TermList& terms, ExpressionMediator& exm, ProcessState& state) {
  // Up to 16 values stay on the stack; from 17 on the resource turns to the default allocator.
  std::array<Int, 16> room;
  std::pmr::monotonic_buffer_resource memory(room.data(), sizeof room);
  std::pmr::vector<Int> values(&memory);
  // Reserving makes a single allocation of the exact size. A monotonic buffer does not reuse freed
  // space, so growth through 1, 2, 4 and 8 places would use up 15 of the 16 and leave no room for
  // the next step.
  values.reserve(terms.size());
  for (const TermPtr& term : terms) values.push_back(term->GetIntValue(exm));
  ReturnValues(values, exm, state);
}

}  // namespace

void DoCall(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const auto& site = ArgumentOf<SpCallArgment>(line);
  // An empty CallFunc means that the name is computed, was not found, or was never linked.
  if (!site.CallFunc) return CallUnresolved(exm, line, state);
  state.IntoFunction(*site.CallFunc, site.UDFArgument, exm);
}

void LinkCall(InstructionLine& line, JumpResolution& resolution) {
  // The argument must have been parsed before linking, as it is used here without a test.
  auto& site = static_cast<SpCallArgment&>(*line.Argument);
  if (!site.IsConst) {
    resolution.useCallForm = true;
    return;
  }
  const Text name = Config::FunctionKey(site.ConstStr);
  site.CallFunc = CalledFunction::CallFunction(*GlobalStatic::Process, name, &line);
  if (!site.CallFunc) {
    // A TRY form may lack its target, so only the other forms report the name. In both cases
    // CallFunc stays empty.
    if (!line.Function().IsTry()) resolution.FunctionNotFoundName = name;
    return;
  }

  FunctionLabelLine& callee = *site.CallFunc->TopLabel;
  line.JumpTo = &callee;
  // A negative depth means that no call has set it yet. The first one linked does: from depth 2
  // the callee gets 3, and a later call from depth 0 leaves that 3 alone.
  if (callee.Depth < 0) callee.Depth = resolution.currentDepth + 1;
  // The callee has had its warning, so the line takes the message over without another.
  if (callee.IsError()) return line.MarkError(callee.ErrMes());
  // Reached only with a callee that is not marked as an error, so arguments are never bound to a
  // broken label line.
  site.CallFunc->IsJump = line.Function().IsJump();
  site.UDFArgument = BindArguments(*site.CallFunc, site.RowArgs);
}

void DoGoto(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  LogicalLine* target = line.JumpTo;
  if (const auto& site = ArgumentOf<SpCallArgment>(line); !site.IsConst) {
    // A computed label is searched for in the function that is running now, and RequireLabel
    // decides whether a miss throws or gives null.
    const Text name = Config::VariableKey(WrittenName(site, exm));
    target = RequireLabel(state.CurrentCalled().CallLabel(*exm.Process, name), name, line);
  }
  if (target == nullptr) return GiveUp(line, state);
  state.JumpTo(target);
}

void LinkGoto(InstructionLine& line, JumpResolution&) {
  // Cleared first, so that neither the early return for a computed name nor an exception leaves an
  // older target in place.
  line.JumpTo = nullptr;
  const auto& site = ArgumentOf<SpCallArgment>(line);
  if (!site.IsConst) return;
  const Text name = Config::VariableKey(site.ConstStr);
  line.JumpTo = RequireLabel(GlobalStatic::LabelDictionary->GetLabelDollar(name, line.ParentLabelLine), name, line);
}

// Tries the entries in order and enters the first function that exists. With A, B and C listed and
// only B defined, A misses, B is entered and the name of C is never evaluated.
void DoCallList(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  // Fetched before the search because it is the return address: the function comes back to the end
  // of the block, not to the rest of the list. A block without an end is thus an error even if an
  // entry would match.
  InstructionLine& end = PartnerOf(line);
  const ScratchText buffer(exm.Buffers);
  for (const InstructionLine* entry : line.callList()) {
    const auto& site = ArgumentOf<SpCallArgment>(*entry);
    if (TryCall(FunctionKeyOf(*site.FuncnameTerm, exm, *buffer), site, line.Function().IsJump(), end, exm, state))
      return;
  }
  state.JumpTo(&end);
}

// The entries are looked up each time the block runs, even those with constant names, so the use
// of computed calls is always reported.
void LinkCallList(InstructionLine&, JumpResolution& resolution) { resolution.useCallForm = true; }

void DoGotoList(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  for (InstructionLine* entry : line.callList()) {
    // The entries are read from here instead of being run as lines, so an argument that has not
    // been parsed yet is parsed now.
    if (!entry->Argument) ArgumentParser::RequireArgument(*entry);
    const Text name = Config::VariableKey(WrittenName(ArgumentOf<SpCallArgment>(*entry), exm));
    // A missing label just moves on to the next entry, which is why RequireLabel, with its
    // exception, is not used.
    if (GotoLabelLine* label = state.CurrentCalled().CallLabel(*exm.Process, name)) return state.JumpTo(label);
  }
  state.JumpTo(&PartnerOf(line));
}

void DoCallF(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& site = ArgumentOf<SpCallFArgment>(line);
  // The line of a debug command has not been linked.
  if (site.FuncTerm) return EvaluateAndDrop(*site.FuncTerm, exm);

  const Text name = WrittenName(site, exm);
  // This term serves the current run only and is not kept in the site.
  const TermPtr term = FindExpressionFunction(name, site);
  if (!term) ThrowCodeVE(u"式中関数\"@", name, u"\"が見つかりません");
  EvaluateAndDrop(*term, exm);
}

void LinkCallF(InstructionLine& line, JumpResolution& resolution) {
  auto& site = static_cast<SpCallFArgment&>(*line.Argument);
  if (!site.IsConst) {
    resolution.useCallForm = true;
    return;
  }
  const Text name = Config::FunctionKey(site.ConstStr);
  site.FuncTerm = FindExpressionFunction(name, site);
  if (site.FuncTerm) return;
  // In analysis mode the exception carries the bare name, otherwise the full message.
  if (Program::AnalysisMode) ThrowCodeVE(name);
  ThrowCodeVE(UndefinedFunctionMessage(name));
}

void DoCallEvent(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const ScratchText buffer(exm.Buffers);
  const TextView name = FunctionKeyOf(*ArgumentOf<ExpressionArgument>(line).Term, exm, *buffer);
  // An event that no function handles is not an error; the line then does nothing.
  if (const auto frame = CalledFunction::CallEventFunction(*exm.Process, name, &line)) {
    state.IntoFunction(*frame, {}, exm);
  }
}

// Depends only on the function that holds the line, so it is settled once while linking.
void LinkCallEvent(InstructionLine& line, JumpResolution&) {
  if (line.ParentLabelLine->IsEvent) ThrowCodeVE(u"EVENT関数中にCALLEVENT命令は使用できません");
}

// Jumps within the current function and enters no new frame.
void DoRestart(ExpressionMediator&, InstructionLine& line, ProcessState& state) { state.JumpTo(line.ParentLabelLine); }

// A RETURN without a value has been given the constant 0.
void DoReturn(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const TermList& terms = ArgumentOf<ExpressionArrayArgument>(line).TermList;
  // A single value needs no list, so it skips the buffer and goes straight to RESULT.
  if (terms.size() != 1) return ReturnSeveral(terms, exm, state);
  const Int value = terms.front()->GetIntValue(exm);
  exm.VEvaluator->SetRESULT(value);
  state.Return(value);
}

void DoReturnForm(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const Text text = StrArgument(exm, line);
  std::vector<Int> values;
  // The text is parsed anew on each run, one expression per round. For "1, 2+3" the first round
  // stops at the comma and stores 1, ShiftNext passes the comma, SkipHalfSpace drops the blank,
  // and the second round stores 5.
  for (StringStream stream(text); !stream.EOS();) {
    WordCollection words = LexicalAnalyzer::Analyse(stream, LexEndWith::Comma);
    values.push_back(ExpressionParser::ReduceIntegerTerm(words, TermEndWith::EoL)->GetIntValue(exm));
    stream.ShiftNext();
    LexicalAnalyzer::SkipHalfSpace(stream);
  }
  // Empty text never enters the loop, and ReturnValues needs a first value.
  if (values.empty()) values.push_back(0);
  ReturnValues(values, exm, state);
}

// The type is checked only when the argument was parsed while loading. A value of the other type reads as 0 or "".
void DoReturnF(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  const IOperandTerm* term = ArgumentOf<ExpressionArgument>(line).Term.get();
  MethodValue& result = state.MethodReturnValue;
  if (term != nullptr && term->IsString()) {
    ReturnText(*term, exm, result);
  } else {
    result.Int = term != nullptr ? term->GetIntValue(exm) : 0;
    // Cleared only after the evaluation, because a function that the term runs returns through
    // this same place and may leave its text there.
    result.Str.clear();
  }
  state.ReturnF();
}

namespace {

// The RETURNF of an integer, which is what most functions return.
void DoReturnInteger(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  // ChooseReturnF picks this handler only for a line with an integer term, so neither the argument
  // nor the term is tested here.
  MethodValue& result = state.MethodReturnValue;
  result.Int = ArgumentOf<ExpressionArgument>(line).Term->GetIntValue(exm);
  result.Str.clear();
  state.ReturnF();
}

}  // namespace

// A line whose argument is not parsed yet, or has no term, gets DoReturnF, which copes with either
// type and with no value.
InstructionHandler ChooseReturnF(const InstructionLine& line) {
  const auto* argument = static_cast<const ExpressionArgument*>(line.Argument.get());
  const IOperandTerm* term = argument ? argument->Term.get() : nullptr;
  return term != nullptr && term->IsInteger() ? DoReturnInteger : DoReturnF;
}

void LinkReturnF(InstructionLine& line, JumpResolution&) {
  const FunctionLabelLine& function = *line.ParentLabelLine;
  if (!function.IsMethod) ThrowCodeVE(u"RETURNFは#FUNCTION以外では使用できません");
  if (!line.Argument) return;

  const TermPtr& term = ArgumentOf<ExpressionArgument>(line).Term;
  // A RETURNF without a value fits both kinds of function.
  if (!term || term->GetOperandType() == function.MethodType) return;
  if (term->IsString()) ThrowCodeVE(u"#FUNCTIONで始まる関数の戻り値に文字列型が指定されました");
  ThrowCodeVE(u"#FUCNTIONSで始まる関数の戻り値に数値型が指定されました");
}

}  // namespace vokuna
