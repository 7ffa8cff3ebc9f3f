/*
 * Plays small games to check how the run loop and the process state come through interruptions: a
 * stop by the host, an error and the way back to the title, a reload, a load from a menu and a
 * failed save. Most tests start a script, feed it inputs and read the console lines, so the number
 * and order of the inputs must fit the waits of the script. The run loop tests bring a host and a
 * folder of their own, because they replace the answer to StopRequested. The tests at the end
 * inspect the instruction table without a game.
 */
#include "process/process.h"

#include <set>

#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "console/vokuna_console.h"
#include "loader/label_dictionary.h"
#include "loader/logical_line.h"
#include "platform/clock.h"
#include "platform/file_writing.h"
#include "platform/scope_guard.h"
#include "process/abstract_instruction.h"
#include "process/error_report.h"
#include "process/function_identifier.h"
#include "support/game_test.h"
#include "variables/frame_slots.h"

namespace vokuna {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

using ProcessTest = GameTest;

// A host that is polled a number of times, a second apart, before it asks the script to stop.
class ImpatientHost : public HeadlessGame {
 public:
  // Moves the clock itself, so that the run loop sees seconds pass while the test takes none. The
  // count is lowered before it is tested: from 30, thirty polls answer no and the 31st, at -1,
  // answers yes.
  bool StopRequested() override {
    AdvanceMonotonicClock(1000);
    return --polls_left < 0;
  }

