/*
 * Checks how a variable written with indices is read, assigned and folded, and the message for
 * each way in which that fails. Parse gives the general term and Fold the one reduced ahead of
 * running, and the two must agree on values and errors. The later tests go below the terms to the
 * tokens, which answer for lengths, ranges and what a reference may be bound to.
 */
#include "variables/variable_term.h"

#include "app/config.h"
#include "app/global_static.h"
#include "support/expressions.h"
#include "support/game_test.h"
#include "support/outcome.h"
#include "variables/variable_data.h"

namespace vokuna {
namespace {

// X, Y and Z are variables, so folding cannot replace an index that uses them. Y is 2^32, which
// would turn into the valid index 0 if it were cut to 32 bits. With two characters, 0 and 1 are
// valid and Z is the first number out of range.
constexpr BytesView kScript = R"(@SYSTEM_TITLE
#DIM GRID, 3, 4
#DIM CUBE, 2, 3, 4
#DIMS WORDS, 2, 3
#DIM DYNAMIC FRAME, 4
#DIM REF UNBOUND
#DIM CONST PRIMES = 2, 3, 5
ADDVOIDCHARA
ADDVOIDCHARA
X = -1
Y = 4294967296
Z = 2
INPUT
@HUGE, ARG:2000000000
)";

class VariableTermTest : public GameTest {
 protected:
  using Cases = std::initializer_list<std::pair<TextView, BytesView>>;

  void SetUp() override {
    // The names and the declaration of SKILL must be in the folder before Start, as the script and
    // the terms rely on them.
    folder.Write("csv/FLAG.CSV", "7,door\n");
    folder.Write("csv/ABL.CSV", "3,magic\n");
    folder.Write("qsb/main.QSH", "#DIM CHARADATA SKILL, 2, 3\n");
    Start(kScript);
  }

  static Text Read(const TermPtr& term) { return term->GetValue(Context())->ToString(); }

