/*
 * Evaluates expressions of the script language and compares the text of each result, where a
 * failed evaluation reads "error: " and its message. The fixture starts the game on a script that
 * sets X and two strings, and the expressions of the tests then refer to them. Rows with a fixed
 * result go through Expect, while Evaluate with a matcher serves where just the start or the end
 * of the text is checked.
 */
#include "support/expression_test.h"

namespace vokuna {
namespace {

using testing::EndsWith;
using testing::StartsWith;

class ValueFunctionsTest : public ExpressionTest {
 protected:
  void SetUp() override {
    // X is one past the last bit index, 63. STR:1 expands itself again when STRFORM gets it, and
    // STR:2 is long input for the regular expression test. Y gets no value here, and the tests
    // that divide by it count on an error.
    StartAfter(R"(
X = 64
STR:1 '= "%STRFORM(STR:1)%"
STR:2 '= "a" * 9999
)");
  }
};

// RAND leaves its maximum out, so the span from -5 to -4 has a single possible result. LIMIT tries
// its lower bound first: 3 is below 5, so 5 comes back although the upper bound is 1.
TEST_F(ValueFunctionsTest, Integers) {
  Expect({
      {"RAND(1)", "0"},
      {"RAND(, 1)", "0"},
      {"RAND(-5, -4)", "-5"},
      {"RAND(-3)", "error: RANDの最大値に0以下の値(-3)が指定されました"},
      {"RAND(5, 5)", "error: RANDの最大値に最小値以下の値(5)が指定されました"},
      {"MAX(7)", "7"},
      {"MIN(3, -2, 9)", "-2"},
      {"ABS(__INT_MIN__)", "-9223372036854775808"},
      {"SIGN(-7)", "-1"},
      {"LIMIT(9, 1, 5)", "5"},
      {"LIMIT(3, 5, 1)", "5"},
      {"INRANGE(5, 1, 5)", "1"},
      {"GETBIT(-1, 63)", "1"},
      {"GETBIT(X, 64)", "error: GETBIT関数の第２引数(64)が範囲(０～６３)を超えています"},
      {"GETBIT(5, X)", "error: GETBIT関数の第２引数(64)が範囲(０～６３)を超えています"},
  });
  // The span from -1 to the largest Int is 2^63, one more than an Int can hold.
  EXPECT_THAT(Evaluate("RAND(-1, __INT_MAX__)"), StartsWith("error: "));
}

// 3^39 ends in 267, but doubles of that size are 512 apart, hence the 256. CBRT(1000) comes out
// just under 10 and is cut to 9. POWER(-2, 63) equals the smallest Int and is refused all the
// same.
TEST_F(ValueFunctionsTest, FloatingPointResultsAreTruncated) {
  Expect({
      {"POWER(2, 62)", "4611686018427387904"},
      {"POWER(3, 39)", "4052555153018976256"},
      {"POWER(2, -1)", "0"},
      {"POWER(0, -1)", "error: 累乗結果が無限大です"},
      {"POWER(-2, 63)", "error: 累乗結果(-9.22337203685478E+18)が64ビット符号付き整数の範囲外です"},
      {"SQRT(15)", "3"},
      {"SQRT(-1)", "error: SQRT関数の引数に負の値が指定されました"},
      {"CBRT(27)", "3"},
      {"CBRT(1000)", "9"},
      {"LOG(8)", "2"},
      {"LOG10(1000)", "3"},
      {"LOG(0)", "error: 対数関数の引数に0以下の値が指定されました"},
      {"EXPONENT(-1)", "0"},
      {"EXPONENT(710)", "error: 計算値が無限大です"},
  });
  EXPECT_THAT(Evaluate("EXPONENT(44)"), StartsWith("error: 計算結果("));
}

// Without the U, a full-width character counts as two: in "あaあa" the letters a stand at 2 and 5,
// so a search from 3 gives 5. SUBSTRING cuts its start to 32 bits, turning 0x100000001 into 1,
// while CHARATU finds nothing at 0x100000000.
TEST_F(ValueFunctionsTest, SlicingAndSearching) {
  Expect({
      {R"(STRLENS("あa"))", "3"},
      {R"(STRLENSU("あa"))", "2"},
      {R"(SUBSTRING("あいう", 1, 2))", "い"},
      {R"(SUBSTRING("abc", 0x100000001))", "bc"},
      {R"(SUBSTRINGU("abc", -2, 2))", "ab"},
      {R"(SUBSTRINGU("abc", 1, 2147483647))", "bc"},
      {R"(SUBSTRINGU("abc", 5))", ""},
      {R"(CHARATU("abc", 2))", "c"},
      {R"(CHARATU("abc", 0x100000000))", ""},
      {R"(STRFIND("あいう", "う"))", "4"},
      {R"(STRFINDU("あいう", "う"))", "2"},
      {R"(STRFIND("あaあa", "a", 3))", "5"},
      {R"(STRFIND("", ""))", "-1"},
      {R"(STRFIND("abc", "", 1))", "1"},
      {R"(STRFIND("abc", "a", -1))", "0"},
      {R"(STRFINDU("abc", "a", -1))", "-1"},
  });
}

TEST_F(ValueFunctionsTest, CodePoints) {
  Expect({
      {R"(ENCODETOUNI("a😀", 1))", "128512"},
      {R"(ENCODETOUNI("", -1))", "-1"},
      {R"(ENCODETOUNI("A", -1))", "error: ENCOIDETOUNI関数の第２引数(-1)が負の値です"},
      {R"(ENCODETOUNI("A", 1))", "error: ENCOIDETOUNI関数の第２引数(1)が第１引数の文字列(A)の文字数を超えています"},
      {"UNICODE(0x3042)", "あ"},
      {"STRLENSU(UNICODE(31))", "1"},
      {"UNICODE(127)", ""},
      {"UNICODE(65536)", "error: UNICODE関数に範囲外の値(65536)が渡されました"},
      {R"(UNICODEBYTE("😀"))", "128512"},
      {"UNICODEBYTE(UNICODE(0xD800))", "65533"},
  });
  // Index 1 is within the string, which has two UTF-16 units, but falls on the second half of the
  // pair.
  EXPECT_THAT(Evaluate(R"(ENCODETOUNI("😀", 1))"), StartsWith("error: "));
  EXPECT_THAT(Evaluate(R"(UNICODEBYTE(""))"), StartsWith("error: "));
}

TEST_F(ValueFunctionsTest, Patterns) {
  Expect({
      {R"(STRCOUNT("aaa", "aa"))", "1"},
      {R"(REPLACE("a-b-c", "-", ""))", "abc"},
      {R"x(REPLACE("ab", "(a)", "$1$1"))x", "aab"},
      {R"(ESCAPE("a.b (c"))", R"(a\.b\ \(c)"},
  });
  EXPECT_THAT(Evaluate(R"(STRCOUNT("a", "("))"), StartsWith("error: 第2引数が正規表現として不正です："));
  EXPECT_THAT(Evaluate(R"(REPLACE("a", "(", ""))"), StartsWith("error: 第２引数が正規表現として不正です："));
  // The nested repeats can split 9999 letters in countless ways before the "!" rules out a match,
  // so the evaluation has to end in an error instead of running on.
  EXPECT_THAT(Evaluate(R"(STRCOUNT(STR:2 + "!", "^(a+)+$"))"), StartsWith("error: "));
}

TEST_F(ValueFunctionsTest, NumbersAndTexts) {
  Expect({
      {R"(TOSTR(5, "000"))", "005"},
      {R"(TOSTR(5, "Q"))", "error: TOSTR関数の書式指定が間違っています"},
      {R"(MONEYSTR(1000, "N0"))", "$1,000"},
      {R"(MONEYSTR(5, "Q"))", "error: MONEYSTR関数の第2引数の書式指定が間違っています"},
      {"CONVERT(-1, 16)", "ffffffffffffffff"},
      {"CONVERT(-8, 10)", "-8"},
      {"CONVERT(5, 2)", "101"},
      {"CONVERT(5, 3)", "error: CONVERT関数の第２引数は2, 8, 10, 16のいずれかでなければなりません"},
      {R"(TOINT("-12.50"))", "-12"},
      {R"(TOINT("0x1F") + TOINT("1e3"))", "1031"},
      {R"(TOINT("1.5x") | TOINT("12ab") | TOINT("１２") | TOINT(" 1") | TOINT("-0x10"))", "0"},
      {R"(ISNUMERIC("1."))", "1"},
      {R"(ISNUMERIC("") | ISNUMERIC("-") | ISNUMERIC(".5"))", "0"},
      {R"(ISNUMERIC("1e"))", "error: 数値として認識できる文字が必要です"},
      {R"(TOUPPER("aｂé") + TOLOWER("AＢ"))", "AＢÉaｂ"},
      {R"(TOHALF("Ａ１") + TOFULL("-1"))", "A1 -１"},
      {"BARSTR(5, 10, 4)", "[**..]"},
      {R"(GETLINESTR(""))", "error: GETLINESTR関数の引数が空文字列です"},
      {R"(SUBSTRINGU(GETLINESTR("ab"), 0, 5))", "ababa"},
  });
}

TEST_F(ValueFunctionsTest, FormattedStrings) {
  Expect({{R"(STRFORM("<{X + 1}>"))", "<65>"}});
  EXPECT_THAT(Evaluate(R"(STRFORM("{1 / Y}"))"), StartsWith("error: STRFORM関数:文字列\"{1 / Y}\"の展開エラー:"));
  EXPECT_THAT(Evaluate("STRFORM(STR:1)"), EndsWith("入れ子が深すぎます"));
  // Run after the failed expansions above, this shows that they leave STRFORM usable.
  Expect({{R"(STRFORM("{X}"))", "64"}});
}

// NOSAMES compares the later arguments with the first, not with each other, so 1, 2, 2 passes. It
// stops at the first equal one, which is why the division by Y is never reached.
TEST_F(ValueFunctionsTest, Comparisons) {
  Expect({
      {"GROUPMATCH(1, 1, 2, 1)", "2"},
      {"NOSAMES(1, 2, 2)", "1"},
      {"NOSAMES(1, 1, 1 / Y)", "0"},
      {R"(ALLSAMES("a", "a", "a"))", "1"},
      {R"(ALLSAMES("a", "a", "A"))", "0"},
  });
}

}  // namespace
}  // namespace vokuna
