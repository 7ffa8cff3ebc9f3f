/*
 * Checks the warnings that the argument builders give while a script is loaded. A test passes
 * ExpectWarnings a table of script lines, and that method writes the config, the header and one
 * script holding the whole table, then starts the game once. The warnings are read back from the
 * console text and matched to their rows by line number alone, so each row must fill exactly one
 * script line. The last test needs no game and asks the builder lookup directly.
 */
#include "app/errors.h"
#include "process/arguments/argument_parser.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

using testing::ElementsAreArray;

// A line and the warnings that parsing it gives, each as its level, ":" and its message.
struct ParsedLine {
  // Must hold no line break: a second line would shift the numbers of all rows after it.
  Bytes line;
  // In the order in which they are shown. An empty list is a check too: the line must then give no
  // warning at all.
  std::vector<Bytes> warnings;
};

// All rows share one function body, so they can use its variables OWN and BOUND and the constant
// FIXED of the header.
class ArgumentBuildersTest : public GameTest {
 protected:
  // Loads all the lines in one function, with every argument parsed at once and every warning shown.
  void ExpectWarnings(const std::vector<ParsedLine>& table, BytesView config = "") {
    // Rows with a level 0 warning, such as RETURN A, depend on DisplayWarningLevel:0. The text in
    // `config` comes last and has to end its own line.
    folder.Write("vokuna.config",
                 "ReduceArgumentOnLoad:YES\nDisplayWarningLevel:0\nWarnBackCompatibility:YES\n" + Bytes(config));
    // An array that cannot be changed, for the rows that try to write to a constant.
    folder.Write("qsb/main.QSH", "#DIM CONST FIXED = 1, 2\n");
    // The game stops at INPUT and gets no answer, so the rows in @EVENTEND are parsed but not run.
    // That lets them hold broken lines side by side.
    Bytes script = "@SYSTEM_TITLE\nINPUT\n@EVENTEND\n#DIM OWN\n#DIM REF BOUND\n";
    const size_t first_line = 6;
    for (const ParsedLine& row : table) script += row.line + "\n";
    Start(script);

    // The whole list is compared, in order, so a surplus warning fails a row just as a missing one
    // does.
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_THAT(WarningsAt(first_line + i), ElementsAreArray(table[i].warnings)) << table[i].line;
    }
  }

 private:
  std::vector<Bytes> WarningsAt(size_t line_number) const {
    const Bytes heading = "警告Lv";
    const Bytes position = ":main.QSB:" + std::to_string(line_number) + "行目:";
    std::vector<Bytes> warnings;
    for (const Bytes& line : Lines()) {
      if (line.starts_with(heading) && line.find(position) == heading.size() + 1) {
        warnings.push_back(line.substr(heading.size(), 2) + line.substr(heading.size() + 1 + position.size()));
      }
    }
    return warnings;
  }
};

// A list that is too long only gives level 1, while a missing or mistyped argument gives level 2.
// A comma after the last argument is accepted, but an empty place between two commas is not.
TEST_F(ArgumentBuildersTest, ListsAreHeldAgainstTheirSignature) {
  ExpectWarnings({
      {"BAR 1, 2", {"2:BAR命令:引数が足りません"}},
      {"BAR 1, 2, 3, \"extra\"", {"1:BAR命令:引数が多すぎます"}},
      {"BAR 1, 2, 3,", {}},
      {"BAR 1, \"2\", 3", {"2:BAR命令:第2引数の型が正しくありません"}},
      {"VARSET A,,1", {"2:VARSET命令:第2引数を認識できません"}},
      {"SETBIT A, 1, 2, \"3\"", {"2:SETBIT命令:第4引数の型が正しくありません"}},
      {"POWER 1, 2, 3", {"2:POWER命令:第1引数に変数以外を指定することはできません"}},
      {"SWAP A, CHARANUM", {"2:SWAP命令:第2引数に変更できない変数を指定することはできません"}},
      {"SWAP A, FIXED:0", {"2:SWAP命令:第2引数に変数以外を指定することはできません"}},
      {"TINPUT 100", {"2:TINPUT命令:引数が足りません"}},
      {"DRAWLINE now", {"1:DRAWLINE命令:引数は不要です"}},
      {"DRAWLINE ; a comment", {}},
      {"DEBUGPRINTFORM {", {}},
  });
}

