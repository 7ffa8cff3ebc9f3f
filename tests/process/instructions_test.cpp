/*
 * Runs short pieces of script and checks what they leave behind: an error line, a font style, a
 * colour, a pending input request, a save file or the debug log. The fixture puts the statements
 * into the title function and starts a game in the test's folder, and the test then reads the
 * state of the console. Games started in one test share that folder, so a config or a save written
 * earlier is still there for the next.
 */
#include "app/config.h"
#include "console/vokuna_console.h"
#include "platform/file_reading.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

// Holds no state of its own between runs; what a test carries over lies in the folder.
class InstructionsTest : public GameTest {
 protected:
  // The closing INPUT keeps the game waiting so that its state can be read. When the statements
  // define a function, INPUT lands at the end of the last one instead.
  void Run(const Bytes& statements) { Start("@SYSTEM_TITLE\n" + statements + "\nINPUT\n"); }
  // Asks the console anew on each call, so it gives the style of the latest run.
  const StringStyle& Style() const { return game.Console().StringStyle(); }
};

// Many rows pass the bad value through a variable, as in B = 64 before SETBIT, so that it only
// shows when the line runs. Limits are tried just past their edge: 1 << 31 is 2147483648, one more
// than a signed 32-bit number holds, and AWAIT 10000 must pass before 10001 fails. One
// ADDVOIDCHARA leaves 0 as the only character number, so 1 is out of range, and A, which is 0,
// repeats it.
TEST_F(InstructionsTest, BadValuesAreScriptErrors) {
  const std::pair<Bytes, Bytes> table[] = {
      {"PRINTDATA\nDATAFORM {\"text\"}\nENDDATA", "{}の中の式が数式ではありません"},
      {"STRDATA\nDATAFORM {\"text\"}\nENDDATA", "{}の中の式が数式ではありません"},
      {"STRDATA\nDATA a", "STRDATAに対応するENDDATAが見つかりません"},
      {"PRINT_RECT 1, 2, -3, 4", "PRINT_RECTの第3引数に負の値(-3)が指定されました"},
      {"PRINT_SPACE 2147483648", "PRINT_SPACEの第1引数の値(2147483648)が大きすぎます"},
      {"AWAIT -1", "AWAIT命令:負の値(-1)が指定されました"},
      {"AWAIT 10000\nAWAIT 10001", "AWAIT命令:10秒以上の待機時間(10001 ms)が指定されました"},
      {"B = 64\nSETBIT A, 0, B", "第2引数がビットのレンジ(0から63)を超えています"},
      {"POWER A, 0, -1", "累乗結果が無限大です"},
      {"POWER A, -2, 63", "累乗結果(-9.22337203685478E+18)が64ビット符号付き整数の範囲外です"},
      {"ENCODETOUNI %\"x\" * 1000%", "ENCODETOUNIの引数が長すぎます（現在1000文字。最大999文字まで）"},
      {"ENCODETOUNI a😀", "ENCODETOUNIの引数に基本多言語面にない文字が含まれています"},
      {"CVARSET CFLAG, 0, 1, 0", "命令CVARSETの第４引数(0)がキャラクタの範囲外です"},
      {"ADDVOIDCHARA\nCVARSET CFLAG, 0, 1, 0, 2", "命令CVARSETの第５引数(2)がキャラクタの範囲外です"},
      {"STR = mood\nCVARSET CFLAG, STR", "文字列moodは配列変数CFLAGの要素ではありません"},
      {"ARRAYSHIFT A, 1, 0, 0, -1", "ARRAYSHIFTの第５引数が負の値(-1)です"},
      {"ARRAYREMOVE A, 2, -1", "ARRAYREMOVEの第３引数が負の値(-1)です"},
      {"ARRAYREMOVE DA, 0, 1", "ARRAYREMOVEは1次元配列および配列型キャラクタ変数のみに対応しています"},
      {"ARRAYSORT A, BACK, -1", "ARRAYSORTの第３引数が負の値(-1)です"},
      {"STR = NOWHERE\nARRAYCOPY \"A\", STR", "ARRAYCOPY命令の第２引数(NOWHERE)が有効な変数名ではありません"},
      {"STR = CFLAG\nARRAYCOPY STR, \"A\"", "ARRAYCOPY命令の第１引数\"CFLAG\"はキャラクタ変数です（対応していません）"},
      {"STR = DA\nARRAYCOPY STR, \"A\"", "ARRAYCOPY命令の２つの配列変数の次元数が一致していません"},
      {"ADDSPCHARA 5",
       "SPキャラ関係の機能は標準では使用できません(互換性オプション「SPキャラを使用する」をONにしてください)"},
      {"CALL F\n@F\nADDDEFCHARA", "@SYSTEM_TITLE以外でこの命令を使うことはできません"},
      {"ADDVOIDCHARA\nPICKUPCHARA ASSI, 1", "命令PICKUPCHARAの第2引数にキャラリストの範囲外の値(1)が与えられました"},
      {"ADDVOIDCHARA\nSORTCHARA CDFLAG", "変数CDFLAGに必要な引数が不足しています"},
      {"ADDVOIDCHARA\nADDVOIDCHARA\nSORTCHARA CFLAG:5000", "ソートキーが配列外を参照しています"},
      {"#DIMS TABLE, 2, 2\nTABLE += \"a\"", "変数TABLEに必要な引数が不足しています"},
      {"SAVEDATA -1, \"\"", "SAVEDATAの引数に負の値(-1)が指定されました"},
      {"SAVEDATA 1 << 31, \"\"", "SAVEDATAの引数(2147483648)が大きすぎます"},
      {"ADDVOIDCHARA\nSAVECHARA \"a\", \"\", 0, 1", "SAVECHARAの第4引数の値がキャラ登録番号の範囲を超えています"},
      {"ADDVOIDCHARA\nSAVECHARA \"a\", \"\", 0, A", "同一のキャラ登録番号(0)が複数回指定されました"},
      {"BEGIN TRAIN\n@EVENTTRAIN\nCALL F\n@F\nSAVEGAME", "@F中でSAVEGAME/LOADGAME命令を実行することはできません"},
      {"LOADVAR \"a\"", "この機能は現バージョンでは使えません"},
      {"SETCOLOR 0, 256, 0", "SETCOLORの引数に255を超える値が指定されました"},
      {"SETBGCOLOR 256, -1, 0", "SETCOLORの引数に0未満の値が指定されました"},
      {"ALIGNMENT LEFT ", "ALIGNMENTのキーワード\"LEFT \"は未定義です"},
      {"TOOLTIP_SETCOLOR 0, 0x1000000", "第２引数が色を表す整数の範囲外です"},
      {"TOOLTIP_SETDELAY -1", "引数の値が適切な範囲外です"},
  };
  // The message must be the whole rest of its line, so a longer message with the same start does
  // not pass.
  for (const auto& [statements, message] : table) {
    Run(statements);
    EXPECT_THAT(Lines(), testing::Contains("エラー内容：" + message)) << statements;
  }
}