  // The general term and the one that folding makes of it must agree.
  static void ExpectOutcomes(Cases cases) {
    for (const auto& [source, expected] : cases) {
      const TextView text = source;
      // An outcome is either the value as text or the error's message, so one table serves for
      // both.
      EXPECT_EQ(Outcome([&] { return Read(Parse(text)); }), expected) << ToUtf8(text);
      EXPECT_EQ(Outcome([&] { return Read(Fold(text)); }), expected) << ToUtf8(text) << ", folded";
    }
  }
};

TEST_F(VariableTermTest, EachKindTakesItsNumberOfIndices) {
  ExpectOutcomes({
      {u"A:1:2", "一次元配列変数Aの引数が多すぎます"},
      {u"DA:1:2:3:", "DAの引数が多すぎます"},
      {u"DA:1:2:3", "二次元配列DAの引数が多すぎます"},
      {u"DA:1", "二次元配列変数DAの引数は省略できません"},
      {u"TA:1:2", "三次元配列変数TAの引数は省略できません"},
      {u"TA", "変数TAに必要な引数が不足しています"},
      {u"CHARANUM:0", "配列でない変数CHARANUMを引数付きで呼び出しています"},
      {u"NO:0:0", "キャラクタ変数NOの引数が多すぎます"},
      {u"CFLAG:0:0:0", "キャラクタ変数CFLAGの引数が多すぎます"},
      {u"CDFLAG:1:2", "キャラクタ二次元配列変数CDFLAGの引数は省略できません"},
      {u"CDFLAG", "変数CDFLAGに必要な引数が不足しています"},
      {u"RAND", "RANDの引数が省略されています"},
      {u"RAND:0", "RANDの引数に0が与えられています"},
      {u"RAND:X", "RANDの引数に0以下の値(-1)が指定されました"},
      {u"RAND:\"a\"", "配列変数RANDの要素を文字列で指定することはできません"},
      {u"RAND:1", "0"},
  });

  // A character index may otherwise be left out, as CFLAG:X does in the next test. With this
  // setting on, leaving it out is an error.
  Config::SystemNoTarget = true;
  ExpectOutcomes({
      {u"CFLAG:5", "キャラクタ配列変数CFLAGの引数は省略できません(コンフィグにより禁止が選択されています)"},
      {u"CFLAG", "変数CFLAGに必要な引数が不足しています"},
      {u"NAME", "変数NAMEに必要な引数が不足しています"},
  });
}

TEST_F(VariableTermTest, EveryIndexIsCheckedInFull) {
  // FLAG has 10000 cells, so 9999 is the last valid index. Where two indices are wrong, as in
  // GRID:Y:Y, the first is named. CFLAG:X reports its second argument, since the character that
  // was left out still counts as the first.
  ExpectOutcomes({
      {u"FLAG:9999", "0"},
      {u"FLAG:10000", "配列変数FLAGの第１引数(10000)は配列の範囲外です"},
      {u"FLAG:Y", "配列変数FLAGの第１引数(4294967296)は配列の範囲外です"},
      {u"LOCALS:X", "配列変数LOCALSの第１引数(-1)は配列の範囲外です"},
      {u"ABLNAME:(Z * 50)", "配列変数ABLNAMEの第１引数(100)は配列の範囲外です"},
      {u"DA:0:(Z * 50)", "二次元配列DAの第２引数(100)は配列の範囲外です"},
      {u"TA:0:0:X", "三次元配列TAの第３引数(-1)は配列の範囲外です"},
      {u"GRID:1:X", "配列型変数GRIDの第２引数(-1)は配列の範囲外です"},
      {u"GRID:Y:Y", "配列型変数GRIDの第１引数(4294967296)は配列の範囲外です"},
      {u"FRAME:(Z + 2)", "配列型変数FRAMEの第１引数(4)は配列の範囲外です"},
      {u"UNBOUND:0", "参照型変数UNBOUNDは何も参照していません"},
      {u"CFLAG:Z:0", "キャラクタ配列変数CFLAGの第１引数(2)はキャラ登録番号の範囲外です"},
      {u"NAME:X", "キャラクタ配列変数NAMEの第１引数(-1)はキャラ登録番号の範囲外です"},
      {u"CFLAG:X", "キャラクタ配列変数CFLAGの第２引数(-1)は配列の範囲外です"},
      {u"SKILL:0:0:(Z + 1)", "キャラクタ配列変数SKILLの第３引数(3)は配列の範囲外です"},
  });
}

TEST_F(VariableTermTest, FoldingChecksOnlyIndicesThatCannotBecomeValid) {
  EXPECT_THROW(Fold(u"FLAG:20000"), CodeVE);
  // X could become valid later, but 1000 cannot, so the fixed index alone is enough to fail.
  EXPECT_THROW(Fold(u"CFLAG:X:1000"), CodeVE);
  EXPECT_THROW(Fold(u"A:RESULTS"), CodeVE);
  // These stay open until the term is run: more characters may be added, and a reference may be
  // bound.
  for (const TextView source : {u"ARG:5000", u"CFLAG:7:0", u"UNBOUND:9"}) EXPECT_NO_THROW(Fold(source));

  for (const TextView source : {u"GAMEBASE_VERSION", u"ITEMNAME:3", u"PRIMES:2", u"__INT_MIN__", u"MONEYLABEL"}) {
    EXPECT_NE(Fold(source)->AsConstant(), nullptr) << ToUtf8(source);
  }
  // A fixed cell is there only if the place is known before running. FRAME is dynamic, UNBOUND is
  // bound to nothing yet, CFLAG depends on its character, and the index of A:Z is a variable.
  for (const TextView source : {u"TARGET", u"LOCAL:3", u"GRID:1:2"}) EXPECT_NE(Fold(source)->FixedCell(), nullptr);
  for (const TextView source : {u"FRAME", u"UNBOUND", u"CFLAG:0:0", u"A:Z", u"ARG@HUGE"}) {
    EXPECT_EQ(Fold(source)->FixedCell(), nullptr) << ToUtf8(source);
  }
}

TEST_F(VariableTermTest, FoldedAndGeneralTermsReachTheSameCell) {
  Int value = 0;
  for (const TextView source : {u"A", u"A:Z", u"LOCAL:(Z + 1)", u"FRAME:3", u"GRID:Z:1", u"GRID:1:Z", u"CUBE:1:Z:3",
                                u"TB:Z:99:Z", u"NO", u"ISASSI:0", u"CFLAG:Z", u"TCVAR:0:99", u"SKILL:1:1:Z"}) {
    // Each source stores a number of its own, so a value left by an earlier one cannot pass for
    // it.
    Fold(source)->AsVariable()->SetValue(++value, Context());
    EXPECT_EQ(Parse(source)->AsVariable()->PlusValue(100, Context()), value + 100) << ToUtf8(source);
    // The sum wraps around. For the first source the cell holds 101, and adding kMaxInt gives
    // kMinInt + 100, which is kMinInt + value + 99.
    EXPECT_EQ(Fold(source)->AsVariable()->PlusValue(kMaxInt, Context()), kMinInt + value + 99) << ToUtf8(source);
  }
  for (const TextView source : {u"STR:Z", u"LOCALS", u"WORDS:1:Z", u"CSTR:0:Z", u"NICKNAME", u"SAVEDATA_TEXT"}) {
    // The stored text is the source itself, so it differs for each variable.
    Fold(source)->AsVariable()->SetValue(*MakeConstant(Text(source)), Context());
    EXPECT_EQ(Read(Parse(source)), source);
    EXPECT_EQ(Read(Fold(source)), source);
  }
}

TEST_F(VariableTermTest, NamesServeAsIndices) {
  Parse(u"FLAG:7")->AsVariable()->SetValue(70, Context());
  Parse(u"ABL:1:3")->AsVariable()->SetValue(30, Context());
  // RESULTS then serves as a name that is known only when the term runs: "door" is in FLAG.CSV but
  // not in ABL.CSV, and A has no names at all.
  Parse(u"RESULTS")->AsVariable()->SetValue(u"door", Context());
  ExpectOutcomes({
      {u"FLAG:door", "70"},
      {u"FLAG:RESULTS", "70"},
      {u"ABL:\"magic\"", "30"},
      {u"ABL:1:RESULTS", "abl.csvの中に\"door\"の定義がありません"},
      {u"FLAG:LOCALS", "キーワードを空には出来ません"},
      {u"A:RESULTS", "配列変数Aの要素を文字列で指定することはできません"},
      {u"ABL:RESULTS:0", "配列変数ABLの1番目の要素を文字列で指定することはできません"},
  });
}

TEST_F(VariableTermTest, AListStoresWhatFitsInItsRow) {
  const std::vector<Int> values = {1, 2, 3};
  const auto assign = [&](TextView source) {
    return Outcome([&] {
      Fold(source)->AsVariable()->SetValue(values, Context());
      return u"stored";
    });
  };
  // Rows of GRID have four cells, so from column 2 there is room for 1 and 2 but not for 3.
  EXPECT_EQ(assign(u"GRID:0:Z"), "配列変数GRIDの要素数を超えて代入しようとしました");
  EXPECT_EQ(assign(u"A:X"), "配列変数Aの第１引数(-1)は配列の範囲外です");
  EXPECT_EQ(assign(u"NO"), "整数型配列でない変数NOを整数型配列として呼び出しました");
  EXPECT_EQ(assign(u"SKILL:1:1:0"), "stored");
  // What fitted before the error stays stored, and the 3 does not run over into the next row.
  // SKILL has rows of three and takes the whole list.
  ExpectOutcomes({{u"GRID:0:2", "1"}, {u"GRID:0:3", "2"}, {u"GRID:1:0", "0"}, {u"SKILL:1:1:2", "3"}});
}

TEST_F(VariableTermTest, TokensSayWhyAUseDoesNotFit) {
  const auto token = [](TextView source) -> VariableToken& { return Parse(source)->AsVariable()->Identifier(); };
  const auto add = [&](TextView source) { return Outcome([&] { return token(source).PlusValue(1, {}); }); };
  EXPECT_EQ(add(u"STR"), "整数型でない変数STRを整数型として呼び出しました");
  // GAMEBASE_AUTHER is accepted as a spelling, and the message gives the name GAMEBASE_AUTHOR.
  EXPECT_EQ(add(u"GAMEBASE_AUTHER"), "読み取り専用の変数GAMEBASE_AUTHORに代入しようとしました");
  EXPECT_EQ(add(u"ITEMPRICE"), "読み取り専用の変数ITEMPRICEに代入しようとしました");
  EXPECT_EQ(add(u"CHARANUM"), "擬似変数CHARANUMに代入しようとしました");

  const auto length = [&](TextView source, auto... dimension) {
    return Outcome([&] { return token(source).GetLength(dimension...); });
  };
  // Dimensions count from 0, so 2 is the last one of CUBE. For SKILL the character is not counted,
  // which makes dimension 1 the row length of 3.
  EXPECT_EQ(length(u"CUBE", 2), "4");
  EXPECT_EQ(length(u"SKILL", 1), "3");
  EXPECT_EQ(length(u"GRID"), "2次元配列型変数GRIDの長さを取得しようとしました");
  EXPECT_EQ(length(u"GRID", -1), "配列型変数GRIDの存在しない次元の長さを取得しようとしました");
  EXPECT_EQ(length(u"CDFLAG"), "2次元配列型のキャラ変数CDFLAGの長さを次元を指定せずに取得しようとしました");
  EXPECT_EQ(length(u"CFLAG", -1), "配列型変数のキャラ変数CFLAGの存在しない次元の長さを取得しようとしました");
  EXPECT_EQ(length(u"NO"), "非配列型のキャラ変数NOの長さを取得しようとしました");
  EXPECT_EQ(length(u"RAND:1"), "擬似変数RANDの長さを取得しようとしました");
  EXPECT_EQ(length(u"MONEYLABEL"), "配列型でない変数MONEYLABELの長さを取得しようとしました");

  const auto range = [&](TextView source, Int end) {
    return Outcome([&] {
      // The end is exclusive: 3 is valid for SKILL's rows of three, while 5 exceeds GRID's four
      // columns. The last two numbers are the positions of the start and the end among the
      // command's arguments, used in the message.
      token(source).IsArrayRangeValid({}, 0, end, u"VARSET", 3, 4);
      return u"valid";
    });
  };
  EXPECT_EQ(range(u"SKILL", 3), "valid");
  EXPECT_EQ(range(u"GRID", 5), "VARSET命令の第4引数(5)は配列GRIDの範囲外です");
}

TEST_F(VariableTermTest, AReferenceSaysWhatItCannotBeBoundTo) {
  // The cast holds because UNBOUND is declared with REF. It is a reference to a row of numbers.
  const auto& reference = static_cast<ReferenceToken&>(Parse(u"UNBOUND")->AsVariable()->Identifier());
  for (const auto& [source, reason] : Cases{{u"FRAME", ""},
                                            {u"RAND:1", "疑似変数は参照できません"},
                                            {u"ABLNAME", "定数は参照できません"},
                                            {u"PRIMES", "定数は参照できません"},
                                            {u"CFLAG", "キャラ変数は参照できません"},
                                            {u"STR", "型が異なる変数は参照できません"},
                                            {u"GRID", "次元数が異なる変数は参照できません"}}) {
    // A match must leave the error empty. ABLNAME holds texts as well as being constant, and the
    // message about the constant is the one given.
    Text error;
    EXPECT_EQ(reference.MatchType(&Parse(source)->AsVariable()->Identifier(), false, error), reason.empty());
    EXPECT_EQ(ToUtf8(error), reason);
  }
}

}  // namespace
}  // namespace vokuna