// A missing argument is treated differently by each instruction: REDRAW warns and takes 0,
// FONTSTYLE says nothing, ADDCHARA gives level 2. REPEAT gives two warnings, because the 0 filled
// in for it is then itself reported as a count. CLEARLINE 0 is reported but CLEARLINE A is not, as
// the value of a variable is not known while parsing.
TEST_F(ArgumentBuildersTest, ExpressionsAndTexts) {
  ExpectWarnings({
      {"REDRAW", {"1:REDRAW命令:省略できない引数が省略されています。Vokunaは0を補います"}},
      {"REPEAT",
       {"1:REPEAT命令:省略できない引数が省略されています。Vokunaは0を補いますがPelvanorの動作は不定です",
        "0:REPEAT命令:0回以下のREPEATです。(Pelvanorではエラーになります)"}},
      {"REND", {}},
      {"FONTSTYLE", {}},
      {"FONTSTYLE -1", {"1:FONTSTYLE命令:引数に負の値が渡されています(結果は不定です)"}},
      {"CLEARLINE 0", {"1:CLEARLINE命令:引数に0以下の値が渡されています(この行は何もしません)"}},
      {"CLEARLINE A", {}},
      {"ADDCHARA", {"2:ADDCHARA命令:引数が設定されていません"}},
      {"DRAWLINEFORM", {"2:DRAWLINEFORM命令:引数が設定されていません"}},
      {"RETURN", {}},
      {"RETURN A", {"0:RETURN命令:RETURNの引数に変数が渡されています(Pelvanor：常に0を返します)"}},
      {"RETURN A + 1", {"0:RETURN命令:RETURNの引数に数式が渡されています(Pelvanor：Vokunaとは異なる値を返します)"}},
      {"DELCHARA 1, 2", {"0:DELCHARA命令:DELCHARAの引数に複数の値が与えられています(Pelvanor：非対応です)"}},
      {"PRINTV 1,,2", {"2:PRINTV命令:引数を省略することはできません"}},
      {"SETBGCOLOR 1, 2", {"2:SETBGCOLOR命令:SETCOLORの引数の数が不正です(SETCOLORの引数は1個もしくは3個です)"}},
      {"SETCOLORBYNAME red", {"2:指定された色名\"red\"は無効な色名です"}},
      {"SETBGCOLORBYNAME Transparent", {"2:無色透明(Transparent)は色として指定できません"}},
      {"ABS 1, 2", {"2:ABS関数:引数の数が間違っています"}},
  });
}

TEST_F(ArgumentBuildersTest, Assignments) {
  ExpectWarnings({
      {"A, B = 1", {"2:代入文の左辺に余分な','があります"}},
      {"FIXED:0 = 1", {"2:代入文の左辺に変更できない変数を指定することはできません"}},
      {"A =", {"2:代入文の右辺の読み取りに失敗しました"}},
      {"A = \"text\"", {"2:数値型変数に文字列は代入できません"}},
      {"A = 1,,3", {"2:代入式の右辺の値は省略できません"}},
      {"A += 1, 2", {"2:複合代入演算では右辺に複数の値を含めることはできません"}},
      {"A '= 1", {"2:整数型の代入に演算子'=は使用できません"}},
      {"A++ 1", {"2:インクリメント行でインクリメント以外の処理が定義されています"}},
      {"A-- 1", {"2:デクリメント行でデクリメント以外の処理が定義されています"}},
      {"STR '= \"a\", 1", {"2:文字列変数に数値型は代入できません"}},
      {"STR += \"a\", \"b\"", {"2:代入文の右辺に余分な','があります"}},
      {"STR -= \"a\"", {"2:代入式に使用できない演算子が使われました"}},
  });
  ExpectWarnings({{"STR = a", {"2:文字列代入は禁止されています（'=を用いるかコンフィグオプションを変えてください)"}}},
                 "SystemIgnoreStringSet:YES\n");
}

