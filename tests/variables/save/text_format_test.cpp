/*
 * Pins the text form of saves: the lines that a save writes, what a load takes from files with
 * different format markers, and what a check of a slot reads. The expected and the damaged
 * contents are both built from the same few helpers, so a count stands for a run of empty arrays
 * or empty sections. Play starts the game whose variables the evaluator saves, loads and checks,
 * so it comes before those calls, and files that declare variables are written before Play.
 */
#include <filesystem>

#include "app/errors.h"
#include "variables/save/save_test.h"

namespace vokuna {
namespace {

using TextSaveTest = SaveTest;

// So many empty arrays, and so many ends of sections.
Bytes Repeat(BytesView line, int count) {
  // A count of zero or less gives an empty text.
  Bytes lines;
  while (count-- > 0) lines += line;
  return lines;
}
Bytes Ends(int count) { return Repeat("__FINISHED\n", count); }
Bytes Sections(int count) { return Repeat("__VOK_SEPARATOR__\n", count); }

// The part of a slot before the start marker, with one character and MONEY 50.
Bytes FixedPart() { return "7\r\n2\rnote\n1\nAda\n\n0\n +3 \n" + Ends(17) + Ends(1) + "50\n" + Ends(60); }

TEST_F(TextSaveTest, ASlotHasItsLinesInOrder) {
  // KEPT starts as 4, 5, 0 and the script zeroes it, so its section below holds two zeros: those
  // differ from the initial values, the third does not. UNSAVED lacks SAVEDATA and must not
  // appear.
  folder.Write("qsb/vars.QSH", "#DIMS SAVEDATA WORDS, 3\n#DIM SAVEDATA KEPT, 3 = 4, 5\n#DIM UNSAVED = 1\n");
  Play(R"(ADDVOIDCHARA
NAME:0 = Ada
NICKNAME:0 = x:y
NO:0 = 3
MAXBASE:0:1 = -5
CDFLAG:0:0:0 = 6
VARSET PALAMLV
VARSET EXPLV
VARSET EJAC
VARSET PBAND
TARGET = 0
ASSI = 0
MONEY = 50
SAVESTR:1 = s
DA:0:1 = 3
DA:2:0 = 1
TA:1:1:2 = 4
WORDS:1 = w
VARSET KEPT)");
  ASSERT_TRUE(Variables().SaveTo(5, u"note"));
  // BASE to NOWEX are 17 arrays: BASE is a bare end, MAXBASE holds 0 and -5, and Ends(16) closes
  // MAXBASE and the 15 empty arrays after it. Trailing zeros are left out, but an empty row before
  // a filled one keeps its blank line: DA gives "0,3", a blank and "1". An empty plane of TA keeps
  // its braces.
  EXPECT_EQ(folder.Read("save05.sav"),
            "\xEF\xBB\xBF"
            "7\n2\nnote\n1\nAda\n\n0\n3\n" +
                Ends(1) + "0\n-5\n" + Ends(16) + Ends(1) + "50\n" + Ends(59) + "\ns\n" + Ends(1) +
                "__VOKUNA_1808_STRAT__\nNICKNAME:x:y\n" + Sections(5) + "CDFLAG\n6\n" + Ends(1) + Sections(1) +
                Sections(5) + "DA\n0,3\n\n1\n" + Ends(1) + Sections(2) + "TA\n0{\n}\n1{\n\n0,0,4\n}\n" + Ends(1) +
                Sections(1) + "WORDS\n\nw\n" + Ends(1) + Sections(1) + "KEPT\n0\n0\n" + Ends(1) + Sections(5));
}

TEST_F(TextSaveTest, EveryVersionLoadsWhatItHas) {
  folder.Write("qsb/vars.QSH", "#DIM SAVEDATA KEPT, 2 = 4, 5\n");
  Play("", "%NAME:0% {NO:0} {MONEY} {PALAMLV:1} [%NICKNAME:0%] {DA:1:1} {TA:0:0:1} {CDFLAG:0:0:0} {KEPT}{KEPT:1}");
  // The first NICKNAME wins over the second, and the unknown key OTHER is passed over.
  const Bytes character = "NICKNAME:first\nNICKNAME:second\nOTHER:x\n" + Sections(4);
  const Bytes character_grids = Sections(1) + "CDFLAG\n8\n" + Ends(1) + Sections(1);
  const Bytes grids = Sections(1) + "DA\n\n0,2\n" + Ends(1) + Sections(1);
  // Neither the stray line nor the 9 before the brace moves the plane: the row "0,3" still lands
  // in TA:0:0:1.
  const Bytes cubes = Sections(1) + "TA\nskipped\n9{\n0,3\n}\n" + Ends(1) + Sections(1);
  const Bytes declared = Sections(1) + "KEPT\n0\n" + Ends(1) + Sections(5);
  const std::pair<Bytes, Bytes> kCases[] = {
      {"", "[] 0 0 0 45"},
      {"junk\n__VOKUNA_STRAT__\n" + character + Sections(4), "[first] 0 0 0 45"},
      {"__VOKUNA_1708_STRAT__\n" + character + Sections(4) + grids, "[first] 2 0 0 45"},
      {"__VOKUNA_1729_STRAT__\n" + character + Sections(4) + grids + cubes, "[first] 2 3 0 45"},
      {"__VOKUNA_1803_STRAT__\n" + character + character_grids + Sections(4) + grids + cubes, "[first] 2 3 8 45"},
      {"__VOKUNA_1808_STRAT__\n" + character + character_grids + Sections(4) + grids + cubes + declared,
       "[first] 2 3 8 05"},
  };
  // The later markers bring more groups of sections. What a file lacks has its initial value after
  // the load, so KEPT reads 45 until the 1808 file sets its first cell to 0.
  for (const auto& [extended, values] : kCases) {
    // The fixed part mixes three kinds of line end and writes NO as " +3 ", and all of that must
    // load as if it were plain.
    EXPECT_EQ(LoadSlot(FixedPart() + extended), "");
    EXPECT_EQ(Report(), "Ada 3 50 0 " + values);
  }
}

TEST_F(TextSaveTest, DamageGivesItsMessage) {
  Play("");
  const Bytes extended = FixedPart() + "__VOKUNA_1808_STRAT__\n";
  // Code 0 passes in a game with code 7, so "0" and "-2" fail on the version. The count of
  // 2147483647 characters must end in the message of a missing text, not in a lack of memory.
  // 9223372036854775808 is one more than a signed 64-bit number holds.
  const std::pair<Bytes, Bytes> kCases[] = {
      {"", "読み取るべき数値がありません"},
      {"8\n", "異なるゲームのセーブデータです"},
      {"0\n-2\n", "セーブデータのバーションが異なります"},
      {"7\n2\n\n2147483647\n", "読み取るべき文字列がありません"},
      {"7\n2\n\n0\n9223372036854775808\n", "数値として認識できません"},
      {"7\n2\n\n0\n1\n", "予期しないセーブデータの終端です"},
      {extended + "no colon\n", "セーブデータの形式が不正です"},
      {extended + Sections(2) + "CSTR\n" + Sections(1), "セーブデータの形式が不正です"},
      {extended + Sections(4) + "GRID\n", "StringArray2Dのロードには対応していません"},
      {extended + Sections(5) + "CDFLAG\n1,x\n", "xは数値として認識できません"},
      {extended + Sections(13) + "TA\n0{\n", "予期しないセーブデータの終端です"},
  };
  for (const auto& [content, message] : kCases) EXPECT_EQ(LoadSlot(content), "FileVE:" + message);
}

TEST_F(TextSaveTest, ATextThatWouldShiftTheFileFailsTheSave) {
  folder.Write("save00.sav", "earlier");
  folder.Write("global.sav", "earlier");
  // A line break inside a text, or a text equal to a marker, would be read back as other lines
  // than were meant.
  for (const Bytes setup : {"SAVESTR '= \"a\\nb\"", "SAVESTR = __FINISHED", "TSTR = __VOK_SEPARATOR__"}) {
    Play(setup + "\nGLOBALS = __FINISHED");
    EXPECT_FALSE(Variables().SaveTo(0, u"")) << setup;
  }
  // SaveTo tells of the failure by its result, SaveGlobal by an exception. The game is that of the
  // last Play, whose GLOBALS equals the end marker.
  EXPECT_THROW(Variables().SaveGlobal(), CodeVE);
  EXPECT_EQ(folder.Read("save00.sav"), "earlier");
  EXPECT_EQ(folder.Read("global.sav"), "earlier");
}

TEST_F(TextSaveTest, TheGlobalFileResetsNothing) {
  folder.Write("qsb/vars.QSH", "#DIM GLOBAL SAVEDATA SEEN, 2\n");
  Play("GLOBAL:1 = 6\nSEEN = 1, 2\nSAVEGLOBAL", "{GLOBAL} {GLOBAL:1} {SEEN} {SEEN:1}");
  EXPECT_EQ(folder.Read("global.sav"),
            "\xEF\xBB\xBF"
            "7\n2\n0\n6\n" +
                Ends(2) + "__VOKUNA_1808_STRAT__\n" + Sections(1) + "SEEN\n1\n2\n" + Ends(1) + Sections(5));

  // GLOBAL:1 falls from 6 to 0 because the file ends that array after one value, whereas SEEN:1,
  // which the file also omits, keeps its 2.
  folder.Write("global.sav",
               "7\n2\n9\n" + Ends(2) + "__VOKUNA_1808_STRAT__\n" + Sections(1) + "SEEN\n3\n" + Ends(1) + Sections(5));
  EXPECT_TRUE(Variables().LoadGlobal());
  EXPECT_EQ(Report(), "9 0 3 2");

  // The load gives false here, yet the fixed part has been taken over by then: GLOBAL is already
  // 8.
  folder.Write("global.sav", "7\n2\n8\n" + Ends(2) + "__VOKUNA_1803_STRAT__\n");
  EXPECT_FALSE(Variables().LoadGlobal());
  EXPECT_EQ(Report(), "8 0 3 2");
}

TEST_F(TextSaveTest, ACheckReadsACommentOfAnyLength) {
  Play("");
  folder.Write("save123.sav", "7\n2\n" + Bytes(10'000, 'c') + "\ndamaged");
  const VyrDataResult result = Variables().CheckData(123, VyrSaveFileType::Normal);
  // The line after the comment is no valid count of characters, but a check stops before it.
  EXPECT_EQ(result.State, VyrDataState::OK);
  EXPECT_EQ(result.DataMes, Text(10'000, u'c'));
}

// Blanks and leading zeros may pad a number's line beyond what a check first reads; they settle nothing there.
TEST_F(TextSaveTest, ACheckReadsOnThroughALongNumberLine) {
  Play("", "{MONEY}");
  const Bytes padding(5'000, ' ');
  const Bytes zeros(5'000, '0');
  const Bytes rest = "note\n1\nAda\n\n0\n +3 \n" + Ends(17) + Ends(1) + "50\n" + Ends(60);
  // With 4,094 zeros and the 7, the line end is byte 4,096, right at the edge of a block of that
  // size. The 2,000 wide blanks take three bytes each in UTF-8, 6,000 in all.
  for (const Bytes& header : {padding + "7\n2\n", zeros + "7\n2\n", "7" + padding + "\n2\n", "7\n" + zeros + "2\n",
                              "7\n2" + padding + "\n", Bytes(4'094, '0') + "7\n2\n", Repeat("　", 2'000) + "7\n2\n"}) {
    folder.Write("save00.sav", header + rest);
    const VyrDataResult result = Variables().CheckData(0, VyrSaveFileType::Normal);
    EXPECT_EQ(result.State, VyrDataState::OK) << ToUtf8(result.DataMes);
    EXPECT_EQ(result.DataMes, u"note");
    EXPECT_EQ(LoadSlot(header + rest), "");
    EXPECT_EQ(Report(), "50");
  }
}

TEST_F(TextSaveTest, ACheckOfABadHeaderDoesNotReadOn) {
  Play("");
  const std::pair<Bytes, Text> kCases[] = {{"", u"数値として認識できません"},
                                           {"8\n", u"異なるゲームのセーブデータです"}};
  for (const auto& [start, message] : kCases) {
    // The zeros take no room on the disk, and no memory could hold them.
    folder.Write("save00.sav", start);
    // The file grows to 2^40 bytes of zeros. The header is already decided by its first bytes, so
    // a check that looked for a line end or a comment would run out of memory here.
    std::filesystem::resize_file(ToUtf8(folder.Path("save00.sav")), std::uintmax_t{1} << 40);
    EXPECT_EQ(Variables().CheckData(0, VyrSaveFileType::Normal).DataMes, message);
  }
}

}  // namespace
}  // namespace vokuna
