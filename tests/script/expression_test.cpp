/*
 * Evaluates single expressions, formatted strings and CASE conditions against one small game and
 * compares the text or error message that each gives. The fixture writes the game's files and
 * starts it, and the game sets A to 7, B to -2, FLAG:3 to 30 and STR to "old" before it stops at
 * INPUT. The tables then feed source text to a reader such as ValueOf or Format, and a failure
 * shows up as its message in the same column as a value. Rows share the variables of the waiting
 * game, so a row that increments A changes what later rows of its test see. The tests at the end
 * for bars, kana mode and escapes need no game.
 */
#include "app/limits.h"
#include "platform/arithmetic.h"
#include "script/expression_mediator.h"
#include "script/expression_parser.h"
#include "script/integer_operators.h"
#include "script/lexical_analyzer.h"
#include "support/expressions.h"
#include "support/game_test.h"
#include "support/outcome.h"

namespace vokuna {
namespace {

// Reads one line as the inside of a formatted string. The term goes through Restructure before its
// text is taken, so parts that can be computed early and parts that need the game are both
// exercised.
Text Format(TextView source) {
  StringStream stream(source);
  const StrFormWord word = LexicalAnalyzer::AnalyseFormattedString(stream, FormStrEndWith::EoL, false);
  return ExpressionParser::ToStrFormTerm(word)->Restructure(Context())->GetStrValue(Context());
}

// A count of zero or less gives an empty text, which the nesting tests use when a pair has no
// opening part.
Text Repeat(TextView text, int count) {
  Text repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

// The expressions are read while the game waits inside SYSTEM_TITLE.
class ExpressionParserTest : public GameTest {
 protected:
  ExpressionParserTest() {
    // Gives index 3 the name 天気, which lets FLAG:天気 reach the 30 stored in FLAG:3.
    folder.Write("csv/FLAG.CSV", "3,天気\n");
    // The size -1 forbids the variable, so naming TFLAG has to give the message about a disabled
    // variable.
    folder.Write("csv/VariableSize.CSV", "TFLAG,-1\n");
    // LABEL stands for a whole formatted string, so it also tests a macro inside %...%. FIXED is a
    // constant: it can be folded, and FIXED++ must be refused.
    folder.Write("qsb/names.QSH", "#DEFINE LABEL @\"<{A}>\"\n#DIM CONST FIXED = 4\n");
    Start(R"(@SYSTEM_TITLE
#DIM OWN
A = 7
B = -2
FLAG:3 = 30
STR = old
INPUT

@BUMP()
#FUNCTION
RETURNF ++A

@NOTHING()
#FUNCTIONS

@ORDINARY
#DIM HIDDEN
)");
  }
};

TEST_F(ExpressionParserTest, GroupsByPriorityAndFromTheLeft) {
  // The logical operators share one priority and so do the bitwise ones: 1 | 2 & 4 is (1 | 2) & 4
  // = 0, where a tighter & would give 1. The conditional groups from the left as well: 1 ? 0 # 1
  // gives 0, which then picks 6. The long row climbs the priorities: 1 * -1 = -1, 1 + -1 = 0, 1 <<
  // 0 = 1, 1 < 1 = 0, 1 == 0 = 0, 1 & 0 = 0, and 0 || 0 = 0.
  ExpectRows(ValueOf, {
                          {"1 + 2 * 3 - 4", "3"},
                          {"10 - 4 - 3", "3"},
                          {"2 * 3 % 4", "2"},
                          {"1 | 2 & 4", "0"},
                          {"1 || 0 && 0", "0"},
                          {"1 ? 0 # 1 ? 5 # 6", "6"},
                          {"0 ? 1 # 0 || 1 & 1 == 1 < 1 << 1 + 1 * -1", "0"},
                          {"-A * ~B + !A", "-7"},
                          {"FLAG:天気 + 1", "31"},
                          {"A:0 ? \"y\" # \"n\"", "y"},
                      });
}

// Every operator has a class for each shape of its operands, and all of them must agree.
TEST_F(ExpressionParserTest, ComputesAlikeOnEveryShapeOfOperand) {
  // The results are for 7 and -2. Division rounds towards zero, so 7 / -2 is -3 with remainder 1.
  // A shift uses the low six bits of its count, so -2 means 62: 7 >> 62 is 0, and 7 << 62 keeps
  // just the top two bits, -4611686018427387904.
  const Row rows[] = {
      {"+", "5"},  {"-", "9"},  {"*", "-14"}, {"/", "-3"}, {"%", "1"},  {"==", "0"}, {"!=", "1"},
      {">", "1"},  {"<", "0"},  {">=", "1"},  {"<=", "0"}, {"&&", "1"}, {"||", "1"}, {"^^", "0"},
      {"!&", "0"}, {"!|", "0"}, {"&", "6"},   {"|", "-1"}, {"^", "-7"}, {">>", "0"}, {"<<", "-4611686018427387904"}};
  for (const Row& row : rows) {
    // A literal, a variable and a computed operand on either side make nine pairings for each
    // operator.
    for (const TextView left : {u"7", u"A", u"(A + 0)"}) {
      for (const TextView right : {u"(-2)", u"B", u"(B + 0)"}) {
        const Text source = Concat(left, u' ', FromUtf8(row.source), u' ', right);
        EXPECT_EQ(ToUtf8(ValueOf(source)), row.expected) << ToUtf8(source);
      }
    }
  }
}

TEST_F(ExpressionParserTest, WrapsWithoutTrapping) {
  // The smallest integer divided by -1 has no 64-bit result, and a plain C++ division there is
  // undefined and traps on some processors. The quotient must wrap to the smallest integer and the
  // remainder must be 0. A count of 65 shifts by 65 - 64 = 1, and -8 >> 1 keeps the sign.
  ExpectRows(ValueOf, {
                          {"0x7FFFFFFFFFFFFFFF + 1", "-9223372036854775808"},
                          {"-0x8000000000000000", "-9223372036854775808"},
                          {"0x8000000000000000 / -1", "-9223372036854775808"},
                          {"0x8000000000000000 % -1", "0"},
                          {"-A / 2", "-3"},
                          {"-A % 2", "-1"},
                          {"1 << 65", "2"},
                          {"-8 >> 1", "-4"},
                      });
}

TEST(ConstantDivisor, AgreesWithDivision) {
  std::vector<Int> values = {kMinInt, kMinInt + 1, kMaxInt, kMaxInt - 1, 1000003, 10, 7};
  for (int bit = 0; bit < 63; ++bit) {
    // Powers of two and their neighbours are where a rounded multiplier would first go wrong. Bit
    // 62 is the last one used, since 2 to the 63rd does not fit in Int.
    for (const Int offset : {-1, 0, 1})
      values.insert(values.end(), {(Int{1} << bit) + offset, offset - (Int{1} << bit)});
  }
  for (const Int divisor : values) {
    // The list also holds zero and negative numbers. They serve as dividends, but as divisors
    // those below kSmallest are passed over, which also keeps the plain division below from
    // dividing by zero.
    if (divisor < ConstantDivisor::kSmallest) continue;
    const ConstantDivisor fast(divisor);
    for (const Int dividend : values) {
      // ASSERT ends the test at the first mismatch instead of reporting thousands of pairs.
      ASSERT_EQ(fast.Divide(dividend), dividend / divisor) << dividend << " / " << divisor;
      ASSERT_EQ(fast.Remainder(dividend), dividend % divisor) << dividend << " % " << divisor;
    }
  }
}

// The rows build on each other: A starts at 7.
TEST_F(ExpressionParserTest, EvaluatesInTheOrderOfTheLanguage) {
  // The first row takes 7 * 100 and then reads 8, giving 708; the next three leave A at 9, 8 and
  // 7. In the fifth, X is 0 and each A++ is skipped, so the sum is 0 + 1 + 1 + 0 + 0 = 2. The
  // division by X fails before its left side is incremented, which the row "A" proves by still
  // giving 7. BUMP then returns 8 and 9, making 89. In the last row the constant 1 / 0 is reported
  // although && would have skipped it.
  ExpectRows(ValueOf, {
                          {"A++ * 100 + A", "708"},
                          {"A - ++A", "-1"},
                          {"-A--", "-9"},
                          {"A / --A", "1"},
                          {"(X && A++) + (!X || A++) + (X !& A++) + (!X !| A++) + (X ? A++ # 0)", "2"},
                          {"A++ / X", "0による除算が行なわれました"},
                          {"A", "7"},
                          {"BUMP() * 10 + BUMP()", "89"},
                          {"STR + NOTHING()", "old"},
                          {"0 && 1 / 0", "0による除算が行なわれました"},
                      });
}

TEST_F(ExpressionParserTest, ComparesAndRepeatsTexts) {
  // Texts compare by UTF-16 unit: the emoji begins with the surrogate D83D, below FF71 for ｱ,
  // although its code point is higher. The factor is checked even for an empty text. In the last
  // row both factors are allowed, but 3 * 9999 * 9999 is 299,940,003 characters, so the length
  // limit has to stop it.
  ExpectRows(ValueOf, {
                          {R"("ab" < "abc" && "B" < "a" && "abc" >= "abc" && "abd" > "abc" && "a" != "b")", "1"},
                          {R"("😀" <= "ｱ")", "1"},
                          {R"("<" + "ab" * 2 + 2 * STR + "" * 5 + "x" * 0)", "<ababoldold"},
                          {R"("x" * -1)", "文字列に負の値(-1)を乗算しようとしました"},
                          {R"("" * 10000)", "文字列に10000以上の値(10000)を乗算しようとしました"},
                          {R"("xxx" * 9999 * 9999)", "文字列の長さが上限(250000000)を超えています"},
                      });
}

TEST_F(ExpressionParserTest, StopsJoiningAtTheLongestString) {
  Text full;
  // Room for the whole text is taken once, so that appending near the limit need not move some 250
  // million characters.
  full.reserve(kMaxStringLength + 100);
  for (const TextView source : {u"STR + STR", u"@\"%STR%!\""}) {
    // Leaves room for three characters. The first "old" fills it exactly, and the second "old" or
    // the "!" goes over. Resizing in each round also drops what the round before appended.
    full.resize(kMaxStringLength - 3);
    const auto append = [&] {
      Parse(source)->AppendStrValue(Context(), full);
      return Text();
    };
    EXPECT_EQ(Outcome(append), "文字列の長さが上限(250000000)を超えています") << ToUtf8(source);
  }
}

TEST_F(ExpressionParserTest, RefusesBadSyntaxAndTypes) {
  // Some messages follow from how the tokens are split: 1--1 reads as 1-- and then 1, so it is
  // refused as a decrement of a non-variable. The row 1 ? 1 ? 2 # 3 # 4 has matching counts of ?
  // and #, yet fails because conditionals do not nest to the right without brackets.
  ExpectRows(ValueOf, {
                          {"A B", "式が異常です"},
                          {"A +", "式が異常です"},
                          {"- -A", "式が異常です"},
                          {"1--1", "変数以外をインクリメントすることはできません"},
                          {"FIXED++", "変更できない変数をインクリメントすることはできません"},
                          {"A++ ++", "後置の単項演算子が複数存在しています"},
                          {"!A++", "インクリメント・デクリメントを前置・後置両方同時に使うことはできません"},
                          {"STR++", "文字列型に後置単項演算子'++'は適用できません"},
                          {"-STR", "文字列型に単項演算子'-'は適用できません"},
                          {"STR + 1", "文字列型と数値型の演算に二項演算子'+'は適用できません"},
                          {"STR * STR", "文字列型と文字列型の演算に二項演算子'*'は適用できません"},
                          {"1 ? 2 # STR", "三項演算子の使用法が不正です"},
                          {"1 ? 2", "'?'と'#'の数が正しく対応していません"},
                          {"1 # 2", "対応する'?'のない'#'です"},
                          {"1 ? 1 ? 2 # 3 # 4", "式の数が不足しています"},
                          {"()", "かっこ\"(\"～\")\"の中に式が含まれていません"},
                          {"A = 1", "式中で代入演算子'='が使われています(等価比較には'=='を使用してください)"},
                          {"1, 2", "構文解釈中に予期しない記号','を発見しました"},
                          {"1 to 2", "TOキーワードはここでは使用できません"},
                          {"IS", "ISキーワードはここでは使用できません"},
                          {"A:-1", "変数の引数の読み取り中に予期しない演算子を発見しました"},
                          {"A:", "変数の:の後に引数がありません"},
                          {"A.B", "この機能は現バージョンでは使えません"},
                          {"ABS[1]", "[]を使った機能はまだ実装されていません"},
                          {"ABS(1, 2)", "ABS関数:引数の数が間違っています"},
                          {"ABS(,)", "ABS関数:第1引数は省略できません"},
                          {"ABS(STR)", "ABS関数:第1引数の型が間違っています"},
                      });
}

TEST_F(ExpressionParserTest, SaysWhatAMisusedNameIs) {
  // An unknown name is reported in capitals, as NOBODY, while hidden keeps the spelling of the
  // source. HIDDEN exists, but as a private variable of @ORDINARY, so it gets a message of its
  // own.
  ExpectRows(ValueOf,
             {
                 {"nobody", "\"NOBODY\"は解釈できない識別子です"},
                 {"hidden", "変数\"hidden\"はこの関数中では定義されていません"},
                 {"REF", "Vokunaの予約語\"REF\"が不正な使われ方をしています"},
                 {"abs", "関数名\"abs\"が変数のように使われています"},
                 {"PRINTL(1)", "命令名\"PRINTL\"が関数のように使われています"},
                 {"FLAG(1)", "変数名\"FLAG\"が関数のように使われています"},
                 {"ORDINARY()", "#FUNCTIONが定義されていない関数(main.QSB:16行目)を式中で呼び出そうとしました"},
                 {"A@ORDINARY", "ローカル変数でない変数Aに対して@が使われました"},
                 {"nobody@ORDINARY", "@の使い方が不正です"},
                 {"OWN@ORDINARY", "プライベート変数OWNに対して@が使われました"},
                 {"tflag", "呼び出された変数\"TFLAG\"は設定により使用が禁止されています"},
             });
}

TEST_F(ExpressionParserTest, FoldsOnlyWhatIsConstantAndHasNoEffect) {
  for (const TextView source : {u"ABS(-FIXED) + 1", u"1 ? \"a\" # \"b\"", u"@\"{1,3}%\"a\"%\\@0?a#b\\@\""}) {
    EXPECT_TRUE(Fold(source)->AsConstant()) << ToUtf8(source);
  }
  // NOTHING() gives the same empty text each time and RAND(5) has a constant argument, yet both
  // must stay calls, as folding would fix a result that belongs to run time.
  for (const TextView source : {u"A + 1", u"NOTHING()", u"RAND(5)", u"@\"%STR%\""}) {
    const TermPtr term = Fold(source);
    EXPECT_FALSE(term->AsConstant() || term->AsVariable()) << ToUtf8(source);
  }
}

TEST_F(ExpressionParserTest, ReadsArgumentLists) {
  const auto list = [](bool is_define) {
    return [is_define](TextView source) {
      WordCollection words = Lex(source);
      Text shown;
      for (const TermPtr& term : ExpressionParser::ReduceArguments(words, ArgsEndWith::EoL, is_define)) {
        // An omitted argument is a null pointer, so that test has to come before IsNullTerm is
        // called through it.
        shown += (!term ? u"omitted" : term->IsNullTerm() ? u"none" : term->GetValue(Context())->ToString()) + u'|';
      }
      return shown;
    };
  };
  // A comma at the end adds no argument, whereas a leading or doubled one leaves an omitted entry.
  ExpectRows(list(false),
             {{"1,", "1|"}, {",1,,2", "omitted|1|omitted|2|"}, {")(", "構文解析中に予期しない')'を発見しました"}});
  // In a definition each parameter yields two terms, the variable and its default: A, B = 1 gives
  // A (7), none, B (-2) and 1.
  ExpectRows(list(true), {{"A, B = 1", "7|none|-2|1|"},
                          {",A", "関数定義の引数は省略できません"},
                          {"A =", "'='の後に式がありません"},
                          {"A = STR", "'='の前後で型が一致しません"}});
}

TEST_F(ExpressionParserTest, TestsCaseConditions) {
  // Gives one letter for each condition, in order, so a row shows which of them match the value.
  const auto test = [](auto value) {
    return [value](TextView source) {
      WordCollection words = Lex(source);
      Text results;
      for (CaseExpression& condition : ExpressionParser::ReduceCaseExpressions(words)) {
        condition.Reduce(Context());
        results += condition.GetBool(value, Context()) ? u'y' : u'n';
      }
      return results;
    };
  };
  // For 7 the range 8 TO 3 holds nothing, B TO A runs from -2 to 7, and IS & 4 matches because 7 &
  // 4 is not zero. In 8 TO 1 / X the lower bound already rules 7 out, so the upper bound, which
  // would divide by zero, is not evaluated.
  ExpectRows(test(Int{7}), {
                               {"7, 8, A, 3 TO 7, 8 TO 3, B TO A, IS >= 10, IS & 4", "ynyynyny"},
                               {"8 TO 1 / X", "n"},
                               {"IS > STR", "数値型と文字列型の演算に二項演算子'>'は適用できません"},
                               {"1,,2", "CASEの引数は省略できません"},
                               {"1 TO", "TOキーワードの後に式がありません"},
                               {"1 TO 2 TO 3", "TOキーワードが2度使われています"},
                               {"1 TO STR", "TOキーワードの前後の型が一致していません"},
                               {"IS 1", "ISキーワードの後に演算子がありません"},
                               {"IS ==", "ISキーワードの後に式がありません"},
                               {"IS !1", "ISキーワードの後の演算子が2項演算子ではありません"},
                           });
  ExpectRows(test(TextView(u"old")), {{R"(STR, "o", "a" TO "p", "p" TO "z", IS < "p")", "ynyny"}});
}

TEST_F(ExpressionParserTest, DescribesCaseConditions) {
  const auto describe = [](TextView source) {
    WordCollection words = Lex(source);
    return ExpressionParser::ReduceCaseExpressions(words).at(0).ToString();
  };
  ExpectRows(describe, {{"1", "1"}, {"3 TO 5", "3 To 5"}, {"IS >= 10", "Is GreaterEqual 10"}});
}

TEST_F(ExpressionParserTest, FormatsStrings) {
  // Widths count columns, and a full-width character takes two: 名前 in A-1 = 6 columns gets two
  // blanks, and in 3 columns none. Padding goes on the left unless LEFT is given, and a negative
  // width adds nothing. A conditional drops half-width blanks at the edges of its parts, even one
  // written \s, but keeps a full-width one. It evaluates just the chosen part, so {1/X} does no
  // harm.
  ExpectRows(Format, {
                         {"[{A,3}|{A,3,left}|{B,1}|{A,0x8000000000000000}]", "[  7|7  |-2|7]"},
                         {R"([%"名前",A-1%|%"名前",6,LEFT%|%"名前",3,RIGHT%])", "[  名前|名前  |名前]"},
                         {"a{1}b{A}c{2}{3}d{B}", "a1b7c23d-2"},
                         {R"(\%\{\s**;)", "%{ **;"},
                         {R"(\@ A ? \s%STR%　 # {1/X} \@|\@ X ? no \@|)", "old　||"},
                         {R"(\@A?%\@X?a#b\@%#c\@)", "b"},
                         {"%LABEL + LABEL%", "<7><7>"},
                         {"first\nsecond", "first"},
                         {"{5, 4000000000000}", "文字列の長さが上限(250000000)を超えています"},
                         {"{}", "{}の中に式が存在しません"},
                         {"%%", "%%の中に式が存在しません"},
                         {"{A,,LEFT}", "構文を式として解釈できません"},
                         {"{A,STR}", "式の結果が数値ではありません"},
                         {"%A%", "%%の中の式が文字列式ではありません"},
                         {"{STR}", "{}の中の式が数式ではありません"},
                         {"{A,1,2}", "','の後にRIGHT又はLEFTがありません"},
                         {"{A,1,UP}", "','の後にRIGHT又はLEFT以外の単語があります"},
                         {"{A,1,LEFT,}", "RIGHT又はLEFTの後に余分な文字があります"},
                         {"%STR ; note%", "'%'が使われましたが対応する'%'が見つかりません"},
                         {R"(\@A)", "'\\@'が使われましたが対応する'?'が見つかりません"},
                         {R"(\@A?a)", "'\\@','?'が使われましたが対応する'#'が見つかりません"},
                         {R"(\@A?a#b)", "'\\@','?','#'が使われましたが対応する'\\@'が見つかりません"},
                     });
}

TEST_F(ExpressionParserTest, BoundsNestingButNotWhatGamesWrite) {
  // The last pair opens nothing and builds a long chain of additions instead. X is 0, so the
  // result stays 7 at whatever depth is accepted.
  const std::pair<TextView, TextView> nestings[] = {
      {u"(", u")"}, {u"ABS(", u")"}, {u"TOINT(@\"{", u"}\")"}, {u"TOINT(\\@ A ? {", u"} # \\@)"}, {u"", u" + X"}};
  for (const auto& nesting : nestings) {
    const auto evaluate = [&](int depth) {
      return Outcome([&] { return ValueOf(Repeat(nesting.first, depth) + u'A' + Repeat(nesting.second, depth)); });
    };
    EXPECT_EQ(evaluate(nesting.first.empty() ? 9000 : 500), "7");
    EXPECT_EQ(evaluate(100'000), "式の入れ子が深すぎます");
  }
  // Each of these chains is short enough, but they stand on each other.
  const Text stacked = Repeat(u"(", 20) + u'A' + Repeat(Repeat(u"+X", 1000) + u')', 20);
  EXPECT_EQ(Outcome([&] { return ValueOf(stacked); }), "式の入れ子が深すぎます");
}

TEST(ExpressionMediator, DrawsBars) {
  // The stars are value * length / max, held between 0 and length: 3 * 10 / 10 = 3. The count
  // keeps its low 32 bits before that, so 2 to the 32nd draws an empty bar and not a full one.
  // With both max and length at 0, the message about max comes first.
  const auto bar = [](Int value, Int max, Int length) {
    return Outcome([=] { return ExpressionMediator::CreateBar(value, max, length); });
  };
  EXPECT_EQ(bar(3, 10, 10), "[***.......]");
  EXPECT_EQ(bar(-5, 10, 2), "[..]");
  EXPECT_EQ(bar(15, 10, 2), "[**]");
  EXPECT_EQ(bar(Int{1} << 32, 1, 2), "[..]");
  EXPECT_EQ(bar(1, 0, 0), "BARの最大値が正の値ではありません");
  EXPECT_EQ(bar(1, 1, 0), "BARの長さが正の値ではありません");
  EXPECT_EQ(bar(1, 1, 100), "BARが長すぎます");
}

TEST(ExpressionMediator, KeepsItsKanaModeWhenGivenABadOne) {
  ExpressionMediator exm(nullptr, nullptr, nullptr);
  exm.ForceKana(3);
  // These are the nearest refused modes on either side. ForceKana() answering true afterwards
  // shows that 3 was kept, and the change to 0 shows that the answer does depend on the mode.
  for (const Int mode : {-1, 4}) EXPECT_THROW(exm.ForceKana(mode), CodeVE);
  EXPECT_TRUE(exm.ForceKana());
  exm.ForceKana(0);
  EXPECT_FALSE(exm.ForceKana());
}

TEST(ExpressionMediator, KeepsBackslashesThroughASecondReading) {
  ExpectRows(ExpressionMediator::CheckEscape, {{R"(\n\%\{\}\@\\n\)", R"(\\n\%\{\}\@\\n\\)"}});
}

}  // namespace
}  // namespace vokuna
