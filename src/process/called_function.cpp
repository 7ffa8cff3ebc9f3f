/*
 * Builds call-stack frames from function names and fits the arguments of a call to the declared
 * parameters. A lookup yields a frame for an ordinary function or an event, none for an unknown
 * name, and a script error for the wrong kind. An ordinary frame keeps one label, while an event
 * frame walks four groups of definitions, with group_ and counter_ marking its place and
 * CurrentLabel following them. ConvertArg works on TopLabel, so a frame must have its label before
 * arguments are bound.
 */
#include "process/called_function.h"

#include "app/config.h"
#include "app/errors.h"
#include "functions/function_method_creator.h"
#include "loader/label_dictionary.h"
#include "process/process.h"
#include "script/function_method.h"
#include "variables/user_defined_token.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// A group_ of this value or more means that the event has no definition left.
constexpr uint8_t kEventGroupCount = 4;

Text NameAndPlace(const FunctionLabelLine& label) {
  return Concat(label.LabelName(), u"(", label.Filename(), u":", label.LineNo(), u"行目)");
}

Text Waiver(ConfigCode option) {
  return Concat(u"(この警告は互換性オプション「", Config::GetConfigName(option), u"」により無視できます)");
}

// The two checks below give the end of the message when the term does not suit its parameter.

std::optional<Text> CheckReference(const VariableTerm& parameter, const TermPtr& term) {
  // A reference needs a variable to point at, so no default is looked up for a missing one.
  if (!term) return u"は参照渡しのため省略できません";
  const VariableTerm* variable = term->AsVariable();
  if (!variable || variable->Identifier().Dimension() == 0) {
    return u"は参照渡しのための配列変数でなければなりません";
  }
  Text reason;
  // The cast relies on ConvertArg, which comes here only when the parameter's IsReference() is
  // true.
  const auto& reference = static_cast<const ReferenceToken&>(parameter.Identifier());
  if (!reference.MatchType(&variable->Identifier(), /*allow_chara=*/false, reason)) return Concat(u":", reason);
  return std::nullopt;
}

// Replaces the term by what is really passed, which may be nothing.
std::optional<Text> ConvertValue(const VariableTerm& parameter, const TermPtr& default_term, TermPtr& term) {
  // A missing argument takes the declared default. If there is none either, the compatibility
  // option lets the term stay null, and ConvertArg then binds nothing.
  if (!term) {
    term = default_term;
    if (term || Config::CompatiFuncArgOptional) return std::nullopt;
    return Concat(u"は省略できません", Waiver(ConfigCode::CompatiFuncArgOptional));
  }
  if (term->GetOperandType() == parameter.GetOperandType()) return std::nullopt;
  // The types differ here, so a string term means an integer parameter, and no option allows that.
  if (term->IsString()) return u"を文字列型から整数型に変換できません";
  if (!Config::CompatiFuncArgAutoConvert) {
    return Concat(u"を整数型から文字列型に変換できません", Waiver(ConfigCode::CompatiFuncArgAutoConvert));
  }
  // `term` is ConvertArg's own copy of the pointer, so wrapping it in TOSTR leaves the list of the
  // call site unchanged.
  term = MakeCounted<FunctionMethodTerm>(*FunctionMethodCreator::Find(u"TOSTR"), TermList{term});
  return std::nullopt;
}

}  // namespace

void ThrowFunctionNotFound(TextView name) { ThrowCodeVE(u"関数\"@", name, u"\"が見つかりません"); }

std::optional<CalledFunction> CalledFunction::CallFunction(Process& process, TextView name,
                                                           LogicalLine* return_address) {
  if (FunctionLabelLine* label = process.LabelDic().GetNonEventLabel(name)) {
    if (label->IsMethod) {
      ThrowCodeVE(u"#FUCNTION(S)が定義された関数@", NameAndPlace(*label), u"に対し通常のCALLが行われました");
    }
    return CalledFunction(*label, return_address);
  }
  // Reached when no ordinary function has the name. Telling an event apart from an unknown name
  // matters, as callers may accept the latter.
  if (process.LabelDic().GetEventLabels(name) != nullptr) {
    ThrowCodeVE(u"イベント関数@", name, u"に対し通常のCALLが行われました(このエラーは互換性オプション「",
                Config::GetConfigName(ConfigCode::CompatiCallEvent), u"」により無視できます)");
  }
  return std::nullopt;
}