  // Goes on falling if the host is polled after its yes, so a final -1 also shows that it was not
  // asked again.
  int polls_left = 30;
};

// The endless loop sits in a function called from an expression, so the stop has to get out of the
// evaluation of A = SPIN() as well.
TEST(RunLoopTest, OnlyTheHostEndsAnEndlessLoop) {
  TemporaryFolder folder;
  CreateFolder(folder.Path("csv"));
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nA = SPIN()\n@SPIN\n#FUNCTION\nDO\nLOOP 1\n");
  Bytes log;
  // The hook writes to `log`, which is declared first and so outlives it.
  const ScopedValue hook(Logger::info, [&](TextView entry) { log += ToUtf8(entry); });

  ImpatientHost host;
  ASSERT_TRUE(host.Start(folder.Path()));
  EXPECT_EQ(host.Console().State(), ConsoleState::Quit);
  EXPECT_EQ(host.polls_left, -1);
  EXPECT_THAT(log, HasSubstr("処理を中断し強制終了しますか？"));
}

// This loop waits at AWAIT in each round instead of spinning, and the stop must reach it there
// too.
TEST(RunLoopTest, ALoopAroundAwaitCanBeEndedToo) {
  TemporaryFolder folder;
  CreateFolder(folder.Path("csv"));
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nDO\nAWAIT\nLOOP 1\n");
  ImpatientHost host;
  ASSERT_TRUE(host.Start(folder.Path()));
  EXPECT_EQ(host.Console().State(), ConsoleState::Quit);
}

// With 1, PEEK throws while it still has a frame open. With 0, the outer PEEK has CELLS bound to
// A, which is 1, and calls itself with B, which is 2; once the inner call has returned, CELLS must
// mean A again. A frame left behind, or left twice, by the error could upset that binding, and the
// line would not read "outer 1".
TEST_F(ProcessTest, BackToTitleAfterAnErrorLeavesEachFrameOnce) {
  Start(R"(@SYSTEM_TITLE
INPUT
A = 1
B = 2
PRINTFORML outer {PEEK(A, RESULT)}
WAIT
@PEEK(CELLS, FAILS)
#FUNCTION
#DIM REF CELLS
#DIM DYNAMIC FAILS
SIF FAILS
	THROW failed
SIF CELLS == 1
	CALLF PEEK, B, 0
RETURNF CELLS
)");
  game.Input(u"1");
  ASSERT_TRUE(game.Console().IsError());
  game.Console().GotoTitle();
  game.Input(u"0");
  EXPECT_THAT(Lines(), Contains("outer 1"));
}

// A call whose argument cannot be stored has entered its function's DYNAMIC variables already. The player can go back
// to the title after the error, and if each such failure kept a level of them, the game's ordinary calls would find
// their DYNAMIC memory used up. One integer and more arguments are stored by different code, so both fail here.
TEST_F(ProcessTest, ACallWhoseArgumentCannotBeStoredLeavesTheFunctionsVariables) {
  Start(R"(@SYSTEM_TITLE
INPUT
SELECTCASE RESULT
CASE 1
	A = ONE(0)
CASE 2
	A = TWO(1, 0)
CASEELSE
	ADDVOIDCHARA
	ADDVOIDCHARA
	PRINTFORML {ONE(0)} {TWO(1, 0)}
ENDSELECT
QUIT
@ONE(CFLAG:1:0)
#FUNCTION
#DIM DYNAMIC CELLS, 1000000
CELLS:0 = 7
RETURNF CELLS:0
@TWO(ARG, CFLAG:1:0)
#FUNCTION
#DIM DYNAMIC CELLS, 1000000
CELLS:0 = ARG + 7
RETURNF CELLS:0
)");
  // One more than the number of CELLS arrays that fit into the limit. With an Int of 8 bytes each
  // array takes 8,000,000 bytes. Both calls fail once per round, so either kind alone would use up
  // the memory if its failures kept a level.
  const size_t levels = kMaxDynamicBytes / (1'000'000 * sizeof(Int)) + 1;
  for (size_t i = 0; i < levels; ++i) {
    for (const TextView call : {u"1", u"2"}) {
      game.Input(call);
      // No character has been added on this path, so CFLAG:1:0 has nowhere to store the argument.
      ASSERT_THAT(Lines(), Contains("エラー内容：キャラクタ配列変数CFLAGの第１引数(1)はキャラ登録番号の範囲外です"));
      game.Console().GotoTitle();
    }
  }
  // Now two characters are added and number 1 exists. ONE(0) gives 7 and TWO(1, 0) gives 1 + 7,
  // hence "7 8".
  game.Input(u"0");
  EXPECT_THAT(Lines(), Contains("7 8"));
  EXPECT_THAT(Lines(), Not(Contains(HasSubstr("呼び出しスタックが溢れました"))));
}

// The first input loads the slot that the script has just saved, which leads to the shop. The
// title then runs from its start again, prints, saves and opens the load menu a second time.
TEST_F(ProcessTest, BackToTitleWorksAfterAMenuLoadHasDroppedTheFirstState) {
  Start("@SYSTEM_TITLE\nPRINTL title\nSAVEDATA 0, \"\"\nLOADGAME\nQUIT\n@SHOW_SHOP\nPRINTL shop\nWAIT\n");
  game.Input(u"0");
  ASSERT_THAT(Lines(), Contains("shop"));
  game.Console().GotoTitle();
  EXPECT_THAT(Lines(), Contains("title"));
  // Leaves the load menu without loading, so the script goes on to its QUIT.
  game.Input(u"100");
  EXPECT_EQ(game.Console().State(), ConsoleState::Quit);
}

TEST_F(ProcessTest, AReloadResumesTheInterruptedFunction) {
  Start("@SYSTEM_TITLE\nINPUT\nCALLFORM F{RESULT}\nQUIT\n@F1\nPRINTL old\n");
  // Written while the game waits at INPUT, and before the reload that reads it. The new title
  // function has no QUIT.
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nCALL F1\n@F1\nPRINTL new\n");
  game.Console().ReloadQsb();
  game.Input(u"");
  // Answers the interrupted INPUT, so CALLFORM builds the name F1 and finds the new function. The
  // state Quit shows that the old title function went on, since only that one has a QUIT.
  game.Input(u"1");
  EXPECT_THAT(Lines(), Contains("new"));
  EXPECT_EQ(game.Console().State(), ConsoleState::Quit);
}

TEST_F(ProcessTest, AFunctionWhoseChecksWereCutShortIsNotEntered) {
  Start("@SYSTEM_TITLE\nINPUT\nCALL BROKEN\n@BROKEN\nPRINTL entered\n");
  // The label is marked by hand while the script waits at INPUT, before CALL BROKEN is reached.
  // The error stored with it must then be reported in place of running its body.
  FunctionLabelLine& label = *GlobalStatic::LabelDictionary->GetNonEventLabel(u"BROKEN");
  label.MarkError(u"half checked");
  label.IsHalfChecked = true;
  game.Input(u"0");
  EXPECT_THAT(Lines(), Contains("エラー内容：half checked"));
  EXPECT_THAT(Lines(), Not(Contains("entered")));
}

TEST_F(ProcessTest, AFailedSaveIsReportedAndTheGameGoesOn) {
  // Folders take the names of the files for slot 0 and for the autosave, so neither can be
  // written.
  CreateFolder(folder.Path("save00.sav"));
  CreateFolder(folder.Path("save99.sav"));
  Start("@SYSTEM_TITLE\nSAVEGAME\nBEGIN SHOP\n@SHOW_SHOP\nQUIT\n");
  // The first input picks slot 0, and the empty ones carry the game past its waits. Reaching QUIT
  // in @SHOW_SHOP shows that neither failure ended the game.
  for (const TextView input : {u"0", u"", u""}) game.Input(input);
  EXPECT_THAT(Lines(), IsSupersetOf({"セーブ中に予期しないエラーが発生しました", "オートセーブをスキップします"}));
  EXPECT_EQ(game.Console().State(), ConsoleState::Quit);
}

TEST_F(ProcessTest, ErrorsThatAreNotTheScriptsHaveTheirOwnHeadings) {
  Start();
  const ProcessState& state = GlobalStatic::Process->getCurrentState();
  ErrorReport(game.Console(), ExeVE(u"inner")).handleException(state.CurrentLine, state);
  ErrorReport(game.Console(), FileVE(u"damaged")).handleExceptionInSystemProc();
  EXPECT_THAT(Lines(), IsSupersetOf({"main.QSBの2行目でVokunaのエラーが発生しました:", "inner",
                                     "関数の終端で予期しないエラーが発生しました:", "FileVE:damaged"}));
}

// The trace is read while @HERE waits. GONE has returned by then, so its entry must be gone, while
// the title and the function jumped to are still listed.
TEST_F(ProcessTest, DebugModeTracesTheCallStack) {
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nCALL GONE\nJUMP HERE\n@GONE\n@HERE\nINPUT\n");
  ASSERT_TRUE(game.Start(folder.Path(), std::vector<Text>{u"-DEBUG"}));
  const Bytes trace = ToUtf8(game.Console().GetDebugTraceLog());
  EXPECT_THAT(trace, HasSubstr("CALL :@SYSTEM_TITLE:main.QSB:1行目"));
  EXPECT_THAT(trace, HasSubstr("JUMP :@HERE:main.QSB:5行目"));
  EXPECT_THAT(trace, Not(HasSubstr("GONE")));
}

TEST(InstructionTableTest, HoldsEveryKeywordAndEveryOtherBuiltInFunction) {
  const FunctionIdentifier::Dictionary& table = FunctionIdentifier::GetInstructionNameDic();
  // Has to be changed along with the table whenever a keyword or a built-in function is added or
  // removed.
  EXPECT_EQ(table.size(), 419u);
  EXPECT_FALSE(table.contains(u"SET"));
  EXPECT_FALSE(table.at(u"GETTIME")->IsMethod());
  EXPECT_TRUE(table.at(u"TOSTR")->IsMethod());

  // Whole flag words are compared, so a flag that is gained by mistake fails the test just like
  // one that is lost.
  const std::pair<TextView, uint32_t> flags[] = {
      {u"PRINTC", 0x2004},     {u"PRINTFORMC", 0x2006}, {u"PRINTW", 0x2300}, {u"PRINTDATAL", 0x12116},
      {u"TRYCJUMP", 0x80F3},   {u"TRYJUMPLIST", 0xD3},  {u"ENDFUNC", 0x33},  {u"DEBUGPRINTL", 0x10E},
      {u"TONEINPUTS", 0x6002}, {u"TOSTR", 0x6},
  };
  for (const auto& [keyword, expected] : flags) EXPECT_EQ(table.at(keyword)->Flags(), expected) << ToUtf8(keyword);
}

// After its first run a direct line is called with no test of the console or of the execution state, so whatever could
// change either must go through the run loop's checks, and what loops and calls are made of must not.
TEST(InstructionTableTest, RunsDirectlyOnlyWhatLeavesTheConsoleAndTheStateAlone) {
  // Only those that neither IsInput nor IsPrint covers need a place here; the loop below asks for
  // these two first.
  const std::set<TextView> waits_quits_begins_or_swaps = {
      u"WAIT",  u"FORCEWAIT", u"WAITANYKEY",    u"TWAIT",   u"AWAIT",    u"INPUTMOUSEKEY", u"QUIT",
      u"BEGIN", u"CALLTRAIN", u"STOPCALLTRAIN", u"DOTRAIN", u"LOADDATA", u"SAVEGAME",      u"LOADGAME",
  };
  // An instruction in neither set is not checked, so a new one that loops or calls rely on should
  // be added here.
  const std::set<TextView> hot = {u"IF",   u"ELSEIF", u"SIF",   u"FOR",        u"NEXT",   u"WHILE",
                                  u"WEND", u"REPEAT", u"REND",  u"CALL",       u"RETURN", u"RETURNF",
                                  u"GOTO", u"VARSET", u"TOSTR", u"SELECTCASE", u"CASE",   u"ENDSELECT"};

  const Text file = u"main.QSB";
  for (const auto& [name, function] : FunctionIdentifier::GetInstructionNameDic()) {
    // The line is built from the bare keyword, with no arguments parsed, so Shortcut is asked
    // about the instruction alone.
    InstructionLine line(LineSource(file, 1, name), *function, static_cast<int>(name.size()));
    const bool direct = function->Instruction().Shortcut(line) != nullptr;
    if (function->IsInput() || function->IsPrint() || waits_quits_begins_or_swaps.contains(name)) {
      EXPECT_FALSE(direct) << ToUtf8(name);
    } else if (hot.contains(name)) {
      EXPECT_TRUE(direct) << ToUtf8(name);
    }
  }
}

// Despite the name of the function, the limit is that of a signed 32-bit number: 2147483647 passes
// and the next value throws. -1 throws as well, instead of wrapping round to a large positive
// number.
TEST(InstructionTableTest, NarrowsOnlyValuesThatFit) {
  EXPECT_EQ(FunctionIdentifier::toUInt32inArg(2147483647, u"DELDATA", 1), 2147483647);
  EXPECT_THROW(FunctionIdentifier::toUInt32inArg(2147483648, u"DELDATA", 1), CodeVE);
  EXPECT_THROW(FunctionIdentifier::toUInt32inArg(-1, u"DELDATA", 1), CodeVE);
}

}  // namespace
}  // namespace vokuna
