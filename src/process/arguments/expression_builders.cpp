/*
 * Builds the records of instructions whose arguments are plain expressions, from no argument at
 * all to CASE conditions and calls of built-in methods. The integer builders hand their term to
 * OneInteger, which picks the record by function code: a loop for REPEAT, a condition for IF and
 * its kin, an expression otherwise. Constants are examined here, so a doubtful literal is reported
 * when the line is parsed, while the value of a variable expression is left unchecked.
 */
#include "app/errors.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "process/function_identifier.h"
#include "script/expression_parser.h"
#include "script/function_method.h"

namespace vokuna::Builders {
namespace {

// Expresses REPEAT as a counting loop in the record that FOR also uses: REPEAT 3 becomes COUNT
// with start 0, end 3 and step 1. A constant count of 0 or less is noted but still builds the
// loop.
ArgumentPtr RepeatLoop(const ArgumentReader& reader, TermPtr count) {
  if (const SingleTerm* constant = count->AsConstant(); constant && constant->Int() <= 0) {
    reader.NoteDialect(u"0回以下のREPEATです。(Pelvanorではエラーになります)");
  }
  auto record = std::make_unique<SpForNextArgment>();
  record->Cnt = SystemVariable(reader, u"COUNT");
  record->Start = MakeConstant(0);
  record->End = std::move(count);
  record->Step = MakeConstant(1);
  return record;
}

bool TakesCondition(FunctionCode code) {
  using enum FunctionCode;
  return code == IF || code == ELSEIF || code == SIF || code == WHILE || code == LOOP;
}

// The term must not be null; callers put 0 in place of an omitted one first.
ArgumentPtr OneInteger(const ArgumentReader& reader, TermPtr term) {
  if (reader.Code() == FunctionCode::REPEAT) return RepeatLoop(reader, std::move(term));
  if (TakesCondition(reader.Code())) return std::make_unique<ConditionArgument>(std::move(term));

  auto record = MakeExpressionArgument(std::move(term));
  // ConstInt has a meaning only for a constant, so the range tests below must come after this
  // return.
  if (!record->IsConst) return record;
  if (reader.Code() == FunctionCode::CLEARLINE && record->ConstInt <= 0) {
    reader.Warn(u"引数に0以下の値が渡されています(この行は何もしません)");
  } else if (reader.Code() == FunctionCode::FONTSTYLE && record->ConstInt < 0) {
    reader.Warn(u"引数に負の値が渡されています(結果は不定です)");
  }
  return record;
}

}  // namespace

// Blanks are skipped first, so trailing spaces do not count as an argument. Other text is warned
// about and ignored.
ArgumentPtr Void(ArgumentReader& reader) {
  LexicalAnalyzer::SkipWhiteSpace(reader.Stream());
  if (!reader.Stream().EOS()) reader.Warn(u"引数は不要です");
  return std::make_unique<VoidArgument>();
}

ArgumentPtr IntExpression(ArgumentReader& reader) {
  TermPtr term = reader.popCheckedTerms()[0];
  // An omitted argument arrives as a null term.
  if (!term) {
    reader.Warn(reader.Line().Function().IsExtended()
                    ? u"省略できない引数が省略されています。Vokunaは0を補います"
                    : u"省略できない引数が省略されています。Vokunaは0を補いますがPelvanorの動作は不定です");
  }
  return OneInteger(reader, OrConstant(std::move(term), 0));
}

ArgumentPtr IntExpressionNullable(ArgumentReader& reader) {
  return OneInteger(reader, OrConstant(reader.popCheckedTerms()[0], 0));
}

ArgumentPtr StrExpression(ArgumentReader& reader) {
  auto record = std::make_unique<ExpressionArgument>();
  record->Term = reader.popCheckedTerms()[0];
  // IsConst is set here only when the argument was omitted and an empty string stands in for it. A
  // string literal that was written out leaves it false.
  record->IsConst = !record->Term;
  if (!record->Term) record->Term = MakeConstant(Text());
  return record;
}

ArgumentPtr Expression(ArgumentReader& reader) {
  auto record = std::make_unique<ExpressionArgument>();
  record->Term = reader.popCheckedTerms()[0];
  // An omitted argument leaves Term null and IsConst true, so the term must be tested before use.
  record->IsConst = !record->Term;
  return record;
}

ArgumentPtr Expressions(ArgumentReader& reader) {
  auto record = std::make_unique<ExpressionsArgument>();
  record->ArgumentTypeArray = reader.Signature().argumentTypeArray;
  record->ArgumentArray = reader.popCheckedTerms();
  return record;
}

ArgumentPtr IntAny(ArgumentReader& reader) {
  const bool is_return = reader.Code() == FunctionCode::RETURN;
  auto record = std::make_unique<ExpressionArrayArgument>();
  // This is a reference into the record, so the default put in place below also lands in the
  // record.
  TermList& terms = record->TermList = reader.popCheckedTerms();
  // Only RETURN may leave out its first value, which then counts as 0.
  if (!terms[0] && !is_return) reader.Refuse(kNoArgument);
  terms[0] = OrConstant(terms[0], 0);

  if (terms.size() > 1) {
    reader.NoteDialect(reader.Line().Function().Name(), u"の引数に複数の値が与えられています(Pelvanor：非対応です)");
    // With several values IsConst is left as the record was created; the constant shortcut
    // describes a single value.
    return record;
  }
  NoteConstant(*record, *terms[0]);
  if (is_return && !record->IsConst) {
    reader.NoteDialect(terms[0]->AsVariable()
                           ? u"RETURNの引数に変数が渡されています(Pelvanor：常に0を返します)"
                           : u"RETURNの引数に数式が渡されています(Pelvanor：Vokunaとは異なる値を返します)");
  }
  return record;
}

ArgumentPtr TwoIntegers(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpSwapCharaArgument>();
  record->X = terms[0];
  record->Y = terms[1];
  return record;
}

ArgumentPtr Case(ArgumentReader& reader) {
  WordCollection words = reader.popWords();
  auto record = std::make_unique<CaseArgument>();
  record->CaseExps = ExpressionParser::ReduceCaseExpressions(words);
  // Leftover words mean that the list broke off early, and an empty list is refused as well.
  if (!words.EOL() || record->CaseExps.empty()) reader.Refuse(kBadSyntax);
  for (CaseExpression& condition : record->CaseExps) condition.Reduce(reader.Context());
  return record;
}

ArgumentPtr Method(ArgumentReader& reader) {
  const FunctionIdentifier& row = reader.Line().Function();
  TermList terms = reader.popTerms();
  // The method checks its own arguments, which is why the terms were taken with popTerms. The
  // check has to precede the move of the terms into the new term below.
  if (const std::optional<Text> problem = row.Method()->CheckArgumentType(row.Name(), terms)) ThrowCodeVE(*problem);

  auto record = std::make_unique<MethodArgument>();
  record->MethodTerm = reader.Fold(MakeCounted<FunctionMethodTerm>(*row.Method(), std::move(terms)));
  return record;
}

}  // namespace vokuna::Builders
