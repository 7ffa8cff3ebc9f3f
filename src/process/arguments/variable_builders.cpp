/*
 * Builds the records of instructions that write their result into a variable. Apart from Times,
 * the builders take checked terms and let getChangeableVariable turn a term into a destination
 * that may be written to. Times splits its line at the comma by hand: the words before it become
 * the variable, and the text after it is read as a real number.
 */
#include "app/str_conv.h"
#include "platform/arithmetic.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "script/expression_parser.h"
#include "variables/variable_term.h"

namespace vokuna::Builders {
namespace {

// Text that is no number gives a warning and a factor of 0, so the line still gets a record. Text
// after the number is warned about and ignored.
double ReadFactor(ArgumentReader& reader) {
  StringStream& stream = reader.Stream();
  LexicalAnalyzer::SkipWhiteSpace(stream);
  const std::optional<double> factor = LexicalAnalyzer::ReadDouble(stream);
  if (!factor) {
    reader.Warn(u"第２引数が実数値ではありません（常に0と解釈されます）");
    return 0;
  }
  LexicalAnalyzer::SkipWhiteSpace(stream);
  if (!stream.EOS()) reader.Warn(kTooManyArguments);
  return *factor;
}

}  // namespace

// The factor is the language's only real number, so it is read from the text and not from tokens.
ArgumentPtr Times(ArgumentReader& reader) {
  WordCollection words = LexicalAnalyzer::Analyse(reader.Stream(), LexEndWith::Comma);
  // The analysis stops at the comma, which is stepped over here. If nothing is left after that,
  // the factor is missing.
  reader.Stream().ShiftNext();
  if (reader.Stream().EOS()) reader.Refuse(kTooFewArguments);

  auto record = std::make_unique<SpTimesArgument>();
  record->DoubleValue = ReadFactor(reader);
  // Both forms of the factor are stored: the double as read and the decimal that multiplies
  // exactly.
  record->DecimalValue = Decimal(record->DoubleValue);

  // The collection holds just the words before the comma, so its end is the end of the first
  // argument.
  const TermPtr term = reader.Fold(ExpressionParser::ReduceExpressionTerm(words, TermEndWith::EoL));
  if (!term) reader.Refuse(kBadSyntax);
  record->VariableDest = ToVariable(term);
  if (!record->VariableDest) reader.Refuse(kFirstIsNoVariable);
  if (term->IsString()) reader.Refuse(u"第１引数を文字列変数にすることはできません");
  if (record->VariableDest->Identifier().IsConst()) {
    reader.Refuse(u"第１引数に変更できない変数を指定することはできません");
  }
  return record;
}

ArgumentPtr Power(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpPowerArgument>();
  record->VariableDest = reader.getChangeableVariable(terms, 1);
  record->X = terms[1];
  record->Y = terms[2];
  return record;
}

ArgumentPtr SwapVar(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpSwapVarArgument>();
  record->var1 = reader.getChangeableVariable(terms, 1);
  record->var2 = reader.getChangeableVariable(terms, 2);
  // Both must be integers or both strings, as each value ends up in the other variable.
  if (terms[0]->GetOperandType() != terms[1]->GetOperandType()) reader.Refuse(u"引数の型が異なります");
  // Set only for integers, with a second term that is inert and with neither variable calculated.
  // Other pairs are valid as well but leave the flag false.
  record->SwapsCells = terms[0]->IsInteger() && terms[1]->IsInert() && !record->var1->Identifier().IsCalc() &&
                       !record->var2->Identifier().IsCalc();
  return record;
}

ArgumentPtr Bit(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<BitArgument>();
  record->VariableDest = reader.getChangeableVariable(terms, 1);
  // Everything after the destination is a bit number, so one line can name several.
  record->Term.assign(terms.begin() + 1, terms.end());
  for (size_t i = 1; i < terms.size(); ++i) {
    const SingleTerm* bit = terms[i]->AsConstant();
    // A constant must lie from 0 to 63: a 64 in terms[1] is refused as argument 2. Other
    // expressions have no known value yet and pass.
    if (bit && !IsIndexOf(bit->Int(), kIntBits)) {
      reader.Refuse(u"第", FullWidthNumber(i + 1), u"引数(", bit->Int(), u")が範囲(０～６３)を超えています");
    }
  }
  return record;
}

ArgumentPtr GetInt(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpGetIntArgument>();
  // Without an argument the destination is the system variable RESULT.
  record->VarToken = terms[0] ? reader.getChangeableVariable(terms, 1) : SystemVariable(reader, u"RESULT");
  return record;
}

}  // namespace vokuna::Builders
