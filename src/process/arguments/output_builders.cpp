/*
 * Builds the records of instructions that print or choose how printing looks. Raw and formatted
 * strings are read straight from the stream, the rest through checked terms or a word list. The
 * strict string builders add a test for empty text and then hand over to their nullable
 * counterparts, so both kinds yield the same record.
 */
#include "app/drawing.h"
#include "console/style_notation.h"
#include "platform/arithmetic.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "script/expression_parser.h"

namespace vokuna::Builders {
namespace {

void RequireText(ArgumentReader& reader) {
  if (reader.Stream().EOS()) reader.Refuse(kNoArgument);
}

}  // namespace

ArgumentPtr Str(ArgumentReader& reader) {
  RequireText(reader);
  // A colour name is a literal, so it can be checked while the line is parsed. Substring leaves
  // the stream where it is, and StrNullable reads the same text again.
  if (reader.Code() == FunctionCode::SETCOLORBYNAME || reader.Code() == FunctionCode::SETBGCOLORBYNAME) {
    RequireNamedColor(reader.Stream().Substring());
  }
  return StrNullable(reader);
}

ArgumentPtr StrNullable(ArgumentReader& reader) {
  // The rest of the line is taken as it stands, including blanks and commas, and is a constant.
  return MakeExpressionArgument(MakeConstant(Text(reader.Stream().Substring())));
}

ArgumentPtr FormStr(ArgumentReader& reader) {
  RequireText(reader);
  return FormStrNullable(reader);
}

ArgumentPtr FormStrNullable(ArgumentReader& reader) {
  return MakeExpressionArgument(reader.popFormattedString(FormStrEndWith::EoL, false));
}

ArgumentPtr FormStrAny(ArgumentReader& reader) {
  RequireText(reader);
  auto record = std::make_unique<ExpressionArrayArgument>();
  // The comma is consumed in the loop condition, and a comma at the very end adds no empty item:
  // "a,b," gives two strings.
  do {
    record->TermList.push_back(reader.popFormattedString(FormStrEndWith::Comma, false));
  } while (reader.Stream().Consume(u',') && !reader.Stream().EOS());
  return record;
}

ArgumentPtr PrintV(ArgumentReader& reader) {
  // Analysed directly instead of through popWords, because the words need the AnalyzePrintV flag.
  WordCollection words = LexicalAnalyzer::Analyse(reader.Stream(), LexEndWith::EoL, LexAnalyzeFlag::AnalyzePrintV);
  auto record = std::make_unique<SpPrintVArgument>();
  record->Terms = ExpressionParser::ReduceArguments(words, ArgsEndWith::EoL, false);
  for (TermPtr& term : record->Terms) {
    // ReduceArguments leaves a null term for an omitted argument, which must be caught before
    // folding.
    if (!term) reader.Refuse(u"引数を省略することはできません");
    term = reader.Fold(term);
  }
  return record;
}

ArgumentPtr PrintData(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<PrintDataArgument>();
  // Without an argument Var stays unset, whereas StrData falls back to RESULTS.
  if (terms[0]) record->Var = reader.getChangeableVariable(terms, 1);
  return record;
}

ArgumentPtr StrData(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<StrDataArgument>();
  record->Var = terms[0] ? reader.getChangeableVariable(terms, 1) : SystemVariable(reader, u"RESULTS");
  return record;
}

ArgumentPtr Bar(ArgumentReader& reader) {
  auto record = std::make_unique<SpBarArgument>();
  record->Terms = reader.popCheckedTerms();
  // Gives the record exactly three slots, whatever number of terms was read.
  record->Terms.resize(3);
  return record;
}

ArgumentPtr Button(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpButtonArgument>();
  record->PrintStrTerm = terms[0];
  record->ButtonWord = terms[1];
  return record;
}

ArgumentPtr SetColor(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpColorArgument>();
  // The second argument tells the two forms apart: without it the first is the whole colour, with
  // it a third is required.
  if (!terms[1]) {
    record->RGB = terms[0];
    NoteConstant(*record, *record->RGB);
    return record;
  }
  if (!terms[2]) reader.Refuse(u"SETCOLORの引数の数が不正です(SETCOLORの引数は1個もしくは3個です)");

  record->R = terms[0];
  record->G = terms[1];
  record->B = terms[2];
  // Starts as true and falls to false for good at the first channel that is not constant, which
  // also resets ConstInt to 0.
  record->IsConst = true;
  for (const TermPtr& channel : {record->R, record->G, record->B}) {
    const SingleTerm* constant = channel->AsConstant();
    record->IsConst = record->IsConst && constant;
    // Shifts the earlier channels up by 8 bits and adds the next: 255, 128, 0 gives 255, then
    // 65408, then 16744448. The wrapping operations keep huge constants clear of signed overflow,
    // which is undefined in C++.
    record->ConstInt = record->IsConst ? WrappingAdd(WrappingShiftLeft(record->ConstInt, 8), constant->Int()) : 0;
  }
  return record;
}

}  // namespace vokuna::Builders
