/*
 * Turns the argument text of an instruction line into its parsed record. The line's instruction
 * supplies an ArgumentBuilder; SetArgumentTo runs it and stores the record on the line, so later
 * calls return at once. Refusals and parser errors end up as an error on the line instead of
 * reaching the caller, apart from NoRoomCodeVE. Builders come from two tables, a fixed one by
 * argument kind and one that grows with the signatures asked for. Both are created on first use
 * and hand out references to their entries.
 */
#include "process/arguments/argument_parser.h"

#include <utility>

#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/program.h"
#include "loader/line_findings.h"
#include "loader/logical_line.h"
#include "process/arguments/argument.h"
#include "process/arguments/builders.h"
#include "process/function_identifier.h"

namespace vokuna::ArgumentParser {
namespace {

constexpr bool kAndMore = true;

void Fail(InstructionLine& line, TextView message) {
  Hand::Play();
  RejectLine(line, message);
}

}  // namespace

const std::map<FunctionArgType, ArgumentBuilder>& GetArgumentBuilderDictionary() {
  using enum FunctionArgType;
  // A signature without a count requires all its positions. An entry without a signature gets an
  // empty one, which requires nothing, so the checks are then up to its builder. SP_FOR_NEXT shows
  // the parts: in I-II with 3, the first three positions must be there, the second may be blank
  // because it is not examined, and the fourth may be left off.
  static const std::map<FunctionArgType, ArgumentBuilder> builders = {
      {METHOD, {Builders::Method}},
      {VOID, {Builders::Void}},
      {INT_EXPRESSION, {Builders::IntExpression, {u"I", 0}}},
      {INT_EXPRESSION_NULLABLE, {Builders::IntExpressionNullable, {u"I", 0}}},
      {STR_EXPRESSION, {Builders::StrExpression, {u"S"}}},
      {STR_EXPRESSION_NULLABLE, {Builders::StrExpression, {u"S", 0}}},
      {EXPRESSION, {Builders::Expression, {u"A"}}},
      {EXPRESSION_NULLABLE, {Builders::Expression, {u"A", 0}}},
      {INT_ANY, {Builders::IntAny, {u"I", 0, kAndMore}}},
      {SP_SWAP, {Builders::TwoIntegers, {u"II"}}},
      {SP_COPYCHARA, {Builders::TwoIntegers, {u"II", 1}}},
      {CASE, {Builders::Case}},

      {STR, {Builders::Str}},
      {STR_NULLABLE, {Builders::StrNullable}},
      {FORM_STR, {Builders::FormStr}},
      {FORM_STR_NULLABLE, {Builders::FormStrNullable}},
      {FORM_STR_ANY, {Builders::FormStrAny}},
      {SP_PRINTV, {Builders::PrintV}},
      {VAR_INT, {Builders::PrintData, {u"I", 0}}},
      {VAR_STR, {Builders::StrData, {u"S", 0}}},
      {SP_BAR, {Builders::Bar, {u"III"}}},
      {SP_BUTTON, {Builders::Button, {u"SA"}}},
      {SP_COLOR, {Builders::SetColor, {u"III", 1}}},

      {SP_SET, {Builders::Set}},
      {SP_SETS, {Builders::Set}},

      {SP_CALL, {Builders::Call}},
      {SP_CALLFORM, {Builders::CallForm}},
      {SP_CALLF, {Builders::CallF}},
      {SP_CALLFORMF, {Builders::CallFormF}},
      {SP_FOR_NEXT, {Builders::ForNext, {u"I-II", 3}}},
      {SP_REF, {Builders::Ref}},
      {SP_REFBYNAME, {Builders::RefByName}},

      {SP_TIMES, {Builders::Times}},
      {SP_POWER, {Builders::Power, {u"III"}}},
      {SP_SWAPVAR, {Builders::SwapVar, {u"AA"}}},
      {BIT_ARG, {Builders::Bit, {u"II", 2, kAndMore}}},
      {SP_GETINT, {Builders::GetInt, {u"I", 0}}},

      {SP_VAR, {Builders::VarSize}},
      {SP_VAR_SET, {Builders::VarSet, {u"AAII", 1}}},
      {SP_CVAR_SET, {Builders::CVarSet, {u"AAAII", 1}}},
      {SP_CONTROL_ARRAY, {Builders::ArrayRemove, {u"AII"}}},
      {SP_SHIFT_ARRAY, {Builders::ArrayShift, {u"AIAII", 3}}},
      {SP_SORTARRAY, {Builders::ArraySort}},
      {SP_COPY_ARRAY, {Builders::ArrayCopy, {u"SS"}}},
      {SP_SORTCHARA, {Builders::SortChara}},
      {SP_SPLIT, {Builders::Split, {u"SSSI", 3}}},
      {SP_HTMLSPLIT, {Builders::HtmlSplit, {u"SSI", 1}}},

      {SP_INPUT, {Builders::Input, {u"I", 0}}},
      {SP_INPUTS, {Builders::InputS}},
      {SP_TINPUT, {Builders::TimedInput, {u"IIIS", 2}}},
      {SP_TINPUTS, {Builders::TimedInput, {u"ISIS", 2}}},

      {SP_SAVEDATA, {Builders::SaveData, {u"IS"}}},
      {SP_SAVEVAR, {Builders::SaveVar, {u"SSA", 3, kAndMore}}},
      {SP_SAVECHARA, {Builders::SaveChara, {u"SSI", 3, kAndMore}}},
  };
  return builders;
}

const ArgumentBuilder& GetArgumentBuilder(FunctionArgType kind) {
  const auto& builders = GetArgumentBuilderDictionary();
  const auto found = builders.find(kind);
  if (found == builders.end()) throw ExeVE(u"異常な指定");
  return found->second;
}

const ArgumentBuilder& GetNormalArgumentBuilder(TextView signature, int min_arg) {
  static std::map<Text, ArgumentBuilder> builders;
  if (signature.find_first_not_of(u"IS") != TextView::npos) throw ExeVE(u"異常な指定");
  // Settled before the key is made, so that a negative count and an explicit full count share one
  // entry: IS with -1 gets the key IS2.
  if (min_arg < 0) min_arg = static_cast<int>(signature.size());
  // A std::map does not move its entries, so references handed out earlier stay valid while new
  // signatures are added.
  return builders
      .try_emplace(Concat(signature, min_arg), Builders::Expressions, ArgumentSignature{Text(signature), min_arg})
      .first->second;
}

bool SetArgumentTo(InstructionLine* line) {
  if (!line) return false;
  if (line->Argument) return true;
  if (line->IsError()) return false;
  // Gives true without a record, so a true result does not prove that Argument is set.
  if (line->Function().IsDebug() && !Program::debugMode) return true;

  try {
    line->Argument = line->Function().ArgBuilder().CreateArgument(*line, *GlobalStatic::EMediator);
  } catch (const NoRoomCodeVE&) {
    // Goes on to the caller without marking the line, unlike the exceptions handled below, whose
    // message becomes the line's own error.
    throw;
  } catch (const VokunaException& error) {
    Fail(*line, error.Message());
  }
  // Covers a builder that gave null without reporting anything. A null that comes from a Refusal
  // has already made the line an error line.
  if (!line->Argument && !line->IsError()) Fail(*line, u"命令の引数解析中に特定できないエラーが発生");
  return line->Argument != nullptr;
}

void RequireArgument(InstructionLine& line) {
  SetArgumentTo(&line);
  // The error state decides and not the result above, since a line can hold a record and still be
  // an error line.
  if (line.IsError()) ThrowCodeVE(line.ErrMes());
}

}  // namespace vokuna::ArgumentParser
