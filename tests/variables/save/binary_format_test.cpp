/*
 * Checks the binary save format byte by byte, in what the game writes and in what it accepts.
 * Assemble turns a readable notation into bytes, and File and Slot put the common head before a
 * test's records. Most tests play a script, load an assembled or saved file, and compare the error
 * or the variables that Report gives. Loads within one test act on the same game, so their order
 * matters.
 */
#include <sstream>

#include "variables/save/save_test.h"

namespace vokuna {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Pairs of hex digits are bytes, and 'word is a short ASCII string with its byte count.
Bytes Assemble(const Bytes& source) {
  Bytes bytes;
  std::istringstream words(source);
  for (Bytes word; words >> word;) {
    if (word.starts_with('\'')) {
      // Two bytes for each character, without the quote: 'NO gives 04 4E 00 4F 00. The count is a
      // single byte, so a longer string is spelled out, as the 64 letters of GLOBALS:7 are.
      bytes += static_cast<char>(2 * (word.size() - 1));
      for (const char c : word.substr(1)) bytes += {c, '\0'};
    } else {
      for (size_t i = 0; i < word.size(); i += 2) bytes += static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16));
    }
  }
  return bytes;
}

// A file of the given type for the test's game, up to its comment.
Bytes File(const Bytes& type, const Bytes& body) {
  return Assemble("895659520D0A1A0A 10070000 00000000 " + type + " 0700000000000000 0200000000000000 " + body);
}
// A slot with the comment "c" and a character count of zero.
Bytes Slot(const Bytes& records) { return File("00", "'c 0000000000000000 " + records); }

class BinarySaveTest : public SaveTest {
 protected:
  // Written in the constructor, so that the setting is in the folder before a test body runs.
  BinarySaveTest() { folder.Write("vokuna.config", "SystemSaveInBinary:YES\n"); }
};

// Numbers grow with their value: 207 is the one byte CF, 208 takes D0 and two bytes, 70000 takes
// D1 and four, 1 << 40 takes D2 and eight. Zeros are skipped by count: in GRID, F0 01 passes one
// element before the 5, E0 ends the row and F1 01 passes the empty row 1. UNSAVED gets no record.
TEST_F(BinarySaveTest, TheGlobalFileHasExactlyTheseBytes) {
  folder.Write("qsb/vars.QSH",
               "#DIM GLOBAL SAVEDATA GRID, 3, 4\n#DIMS GLOBAL SAVEDATA CUBE, 3, 2, 2\n#DIM GLOBAL UNSAVED\n");
  Play("GLOBAL:2 = 207, 208, -1, 70000, -32769, 1 << 40\nGLOBALS:7 = " + Bytes(64, 'a') +
       "\nGRID:0:1 = 5\nGRID:2:3 = 7\nCUBE:2:1:0 = ab\nSAVEGLOBAL");
  Bytes long_text;
  for (int i = 0; i < 64; ++i) long_text += "6100";
  EXPECT_EQ(folder.Read("global.sav"),
            File("01",
                 "00 01 'GLOBAL E8030000 F002 CF D0D000 D0FFFF D170110100 D1FF7FFFFF D20000000000010000 FF "
                 "11 'GLOBALS 64000000 F007 D8 8001 " +
                     long_text +
                     " FF "
                     "02 'GRID 03000000 04000000 F001 05 E0 F101 F003 07 E0 FF "
                     "13 'CUBE 03000000 02000000 02000000 F202 F101 D8 'ab E0 E1 FF FF"));
}

TEST_F(BinarySaveTest, ACharacterRecordOmitsUnsetNames) {
  folder.Write("qsb/vars.QSH", "#DIM CHARADATA UNSAVED\n#DIM CHARADATA SAVEDATA MOOD, 2\n");
  // NICKNAME is assigned an empty string, so it is written with length 00, unlike a name that was
  // never set.
  Play("ADDVOIDCHARA\nNO:0 = 9\nNICKNAME:0 =\nMOOD:0:1 = 3\nSAVECHARA \"one\", \"c\", 0");
  const Bytes file = folder.Read("DAT/chara_one.dat");
  EXPECT_THAT(file, StartsWith(File("03", "'c 0100000000000000 00 'ISASSI 00 00 'NO 09 01 'BASE")));
  EXPECT_THAT(file, HasSubstr(Assemble("FF 10 'NICKNAME 00 11 'CSTR")));
  EXPECT_THAT(file, testing::EndsWith(Assemble("FD 01 'MOOD 02000000 F001 03 FF FE FF")));
}

