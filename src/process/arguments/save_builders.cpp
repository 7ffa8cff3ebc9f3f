/*
 * Builds the records of the save instructions. SaveVar and SaveChara share a layout in which two
 * leading arguments are followed by the items to save, and both look for items listed twice. Such
 * a repetition gives a warning and a null result instead of a record, while an item of an
 * unsuitable kind or range is refused.
 */
#include <algorithm>

#include "platform/arithmetic.h"
#include "process/arguments/argument_reader.h"
#include "process/arguments/builders.h"
#include "variables/variable_term.h"

namespace vokuna::Builders {
namespace {

// What is saved follows the file's name and its comment.
constexpr size_t kFirstItem = 2;

constexpr TextView kSavedTwice = u"を二度以上保存しようとしています";

// Character data is tested first, so that its message can point to SAVECHARA.
void RequireSavable(const ArgumentReader& reader, const VariableToken& variable) {
  const Text& name = variable.Name();
  if (variable.IsCharacterData()) {
    reader.Refuse(u"キャラクタ変数", name, u"はセーブできません(キャラクタ変数のSAVEにはSAVECHARAを使用します)");
  }
  if (variable.IsPrivate()) reader.Refuse(u"プライベート変数", name, u"はセーブできません");
  if (variable.IsLocal()) reader.Refuse(u"ローカル変数", name, u"はセーブできません");
  if (variable.IsCalc()) reader.Refuse(u"疑似変数はセーブできません");
  if (variable.IsReference()) reader.Refuse(u"参照型変数はセーブできません");
}

}  // namespace

ArgumentPtr SaveData(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpSaveDataArgument>();
  record->Target = terms[0];
  record->StrExpression = terms[1];
  return record;
}

ArgumentPtr SaveVar(ArgumentReader& reader) {
  const TermList terms = reader.popCheckedTerms();
  auto record = std::make_unique<SpSaveVarArgument>();
  record->Term = terms[0];
  record->SavMes = terms[1];

  std::vector<VariableToken*>& variables = record->VarTokens;
  for (size_t i = kFirstItem; i < terms.size(); ++i) {
    // The index counts from 0 and the argument number from 1, so the first item, terms[2], is
    // argument 3.
    variables.push_back(&reader.getChangeableVariable(terms, i + 1)->Identifier());
    RequireSavable(reader, *variables.back());
  }
  for (const VariableToken* variable : variables) {
    // Tokens are compared by address, so two elements of one array count as the same variable: it
    // is the token that is recorded, without its subscripts.
    if (std::count(variables.begin(), variables.end(), variable) > 1) {
      reader.Warn(u"変数", variable->Name(), kSavedTwice);
      return nullptr;
    }
  }
  return record;
}

ArgumentPtr SaveChara(ArgumentReader& reader) {
  auto record = std::make_unique<ExpressionArrayArgument>();
  const TermList& terms = record->TermList = reader.popCheckedTerms();
  // The first two terms must be present in the list, or this start would lie beyond its end.
  for (auto term = terms.begin() + kFirstItem; term != terms.end(); ++term) {
    // A number given by an expression is unknown here, so neither its range nor its repetition is
    // checked.
    if (!(*term)->AsConstant()) continue;
    const Int number = (*term)->AsConstant()->Int();
    if (number < 0) reader.Refuse(u"キャラ登録番号は正の値でなければなりません");
    if (number > kMaxInt32) reader.Refuse(u"キャラ登録番号が32bit符号付整数の上限を超えています");

    const auto is_same = [&](const TermPtr& other) {
      return other->AsConstant() && other->AsConstant()->Int() == number;
    };
    // Looking only at later terms is enough, since earlier ones have already been compared with
    // this one. In the items 3, X, 3 the first 3 finds the last and X is passed over.
    if (std::any_of(term + 1, terms.end(), is_same)) {
      reader.Warn(u"キャラ登録番号", number, kSavedTwice);
      return nullptr;
    }
  }
  return record;
}

}  // namespace vokuna::Builders
