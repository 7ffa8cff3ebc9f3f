/*
 * Exercises the operations that script commands run on whole arrays and on the list of characters,
 * along with the shop and the parameter gauge. A test prepares variables by script, calls the
 * evaluator directly, and reads the result through an expression or the character list. The error
 * cases also check the wording that a script's author sees.
 */
#include "variables/variable_evaluator.h"

#include "platform/arithmetic.h"
#include "script/identifier_dictionary.h"
#include "support/expression_test.h"
#include "support/outcome.h"
#include "variables/variable_data.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

using testing::ElementsAre;

class VariableEvaluatorTest : public ExpressionTest {
 protected:
  static VariableEvaluator& Evaluator() { return *GlobalStatic::VEvaluator; }

  static VariableToken& Token(TextView name) {
    return *GlobalStatic::IdentifierDictionary->GetVariableToken(name, std::nullopt, false);
  }

  // Four characters with the numbers 10 to 13.
  void StartWithCharacters(const Bytes& statements) {
    StartAfter("REPEAT 4\nADDVOIDCHARA\nNO:COUNT = 10 + COUNT\nREND\n" + statements);
  }

  static std::vector<Int> Numbers() {
    std::vector<Int> numbers;
    for (const auto& character : Evaluator().VariableData().CharacterList()) numbers.push_back(character->NO());
    return numbers;
  }

  // The order is MASTER, TARGET, ASSI, which the expected lists below follow.
  static std::vector<Int> Pointers() { return {Evaluator().MASTER(), Evaluator().TARGET(), Evaluator().ASSI()}; }
};

TEST_F(VariableEvaluatorTest, ShiftsAndRemovesWithinTheArray) {
  folder.Write("qsb/a.QSH", "#DIM ROW, 5\n");
  StartAfter("");
  const FixedVariableTerm row(Token(u"ROW"));
  // Refills the row with 1 to 5 before each action, so no case depends on the one before.
  const auto after = [&](auto action) {
    Token(u"ROW").SetValue(std::vector<Int>{1, 2, 3, 4, 5}, {});
    action();
    return Evaluate("STRJOIN(ROW)");
  };
  // After the row come the distance, the fill value, the first cell and the count, where -1 means
  // up to the end.
  EXPECT_EQ(after([&] { Evaluator().ShiftArray(row, 2, 0, 0, -1); }), "0,0,1,2,3");
  // Only the first four cells take part: 1,2,3,4 becomes 3,4,9,9 and the 5 stays.
  EXPECT_EQ(after([&] { Evaluator().ShiftArray(row, -2, 9, 0, 4); }), "3,4,9,9,5");
  EXPECT_EQ(after([&] { Evaluator().ShiftArray(row, 1, 0, 1, kMaxInt32); }), "1,0,2,3,4");
  // The lowest 32-bit number has no positive counterpart in 32 bits, so its distance cannot be had
  // by plain negation. The range from cell 3 is simply filled.
  EXPECT_EQ(after([&] { Evaluator().ShiftArray(row, kMinInt32, 7, 3, -1); }), "1,2,3,7,7");
  EXPECT_EQ(after([&] { Evaluator().RemoveArray(row, 1, 2); }), "1,4,5,0,0");
  EXPECT_EQ(after([&] { Evaluator().RemoveArray(row, 2, kMaxInt32); }), "1,2,0,0,0");
  EXPECT_EQ(after([&] { Evaluator().SortArray(row, SortOrder::DESENDING, 1, 3); }), "1,4,3,2,5");
  // A sort refuses a count that passes the end and leaves the row as it was, whereas shift and
  // remove cut the count down.
  EXPECT_EQ(after([&] { EXPECT_THROW(Evaluator().SortArray(row, SortOrder::DESENDING, 1, 5), CodeVE); }), "1,2,3,4,5");
  EXPECT_EQ(ErrorOf([&] { Evaluator().ShiftArray(row, 1, 0, 5, -1); }),
            "命令ARRAYSHIFTの第４引数(5)が配列ROWの範囲を超えています");
  EXPECT_EQ(ErrorOf([] {
              Evaluator().RemoveArray(FixedVariableTerm(Token(u"CFLAG"), {-1, 0, 0}), 0, 1);
            }),
            "キャラクタ配列変数CFLAGの第１引数(-1)はキャラ登録番号の範囲外です");
}

TEST_F(VariableEvaluatorTest, SortsTextsByCultureAndCopiesOverlaps) {
  folder.Write("qsb/a.QSH", "#DIMS WORDS, 4 = \"b\", \"\", \"C\", \"a\"\n#DIM TALL, 3, 2\n#DIM WIDE, 2, 3\n");
  StartAfter("VARSET TALL, 1\nTALL:1:1 = 2\nVARSET WIDE, 9");
  Evaluator().SortArray(FixedVariableTerm(Token(u"WORDS")), SortOrder::DESENDING, 0, -1);
  // By character codes "C" would come after "b" and "a" in descending order.
  EXPECT_EQ(Evaluate("STRJOIN(WORDS)"), "C,b,a,");
  Evaluator().CopyArray(Token(u"TALL"), Token(u"WIDE"));
  // TALL has 3 rows of 2 and WIDE 2 rows of 3, so the shared 2 by 2 part is copied by position and
  // the third column keeps its 9.
  EXPECT_THAT(Token(u"WIDE").GetArray().Ints(), ElementsAre(1, 1, 9, 1, 2, 9));
}