TEST_F(BinarySaveTest, ASlotComesBackWhole) {
  // KEPT starts at 4 and is saved as 0, so the load must bring back the zero too.
  folder.Write("qsb/vars.QSH", "#DIMS CHARADATA SAVEDATA NOTES, 2, 2\n#DIM SAVEDATA KEPT = 4\n");
  Play(
      "ADDVOIDCHARA\nADDVOIDCHARA\nNAME:1 = 😀\nNOTES:1:1:1 = n\nTB:99:99:99 = -2\nKEPT = 0\nSAVEDATA 0, "
      "\"c\"\nRESETDATA",
      "{CHARANUM} %NAME:1% %NOTES:1:1:1% {TB:99:99:99} {KEPT} {LASTLOAD_NO} {LASTLOAD_VERSION} %LASTLOAD_TEXT%");
  const Bytes file = folder.Read("save00.sav");
  EXPECT_LT(file.find(Assemble("01 'Z")), file.find(Assemble("01 'RANDDATA")));
  EXPECT_THAT(file, Not(HasSubstr(Assemble("'NOTUSE_14"))));
  EXPECT_EQ(LoadSlot(file), "");
  EXPECT_EQ(Report(), "2 😀 n -2 0 0 2 c");
}

TEST_F(BinarySaveTest, RecordsAdaptToTheSizeOfTheirVariable) {
  folder.Write("qsb/vars.QSH", "#DIM ROW, 3\n#DIM GRID, 3, 3\n");
  Play("VARSET ROW, 9\nVARSET GRID, 9",
       "{ROW}{ROW:1}{ROW:2} {GRID:0:0}{GRID:0:1}{GRID:0:2} {GRID:2:0}{GRID:2:1}{GRID:2:2}");
  const auto load = [this](const Bytes& records) {
    folder.Write("global.sav", File("01", "00 " + records));
    const bool whole = Variables().LoadGlobal();
    return Report() + (whole ? "" : " damaged");
  };
  // The record breaks off after its value for ROW:1, and what was read until then stays: 0 and 4
  // are stored, and ROW:2 keeps its 9.
  EXPECT_EQ(load("01 'ROW 03000000 F001 04"), "049 999 999 damaged");
  // This record claims more elements than ROW has and breaks off, and here ROW stays as it was.
  EXPECT_EQ(load("01 'ROW FFFFFF7F 01 02"), "049 999 999 damaged");
  // What lies outside the variable is dropped: the fourth value of ROW and the 7 in row 3 of GRID.
  // The record's rows have two columns, so the third column keeps its 9.
  EXPECT_EQ(load("01 'ROW FFFFFF7F 01 02 03 04 FF 02 'GRID 04000000 02000000 01 E0 F102 07 E0 FF FF"), "123 109 009");
  // The shorter record sets the rest of ROW to zero. The string record for ROW and the unknown
  // GONE are passed over, whatever sizes GONE claims.
  EXPECT_EQ(load("01 'ROW 01000000 05 FF 11 'ROW 01000000 D8 'x FF 03 'GONE FFFFFF7F FFFFFF7F FFFFFF7F 01 FF FF"),
            "500 109 009");
}

TEST_F(BinarySaveTest, CharacterRecordsOfAnotherKindAreSkipped) {
  folder.Write("qsb/vars.QSH", "#DIM CHARADATA SAVEDATA MOOD, 2\n");
  Play("", "{MOOD:0:0} {MOOD:0:1} {ABL:0:0} {NO:0}");
  // FD divides the built-in variables from the script's own. MOOD before it and ABL after it are
  // ignored, as are the string and the two-dimensional record for MOOD; only NO is taken.
  EXPECT_EQ(LoadSlot(File("00",
                          "'c 0100000000000000 00 'NO 04 01 'MOOD 02000000 01 FF FD 01 'ABL 01000000 01 FF "
                          "11 'MOOD 02000000 D8 'x FF 02 'MOOD 01000000 01000000 01 FF FE FF")),
            "");
  EXPECT_EQ(Report(), "0 0 0 4");
}

