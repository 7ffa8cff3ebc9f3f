/*
 * Builds the term for a variable from its token and the indices written after its name. One
 * overload reads the indices from the words and passes them to the other, which supplies those
 * left out, rejects a wrong count and wraps text indices so that they yield numbers. A character
 * variable takes one index more than its dimension: the character, which comes first and can
 * default to TARGET.
 */
#include "variables/variable_parser.h"

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "loader/constant_data.h"
#include "script/expression_mediator.h"
#include "script/expression_parser.h"
#include "script/identifier_dictionary.h"
#include "script/word.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

constexpr TextView kTooManyIndices = u"の引数が多すぎます";
constexpr TextView kIndicesRequired = u"の引数は省略できません";

// A text written as an index: it stands for the number that the variable's name table gives it.
class VariableStrArgTerm final : public IOperandTerm {
 public:
  VariableStrArgTerm(VariableCode parent_code, TermPtr name, int position)
      : IOperandTerm(OperandType::Integer), name_(std::move(name)), parent_code_(parent_code), position_(position) {}

  Int GetIntValue(ExpressionMediator& exm) const override {
    // The table is fetched before the name is evaluated, so a position that takes no names fails
    // before the name's expression can have any effect.
    const KeywordDictionary& dictionary = Dictionary(exm);
    Text scratch;
    const TextView name = name_->ViewStrValue(exm, scratch);
    const auto found = dictionary.find(name);
    if (found != dictionary.end()) return found->second;
    // The tables word the error for an empty or unknown name.
    return exm.VEvaluator->Constant().KeywordToInteger(parent_code_, name, position_);
  }

  TermPtr Restructure(ExpressionMediator& exm) override {
    // A position that takes no names fails now, even when the name is computed.
    Dictionary(exm);
    name_ = name_->Restructure(exm);
    // A constant name is looked up now and the whole term becomes a number, so an unknown name is
    // reported while folding and not at the first run.
    if (name_->AsConstant()) return GetValue(exm);
    return TermPtr(this);
  }

  bool IsInert() const override { return name_->IsInert(); }

 private:
  const KeywordDictionary& Dictionary(ExpressionMediator& exm) const {
    // Code and position never change after construction, so the table is looked up once and the
    // pointer kept.
    if (!dictionary_) {
      TextView file;
      dictionary_ = exm.VEvaluator->Constant().GetKeywordDictionary(file, parent_code_, position_);
    }
    return *dictionary_;
  }

  TermPtr name_;
  VariableCode parent_code_;
  int position_;
  mutable const KeywordDictionary* dictionary_ = nullptr;
};

TermPtr ZeroTerm() {
  // One constant serves all implied zeros, so several terms can hold the same index object.
  static const TermPtr zero = MakeConstant(Int{0});
  return zero;
}

TermPtr TargetTerm() {
  // This is a term that reads TARGET and not its present value, so a defaulted character follows
  // later changes of TARGET.
  return VariableParser::ReduceVariable(GlobalStatic::VariableData->GetSystemVariableToken(VariableCode::TARGET));
}

// Whether a variable written with no index at all means the whole variable, for lack of defaults.
bool HasNoDefaultIndices(const VariableToken& token) {
  return token.Dimension() > 1 || (token.IsCharacterData() && Config::SystemNoTarget);
}

// For a one-dimensional character array a single index means the element: 5 becomes TARGET, 5, and
// no index at all becomes TARGET, 0. A character variable that is no array needs just the
// character, so an empty list becomes TARGET.
void CompleteCharacterIndices(const VariableToken& token, TermList& indices) {
  const size_t needed = token.Dimension() + 1;
  if (indices.size() == needed) return;
  if (indices.size() > needed) ThrowCodeVE(u"キャラクタ変数", token.Name(), kTooManyIndices);
  if (token.IsArray2D()) ThrowCodeVE(u"キャラクタ二次元配列変数", token.Name(), kIndicesRequired);
  if (Config::SystemNoTarget) {
    ThrowCodeVE(u"キャラクタ配列変数", token.Name(), kIndicesRequired, u"(コンフィグにより禁止が選択されています)");
  }
  indices.insert(indices.begin(), TargetTerm());
  if (indices.size() < needed) indices.push_back(ZeroTerm());
}

// Only a limit that is already constant can be judged here; a computed one passes.
void CheckRandLimit(const TermList& indices) {
  if (indices.empty()) ThrowCodeVE(u"RANDの引数が省略されています");
  const SingleTerm* limit = indices[0]->AsConstant();
  if (limit && limit->IsInteger() && limit->Int() == 0) ThrowCodeVE(u"RANDの引数に0が与えられています");
}

void CompleteIndices(const VariableToken& token, TermList& indices) {
  const Text& name = token.Name();
  switch (token.Dimension()) {
    case 0:
      if (!indices.empty()) ThrowCodeVE(u"配列でない変数", name, u"を引数付きで呼び出しています");
      break;
    case 1:
      if (indices.size() > 1) ThrowCodeVE(u"一次元配列変数", name, kTooManyIndices);
      // This must come before the implied zero is added, or a missing limit would be taken for a
      // written 0.
      if (token.Code() == VariableCode::RAND && !Config::CompatiRAND) CheckRandLimit(indices);
      if (indices.empty()) indices.push_back(ZeroTerm());
      break;
    case 2:
      if (indices.size() < 2) ThrowCodeVE(u"二次元配列変数", name, kIndicesRequired);
      if (indices.size() > 2) ThrowCodeVE(u"二次元配列", name, kTooManyIndices);
      break;
    default:
      if (indices.size() < 3) ThrowCodeVE(u"三次元配列変数", name, kIndicesRequired);
  }
}

}  // namespace

TermPtr VariableParser::ReduceVariable(VariableToken& token, WordCollection& words) {
  TermList indices;
  while (words.Current().Type() == u':') {
    // Testing before the next index is parsed keeps the list within what Indices can hold.
    if (indices.size() == Indices().size()) ThrowCodeVE(token.Name(), kTooManyIndices);
    words.ShiftNext();
    indices.reserve(Indices().size());
    indices.push_back(ExpressionParser::ReduceVariableArgument(words, token.Code()));
  }
  return ReduceVariable(token, std::move(indices));
}

TermPtr VariableParser::ReduceVariable(VariableToken& token, TermList indices) {
  if (indices.empty()) {
    if (HasNoDefaultIndices(token)) return MakeCounted<VariableNoArgTerm>(token);
    // An array written without indices means its first cell, so a term already kept for that cell
    // is shared instead of building another.
    if (const ArrayToken* array = AsArray(token); array && array->FirstCellTerm) return array->FirstCellTerm;
  }
  if (token.IsCharacterData()) {
    CompleteCharacterIndices(token, indices);
  } else {
    CompleteIndices(token, indices);
  }

  // Names are wrapped only after completion, because the position that selects the table counts
  // the inserted character. A lone text index of a character array thus gets position 1, not 0.
  for (int position = 0; position < std::ssize(indices); ++position) {
    TermPtr& index = indices[position];
    if (index->IsString()) index = MakeCounted<VariableStrArgTerm>(token.Code(), index, position);
  }
  return MakeCounted<VariableTerm>(token, indices);
}

bool VariableParser::IsVariable(TextView text) {
  if (text.empty()) return false;
  // Without a ":" find returns npos and substr keeps the whole text, so both "A" and "A:5" look up
  // "A".
  const TextView name = text.substr(0, text.find(u':'));
  return GlobalStatic::IdentifierDictionary->GetVariableToken(name, std::nullopt, false) != nullptr;
}

}  // namespace vokuna