TEST_F(VariableEvaluatorTest, PointersFollowPickedCharacters) {
  StartWithCharacters("MASTER = 0\nTARGET = 3\nASSI = 2");
  // The -1 and the second 3 are skipped. MASTER follows number 10 to place 1, TARGET follows 13 to
  // place 0, and ASSI becomes -1 because its character was not picked.
  Evaluator().PickUpChara(std::vector<Int>{3, -1, 0, 3, 1});
  EXPECT_THAT(Numbers(), ElementsAre(13, 10, 11));
  EXPECT_THAT(Pointers(), ElementsAre(1, 0, -1));
}

TEST_F(VariableEvaluatorTest, SortsCharactersStablyAroundTheMaster) {
  StartWithCharacters("MASTER = 1\nTARGET = 0\nASSI = 9\nCFLAG:3:5 = 1");
  // Number 11 is the master and stays at place 1. Number 13 has the one nonzero key and goes
  // first, while 10 and 12 are equal and keep their order. ASSI points at nobody and stays 9.
  Evaluator().SortChara(&Token(u"CFLAG"), 5, SortOrder::DESENDING, true);
  EXPECT_THAT(Numbers(), ElementsAre(13, 11, 10, 12));
  EXPECT_THAT(Pointers(), ElementsAre(1, 2, 9));
}

TEST_F(VariableEvaluatorTest, DeletesAllOfAListOrNone) {
  StartWithCharacters("MASTER = 0\nTARGET = 3\nASSI = 2");
  EXPECT_EQ(ErrorOf([] {
              Evaluator().DelCharacter(std::vector<Int>{1, 1});
            }),
            "同一の登録キャラクタ番号(1)が複数回指定されました");
  EXPECT_EQ(ErrorOf([] {
              Evaluator().DelCharacter(std::vector<Int>{0, 7});
            }),
            "存在しない登録キャラクタ(7)を削除しようとしました");
  // Both characters are still there, so the failed call with 0 and 7 removed nothing. The pointers
  // keep their numbers through a deletion, unlike in a pick or a sort.
  Evaluator().DelCharacter(std::vector<Int>{0, 2});
  EXPECT_THAT(Numbers(), ElementsAre(11, 13));
  EXPECT_THAT(Pointers(), ElementsAre(0, 3, 2));
}

TEST_F(VariableEvaluatorTest, SellsOnlyWhatItCanDeliver) {
  folder.Write("csv/VariableSize.CSV", "ITEM,100\nBOUGHT,-1\nASSI,-1\n");
  folder.Write("csv/ITEM.CSV", "0,Rope,100\n1,,0\n500,Beyond,1\n");
  StartAfter("VARSET ITEMSALES, 1\nMONEY = 101");
  EXPECT_EQ(Evaluator().ASSI(), -1);
  EXPECT_EQ(ToUtf8(Evaluator().GetHavingItemsString()), "所持アイテム：なし");
  // Item 1 has a line in ITEM.CSV, though its name is empty; item 2 has none.
  EXPECT_TRUE(Evaluator().ItemSales(1));
  EXPECT_FALSE(Evaluator().ItemSales(2));
  EXPECT_TRUE(Evaluator().BuyItem(0));
  // One money is left and the rope costs 100. Item 500 would cost just 1, but it lies beyond the
  // 100 cells of ITEM.
  EXPECT_FALSE(Evaluator().BuyItem(0));
  EXPECT_FALSE(Evaluator().BuyItem(500));
  EXPECT_EQ(Evaluate("MONEY"), "1");
  EXPECT_EQ(ToUtf8(Evaluator().GetHavingItemsString()), "所持アイテム：Rope(1) ");
}

TEST_F(VariableEvaluatorTest, DrawsTheGaugeOfAParameter) {
  folder.Write("csv/PALAM.CSV", "0,Joy\n150,Beyond\n");
  StartWithCharacters("PALAM:0:1 = 250, 1234567, -5, 0");
  const auto cell = [](int param) { return ToUtf8(Evaluator().GetCharacterParamString(0, param).value_or(u"none")); };
  // A zero is drawn because the parameter has a name; parameter 4 is zero and nameless, so it
  // gives nothing. Numbers are padded to six places, and a longer one pushes the cell wider.
  EXPECT_EQ(cell(0), "Joy[..........]     0");
  EXPECT_EQ(cell(1), "[=====.....]   250");
  EXPECT_EQ(cell(2), "[**********]1234567");
  EXPECT_EQ(cell(3), "[..........]    -5");
  EXPECT_EQ(cell(4), "none");
  EXPECT_EQ(cell(150), "none");
}

}  // namespace
}  // namespace vokuna
