/*
 * Builds the records of calls, FOR loops and reference assignments. A call is read in two stages:
 * first the name, plain or formatted, up to a bracket, comma or semicolon, then the lists that
 * follow it. Ref and RefByName differ in how the source is written but meet in Reference, which
 * looks names up in the global dictionaries. A name known at this point is resolved at once, and
 * one that depends on run-time values is kept as a term. The code after a refusal relies on Refuse
 * not returning.
 */
#include "app/global_static.h"
#include "loader/label_dictionary.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "process/called_function.h"
#include "script/expression_parser.h"
#include "script/identifier_dictionary.h"
#include "script/scanned_line.h"
#include "variables/variable_term.h"

namespace vokuna::Builders {
namespace {

// The name is taken as raw text rather than as an expression, and the delimiter stays in the
// stream for ReadCallLists. Blanks around the name are cut, those inside it are kept.
TermPtr ReadPlainName(ArgumentReader& reader) {
  constexpr TextView kBlanks = u" \t";
  Text name = LexicalAnalyzer::ReadString(reader.Stream(), StrEndWith::LeftParenthesis_Bracket_Comma_Semicolon);
  // For a name of blanks alone the search yields npos, and npos + 1 wraps to 0, so the whole text
  // is erased. CallSite then refuses the empty name.
  name.erase(name.find_last_not_of(kBlanks) + 1);
  name.erase(0, name.find_first_not_of(kBlanks));
  return MakeConstant(std::move(name));
}

TermPtr ReadFormattedName(ArgumentReader& reader) {
  return reader.popFormattedString(FormStrEndWith::LeftParenthesis_Bracket_Comma_Semicolon, true);
}

// What follows the name: nothing, "(arguments)", ", arguments", or "[sub-names]" and optionally "(arguments)".
void ReadCallLists(ArgumentReader& reader, CallSiteArgument& record) {
  // The opening character has to be noted before popWords uses up the stream.
  const Char opener = reader.Stream().Current();
  WordCollection words = reader.popWords();
  // Steps over the opener, so that the list starts at its first argument.
  words.ShiftNext();
  if (opener == u'(' || opener == u',') {
    // "CALL F(1, 2)" ends its list at the parenthesis, "CALL F, 1, 2" at the end of the line. Both
    // fill RowArgs with the same two terms.
    const ArgsEndWith end = opener == u'(' ? ArgsEndWith::RightParenthesis : ArgsEndWith::EoL;
    record.RowArgs = ExpressionParser::ReduceArguments(words, end, false);
    if (!words.EOL()) reader.Refuse(kBadSyntax);
  } else if (opener == u'[') {
    record.SubNames = ExpressionParser::ReduceArguments(words, ArgsEndWith::RightBracket, false);
    // Sub-names may stand alone, in which case RowArgs stays empty.
    if (words.EOL()) return;
    words.Consume(u'(');
    record.RowArgs = ExpressionParser::ReduceArguments(words, ArgsEndWith::RightParenthesis, false);
  }
}

// The name is read while the caller evaluates its argument, before this body runs, so the stream
// already stands behind the name when the lists are read.
template <typename Record>
ArgumentPtr CallSite(ArgumentReader& reader, const TermPtr& name) {
  auto record = std::make_unique<Record>();
  ReadCallLists(reader, *record);
  RestructureAll(record->SubNames, reader.Context());
  RestructureAll(record->RowArgs, reader.Context());
  NoteConstant(*record, *name);
  // Only a constant name can be tested for emptiness here. A formatted name that contains
  // variables gets its text later.
  if (record->IsConst && record->ConstStr.empty()) reader.Refuse(u"関数名が指定されていません");
  record->FuncnameTerm = name;
  return record;
}

Text ReadIdentifier(const ArgumentReader& reader, WordCollection& words) {
  const IdentifierWord* word = words.Current().As<IdentifierWord>();
  if (!word) reader.Refuse(kBadSyntax);
  words.ShiftNext();
  return word->Code;
}

// Reads the part that REF and REFBYNAME have in common: the target's identifier and the comma
// after it.
Text ReadRefTarget(const ArgumentReader& reader, WordCollection& words) {
  Text name = ReadIdentifier(reader, words);
  if (!words.Consume(u',')) reader.Refuse(kBadSyntax);
  return name;
}

// A function reference of that name takes precedence over a label. A label must carry the method
// attribute, because the reference is used within expressions.
void ResolveFunctionSource(const ArgumentReader& reader, const Text& name, RefArgument& record) {
  record.SrcRefMethodToken = GlobalStatic::IdentifierDictionary->GetRefMethod(name);
  if (record.SrcRefMethodToken) return;
  FunctionLabelLine* label = GlobalStatic::LabelDictionary->GetNonEventLabel(name);
  if (!label) reader.Refuse(u"式中関数", name, u"が見つかりません");
  if (!label->IsMethod) reader.Refuse(u"#FUNCTION(S)属性を持たない関数", name, u"は参照できません");
  record.SrcCalledFunction = CalledFunction::CreateCalledFunctionMethod(*label);
}

// The source is a string term, which names what is referred to.
ArgumentPtr Reference(const ArgumentReader& reader, const Text& target, TermPtr source) {
  auto record = std::make_unique<RefArgument>();
  // The target is sought first among function references, then among variables, where it must be
  // of reference type. Which of the two tokens is set decides how the source is looked up below.
  record->RefMethodToken = GlobalStatic::IdentifierDictionary->GetRefMethod(target);
  if (!record->RefMethodToken) {
    record->RefVarToken = FindVariable(target);
    if (!record->RefVarToken || !record->RefVarToken->IsReference()) {
      reader.Refuse(u"第一引数は関数参照か参照型変数でなければなりません");
    }
  }

  const SingleTerm* name = source->AsConstant();
  if (!name) {
    // The name is not known yet, so the term is stored and neither source token is set.
    record->SrcTerm = std::move(source);
  } else if (record->RefMethodToken) {
    ResolveFunctionSource(reader, name->Str(), *record);
  } else {
    record->SrcVarToken = FindVariable(name->Str());
    if (!record->SrcVarToken) reader.Refuse(u"変数", name->Str(), u"が見つかりません");
  }
  return record;
}

}  // namespace

ArgumentPtr Call(ArgumentReader& reader) { return CallSite<SpCallArgment>(reader, ReadPlainName(reader)); }
ArgumentPtr CallForm(ArgumentReader& reader) { return CallSite<SpCallArgment>(reader, ReadFormattedName(reader)); }
ArgumentPtr CallF(ArgumentReader& reader) { return CallSite<SpCallFArgment>(reader, ReadPlainName(reader)); }
ArgumentPtr CallFormF(ArgumentReader& reader) { return CallSite<SpCallFArgment>(reader, ReadFormattedName(reader)); }

ArgumentPtr ForNext(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpForNextArgment>();
  // getChangeableVariable counts arguments from 1, so 1 stands for terms[0].
  record->Cnt = reader.getChangeableVariable(terms, 1);
  if (record->Cnt->Identifier().IsCharacterData()) reader.Refuse(u"第1引数にキャラクタ変数を指定することはできません");
  // "FOR I, , 10" therefore starts at 0 and, with the fourth argument also missing, steps by 1.
  // The end has no default.
  record->Start = OrConstant(terms[1], 0);
  if (!record->Start->IsInteger()) reader.Refuse(u"第2引数の型が違います");
  record->End = terms[2];
  record->Step = OrConstant(terms[3], 1);
  return record;
}

ArgumentPtr Ref(ArgumentReader& reader) {
  WordCollection words = reader.popWords();
  const Text target = ReadRefTarget(reader, words);
  Text source = ReadIdentifier(reader, words);
  if (!words.EOL()) reader.Refuse(kBadSyntax);
  // Wrapping the identifier in a constant makes Reference resolve it at once, just as for a
  // literal name in RefByName.
  return Reference(reader, target, MakeConstant(std::move(source)));
}

ArgumentPtr RefByName(ArgumentReader& reader) {
  WordCollection words = reader.popWords();
  const Text target = ReadRefTarget(reader, words);
  const TermPtr source = ExpressionParser::ReduceExpressionTerm(words, TermEndWith::EoL);
  // The source must be a string expression that uses up the line; a number or trailing words are
  // refused.
  if (!source || !source->IsString() || !words.EOL()) reader.Refuse(kBadSyntax);
  // Folding turns an expression of constants into one constant, so that its name too can be looked
  // up now.
  return Reference(reader, target, reader.Fold(source));
}

}  // namespace vokuna::Builders
