/*
 * Checks how input reaches a waiting script, from macro expansion and message skipping to mouse
 * events, time limits and reloads, and also covers redraw requests and the logs. The expansion
 * tests call the parser directly. The others start a script that stops at a wait, act on the
 * console as a host would, and read the printed lines. Time passes through PassTime, so long
 * limits need no real waiting.
 */
#include "app/config.h"
#include "app/program.h"
#include "app/timer.h"
#include "console/console_test.h"
#include "console/input_expansion.h"
#include "platform/clock.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Moving the clock does not run a timer by itself; Update does that, once for the whole step.
void PassTime(uint64_t milliseconds) {
  AdvanceMonotonicClock(milliseconds);
  Timer::Update();
}

TEST(InputExpansionTest, GroupsRepeatAndEscapesCut) {
  // A group whose count cannot be read vanishes: of "a(b)*c(d)*２(e)*2147483648(f" only a, c and
  // the unclosed f remain, since a full-width digit and a number above the 32-bit maximum do not
  // count. Input without a group still breaks at \n, but keeps \r and \e as typed.
  const std::pair<TextView, std::vector<Text>> kCases[] = {
      {u"x(ab)*3y)", {u"xabababy)"}},
      {u"(a(b)*2)*2", {u"abbabb"}},
      {u"a(b)*c(d)*２(e)*2147483648(f", {u"acf"}},
      {u"(1\\n)*2", {u"1", u"1", u""}},
      {u"(1\\e\\n2\\r3\\\n\\()", {u"1\\e", u"2", u"3("}},
      {u"(a)\\", {u"a"}},
      {u"()*2147483647", {u""}},
      {u"1\r\n2\\n\\r\\e", {u"1", u"2", u"\\r\\e"}},
  };
  for (const auto& [input, pieces] : kCases) EXPECT_EQ(CutIntoPieces(input), pieces) << ToUtf8(input);
}

TEST(InputExpansionTest, LengthAndNestingAreBounded) {
  // 1000 * 1000 characters are just allowed, and the added b is one too many. Nesting ends at 100
  // in the same way.
  EXPECT_TRUE(parseInput(u"((a)*1000)*1000"));
  EXPECT_FALSE(parseInput(u"((a)*1000)*1000b"));
  EXPECT_FALSE(parseInput(u"(ab)*2147483647"));
  EXPECT_TRUE(parseInput(Text(100, u'(')));
  EXPECT_FALSE(parseInput(Text(101, u'(')));
}

using InputTest = ConsoleTest;

TEST_F(InputTest, SkippingStopsAtForcedWaitsAndAtValues) {
  StartBlank("@SYSTEM_TITLE\nWAIT\nPRINTFORMW a{MESSKIP()}\nTWAIT 100000, 1\nPRINTL b\nFORCEWAIT\nPRINTW c\nINPUT\n");
  // Skipping makes MESSKIP() print 1 and passes TWAIT without any time going by. FORCEWAIT ends
  // it, so a second key press is needed to pass PRINTW, and INPUT then holds because it needs a
  // value.
  Console().PressEnterKey(true, u"", false);
  EXPECT_THAT(Lines(), ElementsAre("a1", "b"));
  EXPECT_FALSE(Console().MesSkip);
  Console().PressEnterKey(true, u"", false);
  EXPECT_TRUE(Console().IsWaitingInputSomething());
}

TEST_F(InputTest, MouseInputIsNeitherExpandedNorRunAsACommand) {
  StartBlank("@SYSTEM_TITLE\nINPUTS\nONEINPUTS\nONEINPUTS\nQUIT\n");
  Console().PressEnterKey(false, u"@(a)*2", true);
  // ONEINPUTS cuts the clicked text to its first character unless the setting allows long input.
  for (const bool allow_long : {false, true}) {
    const ScopedValue setting(Config::AllowLongInputByMouse, allow_long);
    Console().PressEnterKey(false, u"xyz", true);
  }
  EXPECT_THAT(Lines(), ElementsAre("@(a)*2", "x", "xyz"));
}

TEST_F(InputTest, RawEventsReachOnlyAWaitForThem) {
  StartBlank(
      "@SYSTEM_TITLE\nWAIT\nINPUTMOUSEKEY\nPRINTFORML {RESULT} {RESULT:1} {RESULT:2} {RESULT:3} {RESULT:4}\nQUIT\n");
  // The game is still at WAIT here, so the wheel leaves no trace in the results.
  Console().MouseWheel({1, 2}, 3);
  game.Input(u"");
  Console().MouseDown({10, 700}, 2);
  // The vertical position is reported 720 lower than given: 700 becomes -20.
  EXPECT_THAT(Lines(), ElementsAre("1 2 10 -20 -1"));
}

