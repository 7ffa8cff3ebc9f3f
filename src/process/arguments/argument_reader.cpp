/*
 * Runs a builder over one line and supplies the operations it reads the argument text with.
 * CreateArgument makes a reader for the line, calls the builder function and turns a thrown
 * Refusal into null. The pop operations consume one shared stream, so they have to be called in
 * the order of the text. checkArgumentType holds a term list against the signature, and
 * popCheckedTerms pads the result so that builders can index every listed position.
 */
#include "process/arguments/argument_reader.h"

#include <algorithm>

#include "app/parser_mediator.h"
#include "process/function_identifier.h"
#include "script/expression_mediator.h"
#include "script/expression_parser.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {

ArgumentPtr ArgumentBuilder::CreateArgument(InstructionLine& line, ExpressionMediator& exm) const {
  ArgumentReader reader(line, exm, signature_);
  try {
    return function_(reader);
  } catch (const ArgumentReader::Refusal&) {
    return nullptr;
  }
}

WordCollection ArgumentReader::popWords() { return LexicalAnalyzer::Analyse(stream_, LexEndWith::EoL); }

TermList ArgumentReader::popTerms() {
  WordCollection words = popWords();
  return ExpressionParser::ReduceArguments(words, ArgsEndWith::EoL, false);
}

TermPtr ArgumentReader::popFormattedString(FormStrEndWith end_with, bool trim) {
  return Fold(ExpressionParser::ToStrFormTerm(LexicalAnalyzer::AnalyseFormattedString(stream_, end_with, trim)));
}

void ArgumentReader::checkArgumentType(TermList& terms) const {
  const Text& types = signature_.argumentTypeArray;
  const size_t required = signature_.minArg < 0 ? types.size() : static_cast<size_t>(signature_.minArg);
  if (terms.size() < required) Refuse(Builders::kTooFewArguments);

  size_t compared = terms.size();
  if (compared > types.size() && !signature_.argAny) {
    Warn(Builders::kTooManyArguments);
    // Surplus terms escape the type check but stay in the list; they are neither refused nor
    // removed.
    compared = types.size();
  }
  for (size_t i = 0; i < compared; ++i) {
    // Positions past the signature reuse its last letter: with SSA and argAny, a fifth term is
    // checked as A.
    const Char type = types[std::min(i, types.size() - 1)];
    if (type == u'-') continue;
    // A blank between commas is refused even at an optional position, so examined arguments can
    // only be left off from the end. Builders rely on this: if a later term is there, the earlier
    // examined ones are too.
    if (!terms[i]) Refuse(u"第", i + 1, u"引数を認識できません");
    if (type != u'A' && terms[i]->IsInteger() != (type == u'I')) Refuse(u"第", i + 1, u"引数の型が正しくありません");
  }
  RestructureAll(terms, exm_);
}

TermList ArgumentReader::popCheckedTerms() {
  TermList terms = popTerms();
  checkArgumentType(terms);
  // AAII with one argument gives four entries, three of them null. Taking the larger size keeps
  // the further arguments that argAny admits.
  terms.resize(std::max(terms.size(), signature_.argumentTypeArray.size()));
  return terms;
}

VariableTermPtr ArgumentReader::getChangeableVariable(const TermList& terms, size_t position) const {
  VariableTermPtr variable = TryChangeableVariable(terms, position);
  if (!variable) throw Refusal{};
  return variable;
}

VariableTermPtr ArgumentReader::TryChangeableVariable(const TermList& terms, size_t position) const {
  // The position counts from 1 and the list from 0. The list must reach that far, which
  // popCheckedTerms ensures for the positions of the signature.
  VariableTermPtr variable = Builders::ToVariable(terms[position - 1]);
  if (variable && !variable->Identifier().IsConst()) return variable;
  const TextView problem =
      variable ? u"引数に変更できない変数を指定することはできません" : u"引数に変数以外を指定することはできません";
  warn(Concat(u"第", position, problem), 2, false);
  return nullptr;
}

void ArgumentReader::warn(TextView message, int level, bool is_back_comp) const {
  const Text text = Code() == FunctionCode::SET ? Text(message) : Concat(line_.Function().Name(), u"命令:", message);
  ParserMediator::Warn(text, line_, level, level >= 2, is_back_comp);
}

namespace Builders {

void NoteConstant(Argument& record, const IOperandTerm& term) {
  const SingleTerm* constant = term.AsConstant();
  if (!constant) return;
  record.IsConst = true;
  // Both values are copied whatever the type of the constant, so the user of the record has to
  // know which one applies.
  record.ConstInt = constant->Int();
  record.ConstStr = constant->Str();
}

std::unique_ptr<ExpressionArgument> MakeExpressionArgument(TermPtr term) {
  auto record = std::make_unique<ExpressionArgument>();
  // Has to come before the move, which leaves the term empty. The term must not be null.
  NoteConstant(*record, *term);
  record->Term = std::move(term);
  return record;
}

VariableTermPtr ToVariable(const TermPtr& term) { return VariableTermPtr(term ? term->AsVariable() : nullptr); }

VariableTermPtr SystemVariable(const ArgumentReader& reader, TextView name) {
  VariableToken& token = reader.Context().VEvaluator->VariableData().GetSystemVariableToken(name);
  return ToVariable(reader.Fold(MakeCounted<VariableTerm>(token, TermList{MakeConstant(0)})));
}

TermPtr OrConstant(TermPtr term, Int value) { return term ? std::move(term) : MakeConstant(value); }

}  // namespace Builders
}  // namespace vokuna