TEST_F(BinarySaveTest, DamageGivesItsError) {
  Play("");
  // Only the start of each message is compared. Among the IOError cases, the first asks to skip
  // 2^63 - 1 elements, the second skips -1, and the third gives A a length of -1.
  const std::pair<Bytes, Bytes> kCases[] = {
      {File("03", ""), "FileVE:セーブデータが壊れています"},
      {File("04", ""), "FileVE:ファイルデータ型異常"},
      {Assemble("895659520D0A1A0A 10070000 FFFFFFFF 00"), "FileVE:数値として認識できません"},
      {Slot("FE"), "FileVE:データ異常"},
      {File("00", "'c 0100000000000000 03 'TA"), "FileVE:データ異常"},
      {Slot("01 'A 01000000 E0"), "FileVE:バイナリデータの異常"},
      {Slot("11 'TSTR 01000000 05"), "FileVE:バイナリデータの異常"},
      {Slot("01 'A 01000000 F0 D2FFFFFFFFFFFFFF7F 01 FF FF"), "IOError:"},
      {Slot("01 'A 01000000 F0 D0FFFF 01 FF FF"), "IOError:"},
      {Slot("01 'A FFFFFFFF FF FF"), "IOError:"},
      {Slot("01 'GONE 01000000 01 02 FF FF"), "IOError:"},
      {Slot("10 FEFFFFFF07"), "IOError:"},
      {Slot("10 01 41 00 FF"), "IOError:"},
      {File("00", "'c FFFFFF7F00000000 FE FE FE"), "IOError:"},
  };
  for (const auto& [content, error] : kCases) EXPECT_THAT(LoadSlot(content), StartsWith(error));
}

TEST_F(BinarySaveTest, ALargeCountMakesCharactersOnlyWhenTheFileHoldsThem) {
  Play("", "{CHARANUM}");
  // D0 07 is 2000, the number of characters that the head announces.
  const Bytes head = File("00", "'c D007000000000000");
  // 1999 characters are complete and the last breaks off inside a record, so none may remain.
  EXPECT_THAT(LoadSlot(head + Bytes(1999, '\xFE') + Assemble("00 'NO")), StartsWith("IOError:"));
  EXPECT_EQ(Report(), "0");
  EXPECT_EQ(LoadSlot(head + Bytes(2000, '\xFE') + '\xFF'), "");
  EXPECT_EQ(Report(), "2000");
}

TEST_F(BinarySaveTest, AFileCutAtAnyLengthFailsToLoad) {
  Play("");
  const Bytes whole = File("00",
                           "'c 0100000000000000 00 'NO D02C01 10 'NAME 'Ada FD FE "
                           "11 'TSTR 02000000 F001 D8 'x FF 02 'DA 02000000 02000000 F101 07 E0 FF FF");
  // The whole file must load first, or the failures below would prove nothing about the cuts.
  EXPECT_EQ(LoadSlot(whole), "");
  for (size_t length = 0; length < whole.size(); ++length) EXPECT_NE(LoadSlot(whole.substr(0, length)), "") << length;
}

TEST_F(BinarySaveTest, CharacterFilesLoadWholeOrNotAtAllAndStayInTheirFolder) {
  const Bytes two = File("03", "'c 0200000000000000 00 'NO 01 FE 00 'NO 02 FE FF");
  folder.Write("dat/chara_two.dat", two);
  // Cuts off the last three bytes, so the second character's NO has no value. The first is
  // complete but must not be added either.
  folder.Write("dat/chara_cut.dat", two.substr(0, two.size() - 3));
  folder.Write("dat/chara_.dat", "7\n2\ntext\n0\n");
  // Makes the folder chara_d, so that "d/../../outside" really leads to outside.dat above the dat
  // folder.
  folder.Write("dat/chara_d/other.txt", "");
  folder.Write("outside.dat", two);
  Play("", "{RESULT} {CHARANUM}");
  for (const TextView refused : {u"", u"missing", u"d/../../outside"}) Variables().LoadChara(refused);
  EXPECT_THROW(Variables().LoadChara(u"cut"), IOError);
  EXPECT_EQ(Report(), "0 0");
  Variables().LoadChara(u"two");
  EXPECT_EQ(Report(), "1 2");
  EXPECT_EQ(Variables().CheckData(u"d/../../outside", VyrSaveFileType::CharVar).State, VyrDataState::FILENOTFOUND);
  // The damaged "cut" is listed although it does not load; the file with an empty name is not.
  EXPECT_THAT(Variables().GetDatFiles(true, u"*"), testing::ElementsAre(u"cut", u"two"));
}

}  // namespace
}  // namespace vokuna