TEST_F(InputTest, TheCountdownIsRewrittenInPlaceEvenAcrossTheWrapOfTheTickCount) {
  constexpr uint64_t kLimit = 1'000'000;
  // Starts half the limit before the tick count wraps, so the wrap falls inside the countdown.
  AdvanceMonotonicClock(0U - WinmmTimer::TickCount() - static_cast<uint32_t>(kLimit / 2));
  StartBlank("@SYSTEM_TITLE\nWAIT\nTINPUT 1000050, 7, 1, \"late\"\nQUIT\n");
  game.Input(u"");
  EXPECT_THAT(Lines(), ElementsAre("残り 1000"));
  // 799,100 of the 1,000,050 ms pass, leaving 200.95 seconds. The pattern accepts less, down to
  // 100, so the test does not depend on the exact moment.
  PassTime(kLimit - 200'000 - 900);
  EXPECT_THAT(Lines(), ElementsAre(testing::MatchesRegex("残り (1[0-9][0-9]|200)(\\.[1-9])?")));
  // At the end, the message replaces the countdown line and the default 7 is entered.
  PassTime(kLimit);
  EXPECT_THAT(Lines(), ElementsAre("late", "7"));
}

TEST_F(InputTest, TheLargestTimeLimitDoesNotEndAtOnce) {
  // Adding the current time to this largest 64-bit limit would overflow, and a deadline in the
  // past would end the wait immediately.
  StartBlank("@SYSTEM_TITLE\nTINPUT 9223372036854775807, 7, 0\nQUIT\n");
  PassTime(1000);
  EXPECT_TRUE(Console().IsRunningTimer());
}

TEST_F(InputTest, BackToTitleStartsAfreshUnlessTheGameNeverLoaded) {
  Start("@SYSTEM_TITLE\nPRINTFORML title {FLAG}\nFLAG = 1\nTINPUT 100000, 0, 0\nQUIT\n");
  Console().GotoTitle();
  // FLAG was set to 1 before the return, so a 0 shows that the variables were reset as well.
  EXPECT_THAT(Lines(), ElementsAre("title 0"));

  folder.Write("qsb/bad.QSH", "#NONSENSE\n");
  Start();
  Console().GotoTitle();
  EXPECT_TRUE(Console().IsError());
}

TEST_F(InputTest, AReloadTakesUpTheInterruptedWait) {
  const Bytes script = "@SYSTEM_TITLE\nINPUT\nCALLFORM SAY{RESULT}\nQUIT\n@SAY5\nPRINTL ";
  StartBlank(script + "old");
  folder.Write("qsb/main.QSB", script + "new");
  Console().ReloadFolder(folder.Path("qsb/"));
  EXPECT_THAT(Lines(), ElementsAre("再読み込み完了"));
  // The empty input only dismisses the reload message. The 5 then answers the INPUT that was
  // waiting before the reload, and the call finds the new text.
  game.Input(u"");
  game.Input(u"5");
  EXPECT_THAT(Lines(), ElementsAre(" ", "5", "new"));
}

// A window that soon asks the game to stop.
struct ImpatientGame : HeadlessGame {
  bool StopRequested() override { return ++questions > 10; }
  int questions = 0;
};

TEST_F(InputTest, TheHostCanStopSkippingThroughEndlessWaits) {
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nWHILE 1\nWAIT\nWEND\n");
  ImpatientGame window;
  window.Start(folder.Path());
  // Skipping passes every WAIT of an endless loop, so this call returns only because the console
  // keeps asking StopRequested.
  window.Console().PressEnterKey(true, u"", false);
  EXPECT_EQ(window.Console().State(), ConsoleState::Quit);
}

// A window that counts the console's requests.
struct CountingGame : HeadlessGame {
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

TEST_F(InputTest, RefreshesFollowTheRedrawModeAndStopWithTheConsole) {
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nINPUT\n");
  CountingGame window;
  window.Start(folder.Path());
  VokunaConsole& console = window.Console();
  const auto refreshes = [&](const std::function<void()>& action) {
    // Cleared before each action, so requests from starting the game or from earlier steps do not
    // count.
    window.refreshes = 0;
    action();
    return window.refreshes;
  };

  EXPECT_EQ(refreshes([&] { console.SetRedraw(2); }), 1);
  EXPECT_EQ(refreshes([&] { console.NewLine(); }), 0);
  console.setRedrawTimer(5);
  // Two intervals of 5 ms fit into this step, but one Update gives one refresh.
  EXPECT_EQ(refreshes([] { PassTime(10); }), 1);
  console.Dispose();
  EXPECT_EQ(refreshes([] { PassTime(10); }), 0);
}

TEST_F(InputTest, TheDebugLogKeepsOnlyItsEnd) {
  StartBlank();
  const ScopedValue debugging(Program::debugMode, true);
  for (const Char c : {u'a', u'b', u'c'}) Console().DebugPrint(Text(VokunaConsole::kDebugLogLength, c));
  EXPECT_TRUE(Console().DebugConsoleLog() == Text(VokunaConsole::kDebugLogLength, u'c'));
}

// The console remembers only a log that was written, and forgets it when the next one fails.
TEST_F(InputTest, TheLogIsWrittenOnlyInsideTheGameFolder) {
  StartBlank();
  Console().PrintSingleLine(Text{u'a', 0xD800});
  EXPECT_FALSE(Console().OutputLog(folder.Path("../elsewhere.log")));
  EXPECT_FALSE(Console().OutputLog(folder.Path("csv")));
  EXPECT_EQ(Console().LastLog(), std::nullopt);
  EXPECT_TRUE(Console().OutputLog());
  EXPECT_EQ(Console().LastLog(), folder.Path("vokuna.log"));
  // The file starts with a byte order mark, and the lone surrogate becomes U+FFFD. The notice
  // about the log is missing from it, as it is printed after writing.
  EXPECT_EQ(folder.Read("vokuna.log"), "\uFEFFa\uFFFD\n");
  EXPECT_THAT(Lines(), ElementsAre(testing::_, StartsWith("※※※ログファイルを")));
  EXPECT_FALSE(Console().OutputLog(folder.Path("csv")));
  EXPECT_EQ(Console().LastLog(), std::nullopt);
}

}  // namespace
}  // namespace vokuna