std::optional<CalledFunction> CalledFunction::CallEventFunction(Process& process, TextView name,
                                                                LogicalLine* return_address) {
  if (const EventLabels* groups = process.LabelDic().GetEventLabels(name)) {
    CalledFunction frame(*groups, return_address);
    // The new frame stands before the first definition, so one shift brings it there. TopLabel is
    // taken after that and stays, while later shifts move CurrentLabel alone.
    frame.ShiftNext();
    frame.TopLabel = frame.CurrentLabel;
    return frame;
  }
  if (const FunctionLabelLine* label = process.LabelDic().GetNonEventLabel(name)) {
    ThrowCodeVE(u"イベント関数でない関数@", NameAndPlace(*label), u"に対しEVENT呼び出しが行われました");
  }
  return std::nullopt;
}

std::optional<UserDefinedFunctionArgument> CalledFunction::ConvertArg(const TermList& terms, Text& error) const {
  const FunctionLabelLine& callee = *TopLabel;
  if (callee.IsError()) {
    error = callee.ErrMes();
    return std::nullopt;
  }
  // Too many arguments are refused, but too few are not: with three parameters and one argument,
  // the second and third pass through the loop with a null term.
  if (terms.size() > callee.Arg.size()) {
    error = Concat(u"引数の数が関数\"@", callee.LabelName(), u"\"に設定された数を超えています");
    return std::nullopt;
  }

  UserDefinedFunctionArgument arguments;
  arguments.Reserve(callee.Arg.size());
  for (size_t i = 0; i < callee.Arg.size(); ++i) {
    const VariableTerm& parameter = *callee.Arg[i];
    TermPtr term = i < terms.size() ? terms[i] : nullptr;
    // Def is read at the same index as Arg, so the two lists must run in step. A fault holds just
    // the end of the message, which is completed below with the position counted from 1.
    const std::optional<Text> fault = parameter.Identifier().IsReference()
                                          ? CheckReference(parameter, term)
                                          : ConvertValue(parameter, callee.Def[i], term);
    if (fault) {
      error = Concat(u"\"@", callee.LabelName(), u"\"の", i + 1, u"番目の引数", *fault);
      return std::nullopt;
    }
    if (term) arguments.Bind(callee, parameter, std::move(term));
  }
  return arguments;
}

GotoLabelLine* CalledFunction::CallLabel(Process& process, TextView name) const {
  return process.LabelDic().GetLabelDollar(name, CurrentLabel);
}

const Text& CalledFunction::FunctionName() const { return TopLabel->LabelName(); }

bool CalledFunction::IsOnly() const { return CurrentLabel && CurrentLabel->IsOnly; }

bool CalledFunction::HasSingleFlag() const { return CurrentLabel && CurrentLabel->IsSingle; }

// Valid for event frames only, as it reads event_labels_. With groups of 0, 2, 0 and 1
// definitions, successive calls give both of the second group, then the one of the fourth, then
// null. Further calls stay at null because group_ has reached the count.
void CalledFunction::ShiftNext() {
  for (; group_ < kEventGroupCount; ++group_, counter_ = -1) {
    const std::vector<FunctionLabelLine*>& definitions = (*event_labels_)[group_];
    // The increment comes before the cast, so the starting value -1 is compared as 0 and not as a
    // huge unsigned number.
    if (static_cast<size_t>(++counter_) < definitions.size()) {
      CurrentLabel = definitions[counter_];
      return;
    }
  }
  CurrentLabel = nullptr;
}

// Drops the rest of the current group. Empty groups after it are passed over too, so the event may
// move on by more than one.
void CalledFunction::ShiftNextGroup() {
  ++group_;
  counter_ = -1;
  ShiftNext();
}

// Moving group_ past the end as well keeps a later ShiftNext from reviving the event.
void CalledFunction::FinishEvent() {
  group_ = kEventGroupCount;
  counter_ = -1;
  CurrentLabel = nullptr;
}

UserDefinedFunctionArgument BindArguments(const CalledFunction& call, const TermList& arguments) {
  Text error;
  std::optional<UserDefinedFunctionArgument> bound = call.ConvertArg(arguments, error);
  if (!bound) ThrowCodeVE(error);
  return std::move(*bound);
}

}  // namespace vokuna
