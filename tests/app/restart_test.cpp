/*
 * Plays several games one after another in a single host and checks that none of them affects a
 * later one. A witness game prints variables, settings, drawing state and other things that the
 * other games alter, and its first run is the reference. Each of the others is then followed by
 * the witness again, whose output must equal that reference.
 */
#include <filesystem>
#include <map>

#include "app/global_static.h"
#include "console/key_macro.h"
#include "console/vokuna_console.h"
#include "platform/text.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

// A game's files by path, what the player enters in order, the start arguments, and the console
// state expected after the last answer.
struct Game {
  std::map<Bytes, Bytes> files;
  std::vector<TextView> answers = {};
  std::vector<Text> arguments = {};
  ConsoleState end = ConsoleState::WaitInput;
};

// Shows whatever the other games change.
const Game kWitness = {{{"qsb/main.QSB", R"(@SYSTEM_TITLE
#DIM KEPT
;#;PRINTL debug mode
PRINTFORML {FLAG} {GLOBAL} {KEPT} {LOCAL} {CHARANUM} {VARSIZE("FLAG")} {LASTLOAD_NO} {GETNUM(ABL, "skill")} {ISSKIP()}
PRINTFORML %STR% %GAMEBASE_TITLE% %WINDOW_TITLE% %MONEYSTR(1)% %GETFONT()% %CURRENTALIGN()% [[name]]
PRINTFORML {GETCOLOR()} {GETBGCOLOR()} {GETSTYLE()} {CURRENTREDRAW()} {GETCONFIG("フォントサイズ")} {LINECOUNT}
PRINTFORML {GCREATED(0)} {SPRITECREATED("FACE")} {SPRITECREATED("MADE")} {CHKDATA(0)} %STRFORM("{1}")%
DRAWLINE
TRYCALL HELPER
INPUT
PRINTFORML {kept} {TWO}
)"}},
                       {u"<timeout>", u"@FLAG", u"1"},
                       {},
                       ConsoleState::Error};

// Each is left in the middle of something.
const Game kOthers[] = {
    {{{"vokuna.config", "FontSize:30\nIgnoreCase:NO\nUseRenameFile:YES\nUseDebugCommand:YES\nUseSaveFolder:YES\n"},
      {"macro.txt", "マクロキーF1:text\n"},
      {"csv/_Rename.csv", "renamed,name\n"},
      {"csv/_Replace.csv", "MoneyLabel,G\nDrawLineString,=\n"},
      {"csv/VariableSize.CSV", "FLAG,200\n"},
      {"csv/GAMEBASE.CSV", "タイトル,Other\n"},
      {"csv/ABL.CSV", "3,skill\n"},
      {"qsb/game.QSH", "#DEFINE TWO 2\n"},
      {"qsb/main.QSB", "@SYSTEM_TITLE\nPRINTFORML [[name]] {TWO}\nINPUT\n@HELPER\nPRINTL helper\n"}},
     {u"@FLAG = 5"}},
    {{{"resources/list.csv", "FACE,ANIME,4,4\n"}, {"qsb/main.QSB", R"(@SYSTEM_TITLE
GCREATE 0, 4, 4
SPRITECREATE "MADE", 0
CBGSETG 0, 0, 0, 1
SETCOLOR 1
SETBGCOLOR 2
SETFONT "Other"
FONTBOLD
ALIGNMENT RIGHT
REDRAW 0
SETANIMETIMER 10
HTML_PRINT "<button value='1'><img src='MADE'></button>"
PRINT pending
TINPUT 5000, 0
)"}}},
    {{{"qsb/main.QSB", R"(@SYSTEM_TITLE
#DIM KEPT
KEPT = 1
LOCAL = 2
FLAG = 3
GLOBAL = 4
STR = five
ADDVOIDCHARA
SAVEGLOBAL
SAVEDATA 0, "saved"
LOADGAME
@SHOW_SHOP
SAVEGAME
@SAVEINFO
)"}},
     {u"0"}},
    {{{"qsb/main.QSB",
       "@SYSTEM_TITLE\nSKIPDISP 1\nA = DEEP()\n@DEEP\n#FUNCTION\nRETURNF STRLENS(STRFORM(\"{DEEP()}\"))\n"}},
     {},
     {u"-DEBUG"},
     ConsoleState::Error},
    {{{"qsb/game.QSH", "#DEFINE TWO 2\n#DIM\n"}}, {}, {}, ConsoleState::Error},
};

// Everything that the game showed. Its folder's name, which differs from run to run, is left out.
std::vector<Bytes> Play(HeadlessGame& host, const Game& game) {
  const TemporaryFolder folder;
  // Some games name no CSV file, and a start without that folder is refused.
  std::filesystem::create_directory(ToUtf8(folder.Path("csv")));
  for (const auto& [name, content] : game.files) folder.Write(name, content);
  // Throws because gtest's ASSERT macros cannot be used in a function that returns a value.
  if (!host.Start(folder.Path(), game.arguments)) throw std::runtime_error("the game did not start");
  for (const TextView answer : game.answers) host.Input(answer);

  // A key macro is not part of the printed lines, so it is read directly and put in front of them.
  std::vector<Bytes> shown = {ToUtf8(KeyMacro::GetMacro(0, 0))};
  for (const Text& line : host.Lines()) shown.push_back(ToUtf8(Replace(line, folder.Path(), u"")));
  EXPECT_EQ(host.Console().State(), game.end) << testing::PrintToString(shown);
  return shown;
}

// Under AddressSanitizer this also shows that leaving a game frees all of it.
TEST(RestartTest, NothingOfOneGameReachesTheNext) {
  {
    // One host for the whole test, as a new one for each game could hide what is left behind.
    HeadlessGame host;
    const std::vector<Bytes> untouched = Play(host, kWitness);
    // With five other games, 25 rounds play each of them five times; round 7, for example, takes
    // the one at index 2. Repeats also show leftovers that need more than one pass to build up.
    for (size_t round = 0; round < 25; ++round) {
      Play(host, kOthers[round % std::size(kOthers)]);
      ASSERT_EQ(Play(host, kWitness), untouched) << "round " << round;
    }
  }
  // The host is gone by now and must have taken its console with it.
  EXPECT_EQ(GlobalStatic::Console, nullptr);
}

}  // namespace
}  // namespace vokuna