// REF needs a target declared with REF, which BOUND is and A is not. REFBYNAME looks up a name
// written as a literal at once, but a name held in STR passes here. TRYCALL F[1] gives no warning
// although the script has no function F.
TEST_F(ArgumentBuildersTest, CallsLoopsAndReferences) {
  ExpectWarnings({
      {"CALL (1)", {"2:CALL命令:関数名が指定されていません"}},
      {"TRYCALL F(1) 2", {"2:TRYCALL命令:書式が間違っています"}},
      {"TRYCALL F[1](2)", {}},
      {"TRYCALL F[1]", {}},
      {"FOR CFLAG:0, 0, 1", {"2:FOR命令:第1引数にキャラクタ変数を指定することはできません"}},
      {"FOR A, \"0\", 1", {"2:FOR命令:第2引数の型が違います"}},
      {"REF BOUND, A", {}},
      {"REFBYNAME BOUND, STR", {}},
      {"REF BOUND A", {"2:REF命令:書式が間違っています"}},
      {"REF A, B", {"2:REF命令:第一引数は関数参照か参照型変数でなければなりません"}},
      {"REFBYNAME BOUND, \"NOWHERE\"", {"2:REFBYNAME命令:変数NOWHEREが見つかりません"}},
  });
}

// Level 1 marks what is ignored or read as 0, such as the indexes in VARSIZE OWN:1, and level 2
// marks a line that breaks a rule. ARRAYCOPY takes its variables by name, and names written as
// literals are already looked up here.
TEST_F(ArgumentBuildersTest, VariablesAndArrays) {
  ExpectWarnings({
      {"TIMES A", {"2:TIMES命令:引数が足りません"}},
      {"TIMES A, B", {"1:TIMES命令:第２引数が実数値ではありません（常に0と解釈されます）"}},
      {"TIMES A, 1.5, 2", {"1:TIMES命令:引数が多すぎます"}},
      {"TIMES STR, 1.5", {"2:TIMES命令:第１引数を文字列変数にすることはできません"}},
      {"SETBIT A, 0, -1", {"2:SETBIT命令:第３引数(-1)が範囲(０～６３)を超えています"}},
      {"SWAP A, STR", {"2:SWAP命令:引数の型が異なります"}},
      {"VARSIZE RAND", {"2:VARSIZE命令:第１引数に配列でない変数を指定することはできません"}},
      {"VARSIZE OWN:1", {"1:VARSIZE命令:引数の後に余分な文字があります"}},
      {"VARSET DA, \"\"", {"2:VARSET命令:２つの引数の型が一致していません"}},
      {"VARSET DA, 0, 1", {"2:VARSET命令:対象となる変数DAの要素を省略する場合には第3引数以降を設定できません"}},
      {"VARSET DA:0:0, 0, 1", {"1:VARSET命令:第３引数以降は1次元配列以外では無視されます"}},
      {"CVARSET A", {"2:CVARSET命令:第１引数にキャラクタ変数以外の変数を指定することはできません"}},
      {"CVARSET CDFLAG", {"2:CVARSET命令:第１引数に二次元配列の変数を指定することはできません"}},
      {"CVARSET CFLAG, \"mood\"", {"2:CVARSET命令:文字列moodは変数CFLAGの要素ではありません"}},
      {"CVARSET NAME, 0, \"\", 1", {"1:CVARSET命令:第４引数以降は1次元配列以外では無視されます"}},
      {"ARRAYSHIFT A, 1, \"\"", {"2:ARRAYSHIFT命令:第１引数と第３引数の型が違います"}},
      {"ARRAYSORT DA",
       {"2:ARRAYSORT命令:第１引数に１次元配列もしくは配列型キャラクタ変数以外を指定することはできません"}},
      {"ARRAYSORT A, UP", {"2:ARRAYSORT命令:第２引数にソート方法指定子（FORWARD or BACK）以外が指定されています"}},
      {"ARRAYSORT A, BACK, , 1", {"2:ARRAYSORT命令:第３引数が解釈出来ません"}},
      {"ARRAYSORT A, BACK, 0, \"1\"", {"2:ARRAYSORT命令:第４引数が数値ではありません"}},
      {"ARRAYCOPY \"NOWHERE\", \"A\"",
       {"2:ARRAYCOPY命令:ARRAYCOPY命令の第１引数\"NOWHERE\"は変数名として存在しません"}},
      {"ARRAYCOPY \"A\", \"FIXED\"", {"2:ARRAYCOPY命令:ARRAYCOPY命令の第２引数\"FIXED\"は値を変更できない変数です"}},
      {"ARRAYCOPY \"A\", \"DA\"", {"2:ARRAYCOPY命令:ARRAYCOPY命令の2つの引数の次元が異なります"}},
      {"SORTCHARA A", {"2:SORTCHARA命令:第１引数はキャラクタ変数でなければなりません"}},
      {"SORTCHARA NO, UP", {"2:SORTCHARA命令:書式が間違っています"}},
      {"SORTCHARA BACK, 1", {"1:SORTCHARA命令:引数が多すぎます"}},
      {"SPLIT \"\", \"\", NAME", {"2:SPLIT命令:第３引数は配列変数でなければなりません"}},
      {"HTML_TAGSPLIT \"\", CSTR", {"2:HTML_TAGSPLIT命令:第２引数は非キャラ型の1次元配列変数でなければなりません"}},
  });
}

