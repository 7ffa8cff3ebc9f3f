/*
 * Parses one variable declaration from left to right: keywords, name, lengths, then initial
 * values. Each step relies on what the earlier ones stored, since the keywords decide whether
 * lengths may be left out and whether values are allowed. Any broken rule throws, so a caller
 * receives either a complete description or none. The shape is checked last, when missing lengths
 * have been filled in.
 */
#include "loader/user_defined_variable_data.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "script/expression_parser.h"
#include "script/identifier_dictionary.h"
#include "script/word.h"

namespace vokuna {
namespace {

constexpr Int kMaxElements = 1'000'000;

// The enumerators serve both as indexes into the rule table and as bit positions in the set of
// keywords read so far.
enum Keyword { kNone, kConst, kSaveData, kCharaData, kGlobal, kRef, kDynamic, kStatic, kKeywordCount };
using Keywords = std::bitset<kKeywordCount>;

enum class Place { Anywhere, Header, Function };

struct KeywordRule {
  TextView name;
  Place place;
  // The keywords that must not have come before it, in the order in which they are blamed.
  std::array<Keyword, 6> excludes;
};

// Rows must stand in the order of the enumerators. Unused places in the exclusion lists are kNone,
// whose bit is never set, so they exclude nothing. A rule sees only the keywords before it, so a
// pair barred in either order is listed in both rows. A row that names its own keyword bars a
// repeat.
constexpr KeywordRule kRules[kKeywordCount] = {
    {},
    {u"CONST", Place::Anywhere, {kCharaData, kGlobal, kSaveData, kRef, kDynamic, kConst}},
    {u"SAVEDATA", Place::Header, {kRef, kConst, kSaveData}},
    {u"CHARADATA", Place::Header, {kRef, kConst, kGlobal, kCharaData}},
    {u"GLOBAL", Place::Header, {kCharaData, kRef, kConst}},
    {u"REF", Place::Anywhere, {kStatic, kCharaData, kGlobal, kSaveData, kConst, kRef}},
    {u"DYNAMIC", Place::Function, {kConst, kStatic, kDynamic}},
    {u"STATIC", Place::Function, {kDynamic, kStatic, kRef}},
};

Keyword FindKeyword(TextView word) {
  for (int keyword = kConst; keyword < kKeywordCount; ++keyword) {
    if (kRules[keyword].name == word) return static_cast<Keyword>(keyword);
  }
  return kNone;
}

void CheckKeyword(Keyword keyword, Keywords earlier, bool is_private) {
  const KeywordRule& rule = kRules[keyword];
  // SAVEDATA is refused in a private declaration and STATIC in one that is not private, while
  // CONST passes in both.
  if (rule.place == (is_private ? Place::Header : Place::Function)) {
    ThrowCodeVE(is_private ? u"ローカル変数の宣言に" : u"広域変数の宣言に", rule.name, u"キーワードは指定できません");
  }
  for (const Keyword other : rule.excludes) {
    if (!earlier[other]) continue;
    if (other == keyword) ThrowCodeVE(rule.name, u"キーワードが二重に指定されています");
    if (keyword == kDynamic && other == kStatic) ThrowCodeVE(u"STATICとDYNAMICキーワードは同時に指定できません");
    ThrowCodeVE(rule.name, u"と", kRules[other].name, u"キーワードは同時に指定できません");
  }
}

// The first word that is no keyword ends the loop and is the name, so a keyword cannot name a
// variable. For DYNAMIC REF X, two bits are set, the name is X and Static ends up false.
void ReadKeywordsAndName(WordCollection& words, UserDefinedVariableData& data) {
  Keywords keywords;
  TextView last_keyword = data.TypeIsStr ? u"#DIMS" : u"#DIM";
  for (;;) {
    const auto* word = words.Current().As<IdentifierWord>();
    if (!word) ThrowCodeVE(last_keyword, u"の後に有効な変数名が指定されていません");
    words.ShiftNext();
    data.Name = Config::VariableKey(word->Code);
    const Keyword keyword = FindKeyword(data.Name);
    if (keyword == kNone) break;
    CheckKeyword(keyword, keywords, data.Private);
    keywords.set(keyword);
    last_keyword = kRules[keyword].name;
  }
  data.Const = keywords[kConst];
  data.Save = keywords[kSaveData];
  data.CharaData = keywords[kCharaData];
  data.Global = keywords[kGlobal];
  data.Reference = keywords[kRef];
  // Static is the default. Writing STATIC changes nothing here; its bit matters only for the
  // keywords it excludes.
  data.Static = !keywords[kRef] && !keywords[kDynamic];

  IdentifierDictionary& identifiers = *GlobalStatic::IdentifierDictionary;
  const auto problem =
      data.Private ? identifiers.CheckUserPrivateVarName(data.Name) : identifiers.CheckUserVarName(data.Name);
  if (problem) throw CodeVE(problem->Message);
}

void CheckElementCount(Int count) {
  if (count < 1 || count > kMaxElements) ThrowCodeVE(u"ユーザー定義変数のサイズは1以上1000000以下でなければなりません");
}

int ReadLength(WordCollection& words, bool is_reference) {
  // A reference may leave its lengths out but still shows its dimensions by commas: REF X,, gives
  // two lengths of 0.
  if (is_reference && (words.EOL() || words.Current().Type() == u',')) return 0;
  // A comma with nothing after it yields no term and gets the same error as an expression that
  // does not fold to a constant.
  const TermPtr term = words.EOL() ? nullptr
                                   : ExpressionParser::ReduceIntegerTerm(words, TermEndWith::Comma_Assignment)
                                         ->Restructure(*GlobalStatic::EMediator);
  if (!term || !term->AsConstant()) ThrowCodeVE(u"カンマの後に有効な定数式が指定されていません");
  const Int length = term->AsConstant()->Int();
  if (!is_reference) {
    CheckElementCount(length);
  } else if (length != 0) {
    ThrowCodeVE(u"参照型変数にはサイズを指定できません(サイズを省略するか0を指定してください)");
  }
  // The cast loses nothing, as the length is 0 or within the element limit by now.
  return static_cast<int>(length);
}

void ReadInitialValues(WordCollection& words, UserDefinedVariableData& data) {
  constexpr TextView kOmitted = u"配列の初期値は省略できません";
  if (!words.Current().IsOperator(OperatorCode::Assignment)) ThrowCodeVE(u"予期しない演算子を発見しました");
  if (data.Reference) ThrowCodeVE(u"参照型変数には初期値を設定できません");
  if (data.Lengths.size() > 1) ThrowCodeVE(u"多次元変数には初期値を設定できません");
  if (data.CharaData) ThrowCodeVE(u"キャラ型変数には初期値を設定できません");
  words.ShiftNext();

  const TermList terms = ExpressionParser::ReduceArguments(words, ArgsEndWith::EoL, false);
  const int count = static_cast<int>(terms.size());
  if (count == 0) ThrowCodeVE(kOmitted);
  // With no length written, the values set it: X = 1, 2, 3 gets length 3. This must come before
  // the comparisons below, which read the first length.
  if (data.Lengths.empty()) data.Lengths.push_back(count);
  if (count > data.Lengths[0]) ThrowCodeVE(u"初期値の数が配列のサイズを超えています");
  // Other variables may have fewer values than elements, and then only the values written are
  // stored.
  if (data.Const && count != data.Lengths[0]) ThrowCodeVE(u"定数の初期値の数が配列のサイズと一致しません");

  for (const TermPtr& term : terms) {
    // A gap between commas arrives as a null term, which must be caught before it is folded.
    if (!term) ThrowCodeVE(kOmitted);
    const TermPtr folded = term->Restructure(*GlobalStatic::EMediator);
    const SingleTerm* value = folded->AsConstant();
    if (!value) ThrowCodeVE(u"配列の初期値には定数のみ指定できます");
    if (value->IsString() != data.TypeIsStr) ThrowCodeVE(u"変数の型と初期値の型が一致していません");
    if (data.TypeIsStr) {
      data.DefaultStr.push_back(value->Str());
    } else {
      data.DefaultInt.push_back(value->Int());
    }
  }
}

void CheckShape(const UserDefinedVariableData& data) {
  if (data.CharaData && data.Dimension > 2) ThrowCodeVE(u"3次元以上のキャラ型変数を宣言することはできません");
  if (data.Dimension > 3) ThrowCodeVE(u"4次元以上の配列変数を宣言することはできません");
  // The lengths of a reference are all 0, so their product would fail the element check.
  if (data.Reference) return;
  // Lengths that pass one by one can still be too many together: 1000 by 1000 by 2 makes 2,000,000
  // elements and is refused. With at most three lengths of up to 1,000,000, the product stays
  // within 10 to the 18th, which a 64-bit integer holds.
  Int count = 1;
  for (const int length : data.Lengths) count *= length;
  CheckElementCount(count);

  // The text format of save files has no section for these.
  if (data.Save && !Config::SystemSaveInBinary) {
    constexpr TextView kNeedsBinary = u"にSAVEDATAフラグを付ける場合には「バイナリ型セーブ」オプションが必須です";
    if (data.TypeIsStr && data.Dimension > 1) ThrowCodeVE(u"文字列型の多次元配列変数", kNeedsBinary);
    if (data.CharaData) ThrowCodeVE(u"キャラ型変数", kNeedsBinary);
  }
}

}  // namespace

UserDefinedVariableData UserDefinedVariableData::Create(WordCollection& words, bool is_string, bool is_private) {
  UserDefinedVariableData data;
  data.TypeIsStr = is_string;
  data.Private = is_private;
  ReadKeywordsAndName(words, data);

  while (words.Consume(u',')) data.Lengths.push_back(ReadLength(words, data.Reference));
  // Any operator left here leads to the reading of values, which refuses all but the assignment.
  if (words.Current().Type() == Word::kOperator) {
    ReadInitialValues(words, data);
  } else if (data.Const) {
    ThrowCodeVE(u"CONSTキーワードが指定されていますが初期値が設定されていません");
  }
  if (!words.EOL()) ThrowCodeVE(u"書式が間違っています");

  // Filled in only now, because the reading of initial values takes an empty list to mean that
  // their number decides the length.
  if (data.Lengths.empty()) data.Lengths.push_back(data.Reference ? 0 : 1);
  data.Dimension = static_cast<int>(data.Lengths.size());
  CheckShape(data);
  return data;
}

}  // namespace vokuna