// In the text format both a line feed (10) and a carriage return (13) are refused; in the binary
// format only the line feed is.
TEST_F(InstructionsTest, ALineBreakInASaveCommentIsRefusedWhereItWouldBreakTheFile) {
  // Tells whether the save ran without a script error. The config is written before Run because
  // the game picks its format from it, and UNICODE makes the character at run time.
  const auto saves = [&](const Bytes& format, const Bytes& code) {
    folder.Write("vokuna.config", "SystemSaveInBinary:" + format + "\n");
    Run("SAVEDATA 0, \"a\" + UNICODE(" + code + ")");
    return !game.Console().IsError();
  };
  EXPECT_FALSE(saves("NO", "10"));
  EXPECT_FALSE(saves("NO", "13"));
  EXPECT_FALSE(saves("YES", "10"));
  // Has to stay before the last call, which succeeds and so may write slot 0.
  EXPECT_FALSE(FileExists(folder.Path("save00.sav")));
  EXPECT_TRUE(saves("YES", "13"));
}

// Styles set one after another add up, while FONTREGULAR and a bare FONTSTYLE clear them. 16 + 8 +
// 1 sets three bits but gives two styles: a bit without a style is dropped.
TEST_F(InstructionsTest, FontStyles) {
  const std::pair<Bytes, FontStyle> table[] = {
      {"FONTSTYLE 4", FontStyle::Strikeout},
      {"FONTSTYLE 16 + 8 + 1", FontStyle::Underline | FontStyle::Bold},
      {"FONTITALIC\nFONTBOLD", FontStyle::Bold | FontStyle::Italic},
      {"FONTBOLD\nFONTREGULAR", FontStyle::Regular},
      {"FONTBOLD\nFONTSTYLE", FontStyle::Regular},
  };
  for (const auto& [statements, style] : table) {
    Run(statements);
    EXPECT_EQ(Style().FontStyle, style) << statements;
  }
}