TEST_F(ArgumentBuildersTest, InputsAndSaves) {
  // Follows the level 1 warning when a thing is to be saved twice. For the list A, B, B, A only A
  // is named, although the second B comes earlier in the list.
  const Bytes unspecified = "2:命令の引数解析中に特定できないエラーが発生";
  ExpectWarnings({
      {"ONEINPUT 7", {}},
      {"ONEINPUT -1",
       {"1:ONEINPUT命令:ONEINPUTの引数にONEINPUTが受け取れない負の数数が指定されています（引数を無効とします）"}},
      {"ONEINPUTS %\"\"%", {"1:ONEINPUTS命令:引数が空文字列なため、引数は無視されます"}},
      {"SAVEVAR \"\", \"\", LOCAL", {"2:SAVEVAR命令:ローカル変数LOCALはセーブできません"}},
      {"SAVEVAR \"\", \"\", OWN", {"2:SAVEVAR命令:プライベート変数OWNはセーブできません"}},
      {"SAVEVAR \"\", \"\", A, B, B, A", {"1:SAVEVAR命令:変数Aを二度以上保存しようとしています", unspecified}},
      {"SAVECHARA \"\", \"\", 0, 3", {}},
      {"SAVECHARA \"\", \"\", -1", {"2:SAVECHARA命令:キャラ登録番号は正の値でなければなりません"}},
      {"SAVECHARA \"\", \"\", 3, 3", {"1:SAVECHARA命令:キャラ登録番号3を二度以上保存しようとしています", unspecified}},
  });
}

// Builders are compared by address, so this holds that equal signatures share one object.
TEST(ArgumentParserTest, OneSignatureHasOneBuilder) {
  using ArgumentParser::GetNormalArgumentBuilder;
  // A minimum of -1 leads to the same builder as 2 for the two letters of IS, while a minimum of 1
  // gives another.
  EXPECT_EQ(&GetNormalArgumentBuilder(u"IS", -1), &GetNormalArgumentBuilder(u"IS", 2));
  EXPECT_NE(&GetNormalArgumentBuilder(u"IS", 1), &GetNormalArgumentBuilder(u"IS", 2));
  // An unknown letter in a signature throws at the lookup, before any line is parsed.
  EXPECT_THROW(GetNormalArgumentBuilder(u"IX", 0), ExeVE);
}

}  // namespace
}  // namespace vokuna
