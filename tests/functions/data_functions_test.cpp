/*
 * Evaluates script expressions against small known arrays, characters and CSV templates and
 * compares the results as text, with "error: " in front of a reported failure. The fixture writes
 * its CSV and QSH files before StartAfter, because the script run there already assigns to
 * variables they declare. Entries of one Expect list share the running state and depend on their
 * order, so a sort early in a list changes what later entries read.
 */
#include "support/expression_test.h"

namespace vokuna {
namespace {

class DataFunctionsTest : public ExpressionTest {
 protected:
  void SetUp() override {
    folder.Write("csv/ABL.CSV", "3,Skill\n");
    folder.Write("csv/CHARA1.CSV", "NO,1\nNAME,Ann\nCALLNAME,A\nBASE,2,500\nABL,3,4\nCSTR,1,hello\n");
    folder.Write("csv/CHARA2.CSV", "NO,2\nNAME,Bob\n");
    folder.Write("qsb/a.QSH", R"(
#DIM NUMS, 5 = 5, -3, 9, 10, 5
#DIM CONST PRIMES = 2, 3, 5
#DIMS WORDS, 4 = "ab", "a", "", "ba"
#DIM KEYS, 4 = 3, 1, 0, 2
#DIM EXTREMES, 2 = 1p62, -1p62
#DIMS NAMES, 3 = "b", "C", "a"
#DIM GRID, 3, 2
#DIM SHORT, 1
#DIM CHARADATA TABLE, 2, 4
)");
    // Templates 1, 2, 1 become characters 0 to 2, so "Ann" occurs twice. CFLAG slot 3 holds 7, 2,
    // 7, which makes a search from the front and one from the back hit different characters. X is
    // 1000 to serve as an index past the end of CFLAG.
    StartAfter(R"(
ADDCHARA 1, 2, 1
TARGET = -1
CFLAG:0:3 = 7
CFLAG:1:3 = 2
CFLAG:2:3 = 7
TABLE:0:1:0 = 1, 2, 3, 4
TABLE:2:1:3 = 10
GRID:0:0 = 1, 2
GRID:1:0 = 3, 4
X = 1000
)");
  }
};

// SUMARRAY and its relatives take a start and an exclusive end, but STRJOIN takes a start and a
// count: 2 and 4 reach 6, the number in its error. A start equal to the length sums to 0, while
// MAXARRAY needs a real first element and returns it for an empty range. 4294967297 would turn
// into 1 if cut to 32 bits, so the range check must see the full value.
TEST_F(DataFunctionsTest, RangesOfElements) {
  Expect({
      {"SUMARRAY(NUMS, 3)", "15"},
      {"SUMARRAY(NUMS, 5)", "0"},
      {"SUMARRAY(NUMS, 6)", "error: SUMARRAY命令の第2引数(6)は配列NUMSの範囲外です"},
      {"SUMARRAY(GRID:1:0)", "7"},
      {"MATCH(NUMS, 5)", "2"},
      {R"(MATCH(WORDS, ""))", "1"},
      {"MATCH(NUMS, 5, 0, 0x100000001)", "error: MATCH命令の第4引数(4294967297)は配列NUMSの範囲外です"},
      {"MAXARRAY(NUMS, , 3)", "9"},
      {"MINARRAY(NUMS)", "-3"},
      {"MAXARRAY(NUMS, 1, 1)", "-3"},
      {"MAXARRAY(NUMS, 5, 0)", "error: 配列型変数NUMSの第１引数(5)は配列の範囲外です"},
      {"INRANGEARRAY(NUMS, 5, 10)", "3"},
      {"STRJOIN(NUMS)", "5,-3,9,10,5"},
      {R"(STRJOIN(WORDS, "-", 1))", "a--ba"},
      {"STRJOIN(NUMS, , 6)", "error: STRJOINの第4引数(-1)が負の値になっています"},
      {"STRJOIN(NUMS, , 2, 4)", "error: STRJOIN命令の第4引数(6)は配列NUMSの範囲外です"},
  });
}

// A constant array has to reach the function as an array. If PRIMES:1 were replaced by its value,
// 3, the maximum of 5 could not be found.
TEST_F(DataFunctionsTest, ConstantArraysStayArrays) {
  Expect({
      {"SUMARRAY(PRIMES)", "10"},
      {"MAXARRAY(PRIMES:1)", "5"},
      {"INRANGEARRAY(PRIMES, 3, 6)", "2"},
      {"MINARRAY(ITEMPRICE)", "0"},
  });
}

// Patterns may match part of an element unless the fifth argument is 1. Then "a|ab" skips "ab" at
// index 0, since the first alternative matches only its "a", and finds "a" at index 1.
TEST_F(DataFunctionsTest, Searches) {
  Expect({
      {"FINDELEMENT(NUMS, 5, 1)", "4"},
      {"FINDLASTELEMENT(NUMS, 5, 0, 4)", "0"},
      {"FINDELEMENT(NUMS, 5, 0, 0)", "-1"},
      {R"(FINDLASTELEMENT(WORDS, "^a"))", "1"},
      {R"(FINDELEMENT(WORDS, "a|ab", , , 1))", "1"},
      {R"(FINDELEMENT(WORDS, "^$"))", "2"},
      {R"(FINDELEMENT(WORDS, "("))", "error: 第2引数が正規表現として不正です"},
  });
}

// The length of a character variable leaves out the character dimension, so TABLE starts at 2.
// WORDS without quotes is read as its first element, which is why the error quotes "ab".
TEST_F(DataFunctionsTest, Lengths) {
  Expect({
      {R"(VARSIZE("GRID", 1))", "2"},
      {R"(VARSIZE("TAB" + "LE"))", "2"},
      {R"(VARSIZE("GRID", -1))", "error: 配列型変数GRIDの存在しない次元の長さを取得しようとしました"},
      {R"(VARSIZE("TABLE", -1))", "error: 配列型変数のキャラ変数TABLEの存在しない次元の長さを取得しようとしました"},
      {"VARSIZE(WORDS)", "error: VARSIZEの1番目の引数(\"ab\")が変数名ではありません"},
  });
}

TEST_F(DataFunctionsTest, ArraysOfOneCharacter) {
  Expect({
      {"SUMARRAY(TABLE:0:1:0, 1, 4)", "9"},
      {"STRJOIN(TABLE:0:1:0)", "1,2,3,4"},
      {"STRJOIN(CSTR:0:0, , 0, 3)", ",hello,"},
      {"FINDELEMENT(CFLAG:1:0, 2)", "3"},
  });
}

// The character index given with the variable is ignored: TABLE:0:1:3 adds slot 1:3 of each
// character, 4 + 0 + 10 = 14. The upper bound of INRANGECARRAY is exclusive, so of 7, 2, 7 only
// the 2 lies in 2 to 7.
TEST_F(DataFunctionsTest, RangesOfCharacters) {
  Expect({
      {"SUMCARRAY(CFLAG:3)", "16"},
      {"SUMCARRAY(TABLE:0:1:3)", "14"},
      {"SUMCARRAY(NO, 0, 0)", "0"},
      {"SUMCARRAY(NO, 3)", "error: SUMCARRAY関数の範囲指定がキャラクタ配列の範囲を超えています(3～3)"},
      {"SUMCARRAY(CFLAG:X)", "error: キャラクタ配列変数CFLAGの第２引数(1000)は配列の範囲外です"},
      {R"(CMATCH(NAME, "Ann"))", "2"},
      {"MINCARRAY(CFLAG:3)", "2"},
      {"MAXCARRAY(CFLAG:3, 1, 0)", "2"},
      {"INRANGECARRAY(CFLAG:3, 2, 7)", "1"},
      {"FINDCHARA(CFLAG:3, 7, 1)", "2"},
      {"FINDLASTCHARA(CFLAG:3, 7, , 2)", "0"},
      {"FINDCHARA(TABLE:0:1:3, 10)", "2"},
      {R"(FINDCHARA(CALLNAME, ""))", "1"},
      {"FINDCHARA(NO, 1, 3)", "error: 関数の第3引数(3)はキャラクタ位置の範囲外です"},
      {"FINDCHARA(NO, 1, 0, 4)", "error: 関数の第4引数(4)はキャラクタ位置の範囲外です"},
      {"FINDCHARA(CFLAG:X, 1)", "error: キャラクタ配列変数CFLAGの第２引数(1000)は配列の範囲外です"},
  });
}

// An empty string among the keys makes the first call return 0 with nothing moved. Numeric keys
// end at the first 0, so only 3, 1 are sorted in KEYS. SHORT is too small for two keys: the call
// returns 0, yet WORDS and GRID before it are already reordered and NUMS after it is not. In
// EXTREMES the difference of the two values overflows 64 bits, so comparing by subtraction would
// give the wrong order.
TEST_F(DataFunctionsTest, ParallelSort) {
  Expect({
      {"ARRAYMSORT(WORDS, NUMS)", "0"},
      {"ARRAYMSORT(KEYS, WORDS, GRID, SHORT, NUMS)", "0"},
      {"STRJOIN(KEYS)", "1,3,0,2"},
      {"STRJOIN(WORDS)", "a,ab,,ba"},
      {"STRJOIN(GRID:0:0) + STRJOIN(GRID:1:0)", "3,41,2"},
      {"STRJOIN(NUMS)", "5,-3,9,10,5"},
      {"ARRAYMSORT(NAMES, NUMS)", "1"},
      {"STRJOIN(NAMES) + STRJOIN(NUMS)", "a,b,C9,5,-3,10,5"},
      {"ARRAYMSORT(EXTREMES, A) && EXTREMES:0 < 0", "1"},
  });
}

// With the SP option off, GETCHARA ignores its second argument, so 1 / Y with Y at zero raises
// nothing. Template 2 has no CSTR entries and yields empty text even for index 100, where template
// 1 reports an error. The second argument of GETPALAMLV caps the level; a huge value with a cap of
// 5000 runs on to index 1000 and fails there.
TEST_F(DataFunctionsTest, TemplatesAndTables) {
  Expect({
      {"GETCHARA(2, 1 / Y)", "1"},
      {"GETCHARA(9)", "-1"},
      {"EXISTCSV(1, ,) - EXISTCSV(9)", "1"},
      {"CSVNAME(1) + CSVCALLNAME(1) + CSVNICKNAME(1)", "AnnA"},
      {"CSVBASE(1, 2) + CSVABL(1, 3) + CSVRELATION(1, 0)", "504"},
      {"CSVBASE(9, 0)", "error: 定義していないキャラクタを参照しようとしました"},
      {"CSVABL(1, 100)", "error: 参照可能範囲外を参照しました"},
      {"CSVCSTR(1, 1)", "hello"},
      {"CSVCSTR(1, 100)", "error: CSTRの参照可能範囲外を参照しました"},
      {"CSVCSTR(2, 100)", ""},
      {"CSVNAME(1, 1)",
       "error: SPキャラ関係の機能は標準では使用できません(互換性オプション「SPキャラを使用する」をONにしてください)"},
      {R"(GETNUM(ABL, "Skill"))", "3"},
      {R"(GETNUMB(A, "Skill"))", "-1"},
      {"GETPALAMLV(100, 5000)", "1"},
      {"GETPALAMLV(500, 1)", "1"},
      {"GETEXPLV(7, -3)", "-3"},
      {"GETPALAMLV(__INT_MAX__, 5000)", "error: 配列変数PALAMLVの第１引数(1000)は配列の範囲外です"},
  });
}

// The option and the extra template are written before a second StartAfter, which replaces the
// fixture's characters. Character 1 is then found only by lookups that ask for SP characters.
TEST_F(DataFunctionsTest, SpCharacters) {
  folder.Write("vokuna.config", "CompatiSPChara:YES\n");
  folder.Write("csv/CHARA5.CSV", "NO,5\nNAME,Special\nCFLAG,0,1\n");
  StartAfter("ADDCHARA 1\nADDSPCHARA 5");
  Expect({
      {"GETCHARA(5)", "-1"},
      {"GETCHARA(5, 1)", "1"},
      {"GETSPCHARA(5)", "1"},
      {"GETSPCHARA(1)", "-1"},
      {"CSVNAME(5, 1)", "Special"},
  });
}

}  // namespace
}  // namespace vokuna
