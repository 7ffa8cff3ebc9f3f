/*
 * Parses the argument lists of array instructions into records: size, fill, remove, shift, sort,
 * copy and split. Several builders take a checked list from popCheckedTerms and then test what a
 * signature cannot express, such as the number of dimensions or two matching types. VarSize and
 * the two sorts read the text or its words themselves. A Refuse call leaves the builder at once,
 * so the lines behind it can rely on what was tested. Omitted arguments become a default constant
 * or a system variable, or stay null.
 */
#include "app/global_static.h"
#include "loader/constant_data.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/array_copy_check.h"
#include "process/arguments/builders.h"
#include "script/expression_parser.h"
#include "script/scanned_line.h"
#include "variables/variable_term.h"

namespace vokuna::Builders {
namespace {

// The value that VARSET and CVARSET store: the one given, or else the empty value of the variable's type.
TermPtr FillValue(const ArgumentReader& reader, const VariableTerm& variable, const TermPtr& value) {
  if (!value) return variable.IsString() ? MakeConstant(Text()) : MakeConstant(0);
  // The signature letter A lets either type through, so the match with the variable has to be
  // tested here.
  if (value->GetOperandType() != variable.GetOperandType()) reader.Refuse(u"２つの引数の型が一致していません");
  return value;
}

void RequireArray1D(const ArgumentReader& reader, const VariableTerm& variable) {
  if (variable.Identifier().IsArray1D()) return;
  reader.Refuse(u"第１引数に１次元配列もしくは配列型キャラクタ変数以外を指定することはできません");
}

// The two sorts are read token by token, because FORWARD and BACK are words and not expressions.

// Also steps over the comma behind the term.
TermPtr ReadListedTerm(WordCollection& words) {
  TermPtr term = ExpressionParser::ReduceExpressionTerm(words, TermEndWith::Comma);
  words.ShiftNext();
  return term;
}

VariableTermPtr RequireSortVariable(const ArgumentReader& reader, const TermPtr& term) {
  // A missing term is reported as bad syntax, apart from a term that is there but is no variable.
  if (!term) reader.Refuse(kBadSyntax);
  if (!term->AsVariable()) reader.Refuse(kFirstIsNoVariable);
  return ToVariable(term);
}

TermPtr ReadSortBound(const ArgumentReader& reader, WordCollection& words, TextView position) {
  // The end of the line means that the bound was left out, which is allowed. A bound that is there
  // but cannot be read is refused instead.
  if (words.EOL()) return nullptr;
  const TermPtr term = ReadListedTerm(words);
  if (!term) reader.Refuse(position, u"が解釈出来ません");
  if (!term->IsInteger()) reader.Refuse(position, u"が数値ではありません");
  return reader.Fold(term);
}

// UNDEF is not always an error: SortChara uses it to find out whether the first word is a sort key
// or already the order.
SortOrder ToSortOrder(const Word& word) {
  if (word.IsKeyword(u"FORWARD")) return SortOrder::ASCENDING;
  return word.IsKeyword(u"BACK") ? SortOrder::DESENDING : SortOrder::UNDEF;
}

// The variable that a constant name stands for; null when the name is only known at run time.
const VariableToken* ConstantCopyOperand(const ArgumentReader& reader, const IOperandTerm& term,
                                         ArrayCopyOperand operand) {
  if (!term.AsConstant()) return nullptr;
  const Text& name = term.AsConstant()->Str();
  const VariableToken* variable = FindVariable(name);
  if (!variable) reader.Refuse(ArrayCopyHeading(operand), u'"', name, u"\"は変数名として存在しません");
  if (const std::optional<Text> problem = CheckArrayCopyOperand(*variable, name, operand)) reader.Refuse(*problem);
  return variable;
}

}  // namespace

ArgumentPtr VarSize(ArgumentReader& reader) {
  const std::optional<IdentifierWord> name = LexicalAnalyzer::ReadSingleIdentifierWord(reader.Stream());
  if (!name) reader.Refuse(u"第１引数を読み取ることができません");
  VariableToken* variable = FindVariable(name->Code);
  if (!variable) reader.Refuse(kFirstIsNoVariable);
  // RAND is refused by its code, whatever its Dimension says.
  if (variable->Dimension() == 0 || variable->Code() == VariableCode::RAND) {
    reader.Refuse(u"第１引数に配列でない変数を指定することはできません");
  }
  LexicalAnalyzer::SkipWhiteSpace(reader.Stream());
  if (!reader.Stream().EOS()) reader.Warn(u"引数の後に余分な文字があります");

  auto record = std::make_unique<SpVarsizeArgument>();
  record->VariableID = variable;
  return record;
}

ArgumentPtr VarSet(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpVarSetArgument>();
  record->VariableDest = reader.getChangeableVariable(terms, 1);
  record->Start = terms[2];
  record->End = terms[3];

  VariableToken& variable = record->VariableDest->Identifier();
  if (record->VariableDest->LacksIndices()) {
    // Testing Start covers End as well, since the list check has refused a blank third argument in
    // front of a fourth.
    if (record->Start) {
      reader.Refuse(u"対象となる変数", variable.Name(), u"の要素を省略する場合には第3引数以降を設定できません");
    }
    // The term without indices is replaced by one made from the token alone. Its type is still
    // that of the variable, which FillValue compares below.
    record->VariableDest = MakeCounted<FixedVariableTerm>(variable);
  } else if (record->Start && !variable.IsArray1D()) {
    // Only a warning: Start and End stay in the record and are not cleared here.
    reader.Warn(u"第３引数以降は1次元配列以外では無視されます");
  }
  record->Term = FillValue(reader, *record->VariableDest, terms[1]);
  return record;
}

ArgumentPtr CVarSet(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpCVarSetArgument>();
  record->VariableDest = reader.getChangeableVariable(terms, 1);
  // The term is null only when the list ends after the variable. Index is then the constant 0.
  record->Index = OrConstant(terms[1], 0);
  record->Start = terms[3];
  record->End = terms[4];

  const VariableToken& variable = record->VariableDest->Identifier();
  if (!variable.IsCharacterData()) reader.Refuse(u"第１引数にキャラクタ変数以外の変数を指定することはできません");
  if (variable.IsArray2D()) reader.Refuse(u"第１引数に二次元配列の変数を指定することはできません");
  // Only a constant string can be looked up now. An index that is computed at run time passes, and
  // so does a string index on a variable that is not a one-dimensional array.
  if (const SingleTerm* index = record->Index->AsConstant(); index && index->IsString() && variable.IsArray1D()) {
    if (!GlobalStatic::ConstantData->isDefined(variable.Code(), index->Str())) {
      reader.Refuse(u"文字列", index->Str(), u"は変数", variable.Name(), u"の要素ではありません");
    }
  }
  if (record->Start && !variable.IsArray1D()) reader.Warn(u"第４引数以降は1次元配列以外では無視されます");
  record->Term = FillValue(reader, *record->VariableDest, terms[2]);
  return record;
}

ArgumentPtr ArrayRemove(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpArrayControlArgument>();
  record->VarToken = reader.getChangeableVariable(terms, 1);
  record->Num1 = terms[1];
  record->Num2 = terms[2];
  return record;
}

ArgumentPtr ArrayShift(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpArrayShiftArgument>();
  record->VarToken = reader.getChangeableVariable(terms, 1);
  RequireArray1D(reader, *record->VarToken);
  // The signature AIAII with a minimum of 3 guarantees the first three terms, so they are used
  // without a null test. Both A positions accept either type, hence this comparison.
  if (terms[0]->GetOperandType() != terms[2]->GetOperandType()) reader.Refuse(u"第１引数と第３引数の型が違います");
  record->Num1 = terms[1];
  record->Num2 = terms[2];
  // With three arguments, as in X, 1, 0, Num3 becomes the constant 0 and Num4 stays null.
  record->Num3 = OrConstant(terms[3], 0);
  record->Num4 = terms[4];
  return record;
}

ArgumentPtr ArraySort(ArgumentReader& reader) {
  WordCollection words = reader.popWords();
  auto record = std::make_unique<SpArraySortArgument>();
  // Folded at once, so a constant index is already checked here, which SortChara avoids.
  record->VarToken = RequireSortVariable(reader, reader.Fold(ReadListedTerm(words)));
  if (record->VarToken->Identifier().IsConst()) reader.Refuse(u"第１引数が変更できない変数です");
  RequireArray1D(reader, *record->VarToken);

  // Without an order the rest of the line is not looked at, even if it holds a range.
  if (words.Current().Type() == Word::kIdentifier) {
    record->Order = ToSortOrder(words.Current());
    if (record->Order == SortOrder::UNDEF) {
      reader.Refuse(u"第２引数にソート方法指定子（FORWARD or BACK）以外が指定されています");
    }
    // The first step passes the order word and the second the comma behind it. For X, FORWARD, 2,
    // 5 the words then stand at 2, which becomes Num1, and 5 becomes Num2.
    words.ShiftNext();
    words.ShiftNext();
    record->Num1 = ReadSortBound(reader, words, u"第３引数");
    record->Num2 = ReadSortBound(reader, words, u"第４引数");
    if (!words.EOL()) reader.Warn(kTooManyArguments);
  }
  // Stands outside the branch so that a line without an order gets 0 too. Num2 stays null when
  // there is no fourth argument.
  record->Num1 = OrConstant(record->Num1, 0);
  return record;
}

ArgumentPtr ArrayCopy(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  const VariableToken* source = ConstantCopyOperand(reader, *terms[0], ArrayCopyOperand::Source);
  const VariableToken* destination = ConstantCopyOperand(reader, *terms[1], ArrayCopyOperand::Destination);
  // The pair can be compared only if both names are constant. If either is known only at run time,
  // dimension and type are not compared here.
  if (source && destination) {
    if (source->Dimension() != destination->Dimension()) reader.Refuse(u"ARRAYCOPY命令の2つの引数の次元が異なります");
    if (source->IsString() != destination->IsString()) reader.Refuse(kArrayCopyTypeMismatch);
  }

  auto record = std::make_unique<SpCopyArrayArgument>();
  record->VarName1 = terms[0];
  record->VarName2 = terms[1];
  return record;
}

ArgumentPtr SortChara(ArgumentReader& reader) {
  WordCollection words = reader.popWords();
  auto record = std::make_unique<SpSortcharaArgument>();
  // Looks at the first word without taking it. In a line that holds just BACK, the key is NO and
  // the word is read below as the order.
  if (words.EOL() || ToSortOrder(words.Current()) != SortOrder::UNDEF) {
    record->SortKey = SystemVariable(reader, u"NO");
  } else {
    // Folding would check a constant index, which is for the sort to do: it has a message of its own.
    record->SortKey = RequireSortVariable(reader, ReadListedTerm(words));
    if (!record->SortKey->Identifier().IsCharacterData()) {
      reader.Refuse(u"第１引数はキャラクタ変数でなければなりません");
    }
  }
  // The line may end after the key. The order then keeps the initial value of the record.
  if (words.EOL()) return record;

  record->SortOrder = ToSortOrder(words.Current());
  if (record->SortOrder == SortOrder::UNDEF) reader.Refuse(kBadSyntax);
  words.ShiftNext();
  if (!words.EOL()) reader.Warn(kTooManyArguments);
  return record;
}

ArgumentPtr Split(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpSplitArgument>();
  record->TargetStr = terms[0];
  record->Split = terms[1];
  // Keeps the variable's token and not the term, so an index written with the variable is not
  // recorded.
  record->Var = &reader.getChangeableVariable(terms, 3)->Identifier();
  if (record->Var->Dimension() == 0) reader.Refuse(u"第３引数は配列変数でなければなりません");
  // Without a fourth argument Num is element 0 of RESULT. One that is given but cannot be written
  // is refused, not replaced.
  record->Num = terms[3] ? reader.getChangeableVariable(terms, 4) : SystemVariable(reader, u"RESULT");
  return record;
}

ArgumentPtr HtmlSplit(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpHtmlSplitArgument>();
  record->TargetStr = terms[0];
  // A variable that cannot be written is reported, but the builder goes on with RESULTS in its
  // place, so the third argument is still checked.
  const VariableTermPtr destination = terms[1] ? reader.TryChangeableVariable(terms, 2) : nullptr;
  // The term may be a temporary that ends with this statement. The pointer refers to its token,
  // which has to outlive it.
  record->Var = &(destination ? destination : SystemVariable(reader, u"RESULTS"))->Identifier();
  if (!record->Var->IsArray1D() || record->Var->IsCharacterData()) {
    reader.Refuse(u"第２引数は非キャラ型の1次元配列変数でなければなりません");
  }
  record->Num = terms[2] ? reader.getChangeableVariable(terms, 3) : SystemVariable(reader, u"RESULT");
  return record;
}

}  // namespace vokuna::Builders
