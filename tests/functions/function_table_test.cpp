/*
 * Checks the function table as a whole: its size and order, which calls are folded to constants
 * before running, and how wrong arguments are refused. The first test reads the method objects
 * directly, while the others go through Fold and Expect on script text. Adding a function or
 * changing its folding flags therefore means updating the counts here as well.
 */
#include <algorithm>

#include "functions/function_method_creator.h"
#include "script/function_method.h"
#include "support/expression_test.h"

namespace vokuna {
namespace {

using FunctionTableTest = ExpressionTest;

TEST_F(FunctionTableTest, ListsEveryFunctionWithItsFoldingRule) {
  const auto methods = FunctionMethodCreator::GetMethodList();
  // These two checks are fatal on purpose: front() and back() need a list that is not empty, and
  // the lines after them dereference the pointers.
  ASSERT_EQ(methods.size(), 160);
  ASSERT_THAT(methods, testing::Each(testing::NotNull()));
  EXPECT_EQ(methods.front()->Name(), u"GETCHARA");
  EXPECT_EQ(methods.back()->Name(), u"SETANIMETIMER");

  // Counts methods by both flags together, so a function that moves from plain folding to a rule
  // of its own shifts one count down and the other up.
  const auto count = [&](bool may_fold, bool has_own_rule) {
    return std::count_if(methods.begin(), methods.end(), [&](const FunctionMethod* method) {
      return method->CanRestructure() == may_fold && method->HasUniqueRestructure() == has_own_rule;
    });
  };
  EXPECT_EQ(count(true, false), 63);
  EXPECT_EQ(count(true, true), 7);
}

TEST_F(FunctionTableTest, FoldsOnlyCallsWhoseResultCannotChange) {
  folder.Write("qsb/a.QSH", "#DIMS CONST WORDS = \"a\", \"{X}\"\n");
  StartAfter("");
  // Folding works from the inside out, so 2 + 2 and 1 - 1 are constants by the time the call is
  // judged. GETNUM folds despite X and Y because only the variable's name matters to it, not the
  // element. WORDS:0 is plain text and can be formatted early.
  for (const char* constant :
       {"SQRT(2 + 2)", R"(SUBSTRING("abc", , 2))", R"(VARSIZE("FLAG"))", R"(GETNUM(ABL:X:Y, "a" + "b"))",
        R"(FINDELEMENT(WORDS, "a", 1 - 1))", "STRJOIN(WORDS)", R"(STRFORM("plain"))", "STRFORM(WORDS:0)"}) {
    EXPECT_TRUE(Fold(FromUtf8(constant))->AsConstant()) << constant;
  }
  // Constant arguments alone are not enough. VARSIZE folds for a literal name but not for a joined
  // one, and MATCH stays a call even on a constant array. WORDS:1 is the constant "{X}", whose
  // formatted result still depends on X. The unclosed "{" also stays a call.
  for (const char* changing :
       {"RAND(10)", "ABS(X)", "GETTIME()", R"(VARSIZE("FL" + "AG"))", "GETNUM(ABL, STR)", "FINDELEMENT(A, 1)",
        "STRJOIN(WORDS, STR)", R"(MATCH(WORDS, "a"))", "SUMARRAY(ITEMPRICE)", "STRFORM(WORDS:1)", "STRFORM(WORDS:X)",
        "STRFORM(LASTLOAD_TEXT)", R"(STRFORM("{"))"}) {
    EXPECT_FALSE(Fold(FromUtf8(changing))->AsConstant()) << changing;
  }
}

// The wording differs between functions, so the full text is compared. Where several arguments are
// wrong, the entry also fixes which check comes first: SPRITECREATE(1, 1, 0) reports the type of
// argument 1 before the wrong count, and VARSIZE reports the unknown name before the type of its
// second argument. A trailing comma counts as an omitted argument in RAND(1, ,), whereas RAND(,)
// is treated as having none.
TEST_F(FunctionTableTest, RefusesArgumentsInTheWordsOfEachFunction) {
  StartAfter("");
  Expect({
      {"ABS()", "error: ABS関数:引数の数が間違っています"},
      {"ABS(STR)", "error: ABS関数:第1引数の型が間違っています"},
      {"POWER(, 1)", "error: POWER関数:第1引数は省略できません"},
      {"RAND(,)", "error: RAND関数には少なくとも1つの引数が必要です"},
      {"RAND(1, 2, 3)", "error: RAND関数の引数が多すぎます"},
      {"RAND(1, STR)", "error: RAND関数の2番目の引数の型が正しくありません"},
      {"RAND(1, ,)", "error: RAND関数の2番目の引数は省略できません"},
      {"MAX(1, 2, , 4)", "error: MAX関数の3番目の引数は省略できません"},
      {"NOSAMES(1)", "error: NOSAMES関数には少なくとも2つの引数が必要です"},
      {"GROUPMATCH(1, 2, STR)", "error: GROUPMATCH関数の3番目の引数の型が正しくありません"},
      {"STRFIND(STR)", "error: STRFIND関数には少なくとも2つの引数が必要です"},
      {"STRJOIN(CHARANUM)", "error: STRJOIN関数の1番目の引数が配列変数ではありません"},
      {"STRJOIN(A, 1)", "error: STRJOIN関数の2番目の変数が文字列ではありません"},
      {R"(VARSIZE("NOTHING", STR))", "error: VARSIZE関数の1番目の引数が変数名ではありません"},
      {"SUMARRAY(1)", "error: SUMARRAY関数の1番目の引数が変数ではありません"},
      {"SUMCARRAY(STR)", "error: SUMCARRAY関数の1番目の引数が数値変数ではありません"},
      {"MAXCARRAY(STR)", "error: MAXCARRAY関数の1番目の引数がキャラクタ変数ではありません"},
      {"MAXCARRAY(NO)", "error: MAXCARRAY関数の1番目の引数が配列変数ではありません"},
      {"MATCH(DA:0:0, 1)", "error: MATCH関数は二重配列・三重配列には対応していません"},
      {"MATCH(A, STR)", "error: MATCH関数の1番目の引数と2番目の引数の型が異なります"},
      {"INRANGEARRAY(A, 1)", "error: INRANGEARRAY関数の3番目の引数は省略できません"},
      {"INRANGEARRAY(A, STR, 1)", "error: INRANGEARRAY関数の2番目の引数が数値型ではありません"},
      {"ARRAYMSORT(A)", "error: ARRAYMSORT関数:少なくとも2の引数が必要です"},
      {"ARRAYMSORT(A, ITEMPRICE)", "error: ARRAYMSORT関数:2番目の引数が変数ではありません"},
      {"ARRAYMSORT(A, CFLAG)", "error: ARRAYMSORT関数:2番目の引数がキャラクタ変数です"},
      {"ARRAYMSORT(DA, A)", "error: ARRAYMSORT関数:1番目の引数が一次元配列ではありません"},
      {"CSVBASE(STR, 0)", "error: CSVBASE関数の1番目の引数が数値ではありません"},
      {"CSVBASE(0, 0, STR)", "error: CSVBASE関数の3番目の変数が数値ではありません"},
      {"FINDCHARA(A, 1)", "error: FINDCHARA関数の1番目の引数の変数がキャラクタ変数ではありません"},
      {"GETNUM(ABL)", "error: GETNUM関数には2つの引数が必要です"},
      {"MESSKIP(1)", "error: MESSKIP関数の引数が多すぎます"},
      {"SAVETEXT(STR)", "error: SAVETEXT関数:少なくとも2個の引数が必要です"},
      {"LOADTEXT(1, 1, 1, 1)", "error: LOADTEXT関数:引数の数が多すぎます"},
      {"SPRITECREATE(1, 1, 0)", "error: SPRITECREATE関数:第1引数の型が間違っています"},
      {"SPRITECREATE(STR, 1, 0, 0)", "error: SPRITECREATE関数:引数の数が間違っています"},
      {"GDRAWSPRITE(0, STR, 1)", "error: GDRAWSPRITE関数:引数の数が間違っています"},
      {"GDRAWSPRITE(0, STR, 0, 0, 1, 1, A)",
       "error: GDRAWSPRITE関数:ColorMatrixに5x5以上の二次元数値型配列変数でない引数が指定されました"},
  });
}

}  // namespace
}  // namespace vokuna
