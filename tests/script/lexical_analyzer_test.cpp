/*
 * Checks how source text is cut into tokens, where reading stops, and how numbers, assignment
 * operators and macros are read. Most tests pass source through Tokens, which prints the token
 * list followed by the text left unread, so one string shows both the result and the stopping
 * point. Errors appear in the same tables as messages. The Lexer tests run without a game and
 * change global settings through ScopedValue, while the macro tests start a game first because
 * macros live in its identifier dictionary.
 */
#include "script/lexical_analyzer.h"

#include "app/config.h"
#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "platform/scope_guard.h"
#include "script/identifier_dictionary.h"
#include "support/game_test.h"
#include "support/outcome.h"

namespace vokuna {
namespace {

// A reader that gives each token followed by a blank, and then the text that it left unread.
auto Tokens(LexEndWith end_with = LexEndWith::EoL, LexAnalyzeFlag flags = LexAnalyzeFlag::None) {
  // The options are captured by value, so the returned reader can outlive this call. With a stop
  // condition the tail is what a caller would go on reading: A==B stopped at an operator shows "A
  // ==B".
  return [=](TextView source) {
    StringStream stream(source);
    Text shown;
    for (const Word& word : LexicalAnalyzer::Analyse(stream, end_with, flags).Collection) {
      shown += word.ToString() + u' ';
    }
    return shown.append(stream.Substring());
  };
}

TEST(StringStream, ReadsNothingOutsideItsText) {
  // From position 3 only "dd" remains, so no triple symbol is possible and Find, which searches
  // onwards, misses the a. Jump(-5) lands before the text, where Current gives a null character,
  // but Seek with -9 from the end stops at the first character.
  StringStream stream(u"abcdd");
  EXPECT_EQ(stream.Substring(3, 10), u"dd");
  EXPECT_EQ(stream.Substring(7, 2), u"");
  stream.Jump(3);
  EXPECT_FALSE(stream.TripleSymbol());
  EXPECT_EQ(stream.Find(u'a'), -1);
  stream.Jump(-5);
  EXPECT_EQ(stream.Current(), u'\0');
  stream.Seek(-9, SeekOrigin::End);
  EXPECT_EQ(stream.Current(), u'a');
}

TEST(Lexer, SplitsTokens) {
  // The longest operator wins from the left: +++ becomes Increment and Plus, and ^^^ becomes Xor
  // and BitXor. The mark ;!; is skipped and the line read on, whereas a plain ; ends it. An
  // unknown escape such as \q gives the letter itself.
  ExpectRows(Tokens(), {
                           {"A==B!&名前:12AB", "A Equal B Nand 名前 : 12 AB "},
                           {"a<<=b", "予期しない代入演算子'='を発見しました(等価比較には'=='を使用してください)"},
                           {"1+++2 ;!; ^^^ ; note", "1 Increment Plus 2 Xor BitXor "},
                           {R"("a\"\s\S\t\q;" L@F)", "\"a\" 　\tq;\" L @ F "},
                           {")(", ") ( "},
                           {"(", "字句解析中に対応する')'のない'('を発見しました"},
                           {"]", "字句解析中に対応する'['のない']'を発見しました"},
                           {"\"a", "\"が閉じられていません"},
                           {"\"a\\", "エスケープ文字\\の後に文字がありません"},
                           {"a$", "字句解析中に予期しない文字'$'を発見しました"},
                           {"'a'", "字句解析中に予期しない文字'''を発見しました"},
                       });
}

TEST(Lexer, StopsWhereAsked) {
  // A stop condition does not apply inside round brackets, so the + in (1+2) is read as a token.
  // Square brackets give no such cover: the comma in X[1,2] ends the reading and leaves the [
  // unmatched.
  ExpectRows(Tokens(LexEndWith::Operator), {{"A==B", "A ==B"}, {"A:(1+2)'=x", "A : ( 1 Plus 2 ) '=x"}});
  ExpectRows(Tokens(LexEndWith::Comma),
             {{"F(1,2),3", "F ( 1 , 2 ) ,3"}, {"X[1,2],3", "字句解析中に対応する']'のない'['を発見しました"}});
  ExpectRows(Tokens(LexEndWith::Percent), {{"(5%2)%x", "( 5 Mod 2 ) %x"}});
  // With this flag a quote starts a text that runs up to the next comma, and a ; inside belongs to
  // it.
  ExpectRows(Tokens(LexEndWith::EoL, LexAnalyzeFlag::AnalyzePrintV), {{"'abc,1,'d;f", "\"abc\" , 1 , \"d;f\" "}});
  ExpectRows(Tokens(LexEndWith::GreaterThan, LexAnalyzeFlag::AllowAssignment | LexAnalyzeFlag::AllowSingleQuotationStr),
             {{"a='>'>b", "a Assignment \">\" >b"}, {"a='b", "'が閉じられていません"}});
}

TEST(Lexer, ExplainsALeftOverRename) {
  const ScopedValue table(ParserMediator::RenameDic, std::nullopt);
  ExpectRows(Tokens(), {{"[[a]]", "字句解析中に予期しない文字\"[[\"を発見しました"}});
  // An empty table means that renaming is on but knows no names, so a leftover [[a]] is now
  // reported as a failed rename and not as a stray character.
  ParserMediator::RenameDic.emplace();
  ExpectRows(Tokens(), {{"1+[[a]]+2", "字句解析中に置換(rename)できない符号[[a]]を発見しました"},
                        {"[[]]", "空の[[]]です"},
                        {"[[a", "対応する\"]]\"のない\"[[\"です"}});
}

TEST(Lexer, TakesAFullWidthSpaceOnlyWithTheOption) {
  const ScopedValue option(Config::SystemAllowFullSpace, true);
  ExpectRows(Tokens(), {{"　a　b", "a b "}});
  Config::SystemAllowFullSpace = false;
  EXPECT_THAT(Outcome([] { return Tokens()(u"　a"); }), testing::StartsWith("字句解析中に予期しない全角スペース"));
  EXPECT_THAT(Outcome([] { return Tokens()(u"a　"); }), testing::StartsWith("予期しない全角スペース"));
}

TEST(Lexer, ReadsIntegerLiterals) {
  const auto read = [](TextView source) {
    StringStream stream(source);
    return ToText(LexicalAnalyzer::ReadInt64(stream, true));
  };
  // In hexadecimal, e is a digit and the exponent after p is hexadecimal too: 0x1e3 is 483, and
  // 0x1p10 is 2 to the 16th, 65536. Sixteen F digits are taken as a bit pattern, giving -1. 1p63
  // is one above the largest integer and is brought down to it, while 1e19 is refused. 0e999 is
  // refused as well, because its power of ten is not finite.
  ExpectRows(read, {
                       {"0x1F", "31"},
                       {"0B101", "5"},
                       {"0x1e3", "483"},
                       {"0x1p10", "65536"},
                       {"3e3", "3000"},
                       {"5e-1", "0"},
                       {"1p63", "9223372036854775807"},
                       {"0xFFFFFFFFFFFFFFFF", "-1"},
                       {"-9223372036854775808", "-9223372036854775808"},
                       {"abc", "0"},
                       {"9223372036854775808", "\"9223372036854775808\"は64ビット符号付き整数の範囲を超えています"},
                       {"0x10000000000000000", "\"10000000000000000\"は64ビット符号付き整数の範囲を超えています"},
                       {"1e19", "\"1e19\"は64ビット符号付整数の範囲を超えています"},
                       {"0e999", "\"0e999\"は64ビット符号付整数の範囲を超えています"},
                       {"0b12", "二進法表記の中で使用できない文字が使われています"},
                       {"3px", "数値として認識できる文字が必要です"},
                       {"1２", "\"1２\"は整数値に変換できません"},
                       {"+", "\"+\"は整数値に変換できません"},
                       {"0x-1", "\"-1\"は整数値に変換できません"},
                       {"0b-1", "\"-1\"は整数値に変換できません"},
                   });
}

TEST(Lexer, ReadsDecimalNumbersWhole) {
  // An empty optional marks text that is not one whole finite number. Underflow is no failure, so
  // 1e-999 gives 0, and a comma simply ends the number.
  const std::pair<TextView, std::optional<double>> rows[] = {{u"+1.25,", 1.25}, {u"-.5e1", -5}, {u"2.", 2},
                                                             {u"1e-999", 0},    {u"1.2.3", {}}, {u"1e", {}},
                                                             {u"inf", {}},      {u"1e999", {}}};
  for (const auto& [source, expected] : rows) {
    StringStream stream(source);
    EXPECT_EQ(LexicalAnalyzer::ReadDouble(stream), expected) << ToUtf8(source);
  }
}

TEST(Lexer, ReadsAssignmentOperators) {
  const auto read = [](TextView source) {
    StringStream stream(source);
    const OperatorCode op = LexicalAnalyzer::ReadAssignmentOperator(stream);
    return Concat(OperatorManager::ToOperatorString(op), u' ', stream.Substring());
  };
  // A compound assignment is returned as its underlying operator with the = consumed, so >>=1
  // gives >> and leaves 1.
  ExpectRows(read, {{"=-1", "= -1"},
                    {"==1", "== 1"},
                    {"'=a", "'= a"},
                    {">>=1", ">> 1"},
                    {"--", "-- "},
                    {"'a", "\"'\"は代入演算子として認識できません"},
                    {"<<1", "'<'は代入演算子として認識できません"}});
}

// Adds nothing to GameTest and does not call Start, so that each test can first write its own
// files.
class MacroTest : public GameTest {};

TEST_F(MacroTest, ExpandsAgainAndAgainUpToTheLimit) {
  folder.Write("qsb/macros.QSH", "#DEFINE ONE A\n#DEFINE TWO ONE + ONE\n#DEFINE SELF 1 + SELF\n");
  Start();
  // A macro is replaced token by token with no brackets added, so two * 3 becomes A + A * 3 and
  // multiplies just the second A. SELF brings itself back with each expansion, and the limit of
  // 100 is what ends it.
  ExpectRows(Tokens(), {{"two * 3", "A Plus A Mult 3 "},
                        {"SELF", "マクロの展開数が1文あたりの上限100を超えました(自己参照・循環参照のおそれ)"}});
  StringStream mixed(u"ONE B");
  const WordCollection words = LexicalAnalyzer::Analyse(mixed, LexEndWith::EoL);
  EXPECT_TRUE(words.Collection.at(0).IsMacro() && !words.Collection.at(1).IsMacro());

  const auto read_name = [](TextView source) {
    StringStream stream(source);
    return LexicalAnalyzer::ReadSingleIdentifierWord(stream).value().Code;
  };
  // This reader must return one word, so a macro that expands to several, like TWO, is refused.
  ExpectRows(read_name, {{"ONE", "A"},
                         {"TWO", "マクロTWOはこの文脈では使用できません(1単語に置き換えるマクロのみが使用できます)"}});
}

TEST_F(MacroTest, FillsInArguments) {
  Start();
  // Switched on by hand, because the macro is put straight into the dictionary and not read from a
  // header.
  const ScopedValue use_macro(LexicalAnalyzer::UseMacro, true);
  // M(a, b) stands for b - a, with the numbers counting arguments from 0. In the first row the
  // inner M(3,4) becomes 4 - 3 and takes the front place, and F(1,2) keeps its comma as one
  // argument. The last argument may be empty, which leaves "Minus 1", but an earlier one may not.
  GlobalStatic::IdentifierDictionary->AddMacro(
      DefineMacro(u"M", {{MacroWord{1}, OperatorWord{OperatorCode::Minus}, MacroWord{0}}}, 2));
  ExpectRows(Tokens(), {{"M(F(1,2), M(3,4)) x", "4 Minus 3 Minus F ( 1 , 2 ) x "},
                        {"M(1,)", "Minus 1 "},
                        {"M", "関数形式のマクロMに引数がありません"},
                        {"M(1)", "関数形式のマクロMの引数の数が正しくありません"},
                        {"M(,1)", "関数形式のマクロMの引数を省略することはできません"},
                        {"M(1,2,3)", "関数形式のマクロMの用法が正しくありません"}});
}

}  // namespace
}  // namespace vokuna