TEST_F(InstructionsTest, SettingsAreMadeWhileOutputIsSkipped) {
  // 0x1FF0000 has a bit above the 24 of a colour; without it 0xFF0000 is left, which is red. The
  // fourth value of SETBGCOLOR is ignored in the same way. SKIPDISP 0 ends the skipping before the
  // INPUT that Run adds.
  Run("SKIPDISP 1\nSETCOLOR 0x1FF0000\nSETBGCOLOR 1, 2, 3, 4\nALIGNMENT center\nSETFONT \"Serif\"\nREDRAW 0\n"
      "TOOLTIP_SETDELAY 400\nSKIPDISP 0");
  const VokunaConsole& console = game.Console();
  EXPECT_EQ(Style().Color, Color::Red);
  EXPECT_EQ(Style().Fontname, u"Serif");
  EXPECT_EQ(console.bgColor(), Color::FromArgb(1, 2, 3));
  EXPECT_EQ(console.Alignment, DisplayLineAlignment::CENTER);
  EXPECT_EQ(console.Redraw(), ConsoleRedraw::None);
  EXPECT_EQ(game.ToolTip.InitialDelay, 400);

  // The background is first made red, so that RESETBGCOLOR has something to undo.
  Run("SETCOLORBYNAME Blue\nSETBGCOLORBYNAME Red\nRESETBGCOLOR");
  EXPECT_EQ(Style().Color, Color::Blue);
  EXPECT_EQ(game.Console().bgColor(), Config::BackColor);
}

// The second argument of TWAIT chooses between EnterKey for 0 and Void for 1, and a time of 0
// starts no timer. In the last row that argument comes from a function that returns 1, so the
// request is Void.
TEST_F(InstructionsTest, EachWaitMakesItsKindOfRequest) {
  const std::tuple<Bytes, InputType, bool> table[] = {
      {"WAIT", InputType::EnterKey, false},
      {"PRINTW", InputType::EnterKey, false},
      {"WAITANYKEY", InputType::AnyKey, false},
      {"TWAIT 500, 0", InputType::EnterKey, true},
      {"TWAIT 0, 1", InputType::Void, false},
      {"INPUTMOUSEKEY", InputType::PrimitiveMouseKey, false},
      {"INPUTMOUSEKEY 500", InputType::PrimitiveMouseKey, true},
      {"TWAIT 500, MODE()\n@MODE\n#FUNCTION\nA = 1\nRETURNF A", InputType::Void, true},
  };
  for (const auto& [statements, type, is_timed] : table) {
    Run(statements);
    EXPECT_EQ(game.Console().InputType(), type) << statements;
    EXPECT_EQ(game.Console().IsRunningTimer(), is_timed) << statements;
  }
}

TEST_F(InstructionsTest, DebugStatementsRunOnlyInDebugMode) {
  // Outside debug mode even ASSERT 0 is passed over, and the game reaches INPUT.
  Run("DEBUGPRINT a\nDEBUGCLEAR\nDEBUGPRINT b\nDEBUGPRINTFORML {1 + 1}\nASSERT 1\nASSERT 0");
  EXPECT_TRUE(game.IsWaiting());

  // Starts the script that Run has written once more, now in debug mode. DEBUGCLEAR drops the "a",
  // and "b" and the sum 2 follow on one line. Start still returns true, although the script ends
  // in the error of ASSERT 0.
  const Text arguments[] = {u"-DEBUG"};
  ASSERT_TRUE(game.Start(folder.Path(), arguments));
  EXPECT_THAT(ToUtf8(game.Console().DebugConsoleLog()), testing::StartsWith("b2\n"));
  EXPECT_THAT(Lines(), testing::Contains("エラー内容：ASSERT文の引数が0です"));
}

}  // namespace
}  // namespace vokuna
