/*
 * Builds the records of input instructions, whose arguments give a default answer or the settings
 * of a timed wait. The one-character variants, ONEINPUT and ONEINPUTS, have a constant default cut
 * down to what they can receive, or dropped with a warning.
 */
#include "platform/arithmetic.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"

namespace vokuna::Builders {
namespace {

// An expression record without a term stands for the absence of a default.
ArgumentPtr NoDefault() { return std::make_unique<ExpressionArgument>(); }

}  // namespace

ArgumentPtr Input(ArgumentReader& reader) {
  TermPtr term = reader.popCheckedTerms()[0];
  if (!term) return NoDefault();
  auto record = MakeExpressionArgument(std::move(term));
  // A default that is not constant passes unchecked, as its value is unknown here.
  if (reader.Code() != FunctionCode::ONEINPUT || !record->IsConst) return record;

  if (record->ConstInt < 0) {
    reader.Warn(u"ONEINPUTの引数にONEINPUTが受け取れない負の数数が指定されています（引数を無効とします）");
    return NoDefault();
  }
  if (record->ConstInt > 9) {
    reader.Warn(u"ONEINPUTの引数にONEINPUTが受け取れない2桁以上の数数が指定されています（最初の桁を引数と見なします）");
    // A default of 57 is kept as 5. The change is made to ConstInt.
    record->ConstInt = FirstDigit(record->ConstInt);
  }
  return record;
}

ArgumentPtr InputS(ArgumentReader& reader) {
  // Tested before the formatted string is read, so that a missing default is not taken for an
  // empty string.
  if (reader.Stream().EOS()) return NoDefault();
  auto record = MakeExpressionArgument(reader.popFormattedString(FormStrEndWith::EoL, false));
  if (!reader.Stream().EOS()) reader.Warn(kTooManyArguments);
  if (reader.Code() != FunctionCode::ONEINPUTS || !record->IsConst) return record;

  if (record->ConstStr.empty()) {
    reader.Warn(u"引数が空文字列なため、引数は無視されます");
    return NoDefault();
  }
  if (record->ConstStr.size() > 1) {
    reader.Warn(u"ONEINPUTSの引数に２文字以上の文字列が渡されています（２文字目以降は無視されます）");
    record->ConstStr = record->ConstStr.substr(0, 1);
  }
  return record;
}

ArgumentPtr TimedInput(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpTInputsArgument>();
  record->Time = terms[0];
  record->Def = terms[1];
  record->Disp = terms[2];
  record->Timeout = terms[3];
  return record;
}

}  // namespace vokuna::Builders
