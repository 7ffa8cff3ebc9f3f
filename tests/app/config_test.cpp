/*
 * Checks how settings are parsed, layered, corrected and written back, and when a game's start
 * goes ahead or is refused. One test parses values straight into a ConfigItem; others write files
 * into a temporary folder, start a game on it and look at the static Config values, the lines
 * shown or the files left behind. Settings, the rename table and the console are shared by the
 * whole process, so a second start in one test must clear what the first one left. Hooks on such
 * shared state are held in ScopedValue objects for the length of a test.
 */
#include "app/config.h"

#include <filesystem>

#include "app/config_data.h"
#include "app/config_keys.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "platform/digest.h"
#include "platform/file_reading.h"
#include "platform/scope_guard.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ConfigTest = GameTest;
using StartUpTest = GameTest;

TEST(ConfigItem, ReadsEachKindOfValue) {
  const struct {
    TextView key, text, outcome;
  } kCases[] = {
      {u"AutoSave", u"0", u"NO"},
      {u"UseRenameFile", u" true ", u"YES"},
      {u"MoneyFirst", u"後", u"NO"},
      {u"AutoSave", u"maybe", u"YES不正な指定です"},
      {u"ForeColor", u" 1, 2 ,3,x", u"1,2,3"},
      {u"BackColor", u"1,2,256", u"0,0,0値をColor指定子として認識できません"},
      {u"WindowX", u"+9", u"9"},
      {u"WindowX", u" ", u"760数字でない文字が含まれています"},
      {u"ExpLvDef", u"0/100/x", u"0/100数字でない文字が含まれています"},
      {u"BarChar1", u"##", u"*"},
      {u"ReduceArgumentOnLoad", u"once", u"ONCE"},
      {u"ReduceArgumentOnLoad", u"1", u"NO不正な指定です"},
      {u"FontName", u"  ", u""},
  };
  for (const auto& [key, text, outcome] : kCases) {
    // A fresh set for each case, so that a refused value shows the default: WindowX stays 760
    // after a blank text.
    ConfigData data;
    ConfigItem& item = *data.GetItem(key);
    Text message;
    try {
      item.TryParse(text);
    } catch (const CodeVE& error) {
      message = error.Message();
    }
    // Value and message are compared as one string, so an outcome without a message also proves
    // that nothing was thrown. A refused list may still change: "0/100/x" leaves 0/100 and reports
    // the x.
    EXPECT_EQ(ToUtf8(item.ValueToString() + message), ToUtf8(outcome));
  }
}

// FontSize goes from 30 through 24 to 20, and the fixed file's empty and bad lines neither change
// that nor warn. MaxLog 499 and SaveDataNos 81 end up as 500 and 80. A second colon ends the
// window width's text, but belongs to the path of TextEditor.
TEST_F(ConfigTest, FilesLayerAndTheFixedOneLocks) {
  folder.Write("csv/default.config", "WindowX:500\nMaxLog:499\nFontSize:30\n");
  folder.Write("vokuna.config",
               "ウィンドウ幅:1024:ignored\nwindowx:1\nFontSize:24\nDRAWLINEを常に新しい行で行う:YES\n"
               "TextEditor:C:\\edit\nEditorArgument: -l\nSaveDataNos:81\n");
  folder.Write("csv/_fixed.config", "FontSize:\nFontSize:20\nFontSize:bad\n");
  Start();
  EXPECT_EQ(Config::FontSize, 20);
  EXPECT_EQ(Config::LineHeight, 20);
  EXPECT_EQ(Config::DrawableWidth, 1021);
  EXPECT_EQ(Config::MaxLog, 500);
  EXPECT_EQ(Config::SaveDataNos, 80);
  EXPECT_TRUE(Config::CompatiLinefeedAs1739);
  EXPECT_EQ(Config::TextEditor, u"C:\\edit");
  EXPECT_EQ(Config::EditorArg, u" -l");
  EXPECT_THAT(Lines(), Not(testing::Contains(HasSubstr("警告"))));
}

TEST_F(ConfigTest, AMissingFileIsWrittenWithUncorrectedValues) {
  folder.Write("csv/_default.config", "FontSize:5\n");
  Start();
  const Bytes written = folder.Read("vokuna.config");
  EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF大文字小文字の違いを無視する:YES\n"));
  // The file gets the 5 as it was read, not a size corrected for use.
  EXPECT_THAT(written, HasSubstr("\nフォントサイズ:5\n"));
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 67);
}

TEST_F(ConfigTest, TheChangeKeyIsStoredOnlyInAFileThatWasReadWhole) {
  const Bytes broken = "ReduceArgumentOnLoad:ONCE\nForeColor:red\nWindowX:999\n";
  folder.Write("vokuna.config", broken);
  Start();
  EXPECT_EQ(folder.Read("vokuna.config"), broken);
  EXPECT_EQ(Config::WindowX, 760);
  EXPECT_THAT(Lines(), testing::Contains("警告Lv1:vokuna.config:2行目:値をColor指定子として認識できません"));

  folder.Write("vokuna.config", "ReduceArgumentOnLoad:ONCE\n");
  Start();
  // The extra comment line marks the file, so that the comparison after the next start would show
  // a rewrite.
  const Bytes with_key = folder.Read("vokuna.config") + ";untouched\n";
  EXPECT_THAT(with_key, HasSubstr("最終更新コード:"));
  folder.Write("vokuna.config", with_key);
  ASSERT_TRUE(game.Start(folder.Path()));
  EXPECT_EQ(folder.Read("vokuna.config"), with_key);
}

TEST_F(ConfigTest, AShiftJisKeyIsFoundByTheDigestOfItsOwnLine) {
  const Bytes key = "\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x95\x9D";
  // The digest covers the key's bytes alone, without ":900". It is the table's one entry, so a
  // digest taken over more or less of the line would find nothing.
  const ScopedValue table(Utils::shiftjis_to_utf8, {{Md5(key), u"ウィンドウ幅"}});
  folder.Write("vokuna.config", "no colon\r\n\r\n;comment\r\n" + key + ":900\r\nunknown:1\r\n");
  Start();
  EXPECT_EQ(Config::WindowX, 900);
}

TEST_F(ConfigTest, FilesAreListedSubFoldersFirst) {
  for (const BytesView name : {"b.QSB", "A.QSB", "_.QSB", "d.qsb", "sub/c.QSB"})
    folder.Write("list/" + Bytes(name), "");
  folder.Write("vokuna.config", "SearchSubdirectory:YES\nSortWithFilename:YES\n");
  Start();
  std::vector<Text> names;
  for (const auto& file : Config::GetFiles(folder.Path("list/"), u"*.QSB")) names.push_back(file.name);
  // The sub-folder comes first although c sorts after A and b. Names compare as if in upper case,
  // which puts "_" (0x5F) after B (0x42), and d.qsb does not match the pattern.
  EXPECT_THAT(names, ElementsAre(u"sub/c.QSB", u"A.QSB", u"b.QSB", u"_.QSB"));
}

TEST_F(ConfigTest, RenamesKeepTheirLastText) {
  // The later "2,a" replaces the 1 for a. An escaped comma belongs to its field, so the last line
  // names "y,z" and leaves [[y]] alone, and a third field such as R is ignored.
  folder.Write("rename.csv", "1, a\n;x,y\nno comma\nP\\,Q , b ,R\n2,a\nx,y\\,z\n");
  ParserMediator::LoadVyrExRenameFile(folder.Path("rename.csv"));
  EXPECT_EQ(ParserMediator::RenameDic->Apply(u"[[a]] [[b]] [[y]] [[R]]"), u"2 P,Q [[y]] [[R]]");
}

// A scripts' folder that leads out of the game is refused as such, not as missing.
TEST_F(StartUpTest, AMissingFolderOrOneThatLeadsOutStopsItWithoutAConsole) {
  // A game is started first, so that the null console below is more than the state before any
  // game.
  Start();
  const TemporaryFolder elsewhere;
  elsewhere.Write("qsb/main.QSB", "@SYSTEM_TITLE\nQUIT\n");
  const TemporaryFolder bare;
  bare.Write("vokuna.config", "ReduceArgumentOnLoad:ONCE\n");
  bare.Write("CSV/empty.txt", "");
  Text notice;
  const ScopedValue hook(Logger::info, [&](TextView text) { notice = text; });
  EXPECT_FALSE(game.Start(bare.Path()));
  EXPECT_EQ(notice, Concat(u'"', bare.Path("QSB/"), u"\" qsbフォルダが見つかりません"));
  EXPECT_EQ(GlobalStatic::Console, nullptr);

  // The folder linked to holds a usable script, so only its place outside the game can be the
  // reason for the refusal.
  std::filesystem::create_directory_symlink(ToUtf8(elsewhere.Path("qsb")), ToUtf8(bare.Path("qsb")));
  EXPECT_FALSE(game.Start(bare.Path()));
  EXPECT_EQ(notice,
            Concat(u'"', bare.Path("qsb/"), u"\" qsbフォルダはゲームフォルダの外を指しているため使用できません"));
  EXPECT_EQ(GlobalStatic::Console, nullptr);
}

// The configuration is written when it is missing, but only into a folder that has been found to be a game.
TEST_F(StartUpTest, NothingIsWrittenIntoAFolderThatIsNoGame) {
  // Each folder gets one half of a game, scripts without CSV or CSV without scripts, and neither
  // half is enough.
  for (const BytesView only : {"qsb/main.QSB", "CSV/GAMEBASE.CSV"}) {
    const TemporaryFolder bare;
    bare.Write(only, "");
    EXPECT_FALSE(game.Start(bare.Path())) << only;
    EXPECT_FALSE(std::filesystem::exists(ToUtf8(bare.Path("vokuna.config")))) << only;
  }
}

TEST(StartUpThroughALink, AGameFolderReachedThroughALinkPlaysAndSavesAsUsual) {
  const TemporaryFolder folder;
  folder.Write("private.txt", "0\n0\nprivate\n");
  folder.Write("real/csv/empty.txt", "");
  folder.Write("real/notes/one.txt", "one");
  folder.Write("real/qsb/main.QSB", R"(@SYSTEM_TITLE
PRINTFORML read [%LOADTEXT(1)%] [%LOADTEXT(2)%] {CHKDATA(5)}
PRINTFORML text {SAVETEXT("three", 3)} [%LOADTEXT(3)%]
SAVEDATA 0, "zero"
PRINTFORML slot {CHKDATA(0)} %RESULTS%
ADDVOIDCHARA
SAVECHARA "party", "", 0
LOADCHARA "party"
PRINTFORML characters {RESULT} {CHARANUM}
INPUT
)");
  // Relative targets start from the link's own folder, so "../private.txt" lies beside "real" and
  // outside the game, while "notes/one.txt" stays inside. The first kind must read as empty text
  // or an unusable slot, the second as usual.
  for (const auto& [name, target] : {std::pair{"linked", "real"},
                                     {"real/txt01.txt", "notes/one.txt"},
                                     {"real/txt02.txt", "../private.txt"},
                                     {"real/save05.sav", "../private.txt"}}) {
    std::filesystem::create_symlink(target, ToUtf8(folder.Path(name)));
  }
  HeadlessGame game;
  ASSERT_TRUE(game.Start(folder.Path("linked")));
  // Slot 5 reports 1, while slot 0, just saved, reports 0. The loaded character joins the one
  // added before, which makes two.
  EXPECT_THAT(game.Utf8Lines(),
              testing::IsSupersetOf({"read [one] [] 1", "text 1 [three]", "slot 0 zero", "characters 1 2"}));
  EXPECT_EQ(folder.Read("real/txt03.txt"), "\uFEFFthree");
  EXPECT_THAT(folder.Read("real/save00.sav"), HasSubstr("zero"));
  EXPECT_NE(folder.Read("real/DAT/chara_party.dat"), "");
  EXPECT_EQ(folder.Read("private.txt"), "0\n0\nprivate\n");
}

TEST_F(StartUpTest, ArgumentsSelectDebugAndAnalysisMode) {
  folder.Write("notes.txt", "");
  folder.Write("qsb/one.qsb", "@ONE\n");
  // The file exists, so this refusal is not for a missing one.
  EXPECT_FALSE(game.Start(folder.Path(), std::vector{folder.Path("notes.txt")}));
  ASSERT_TRUE(game.Start(folder.Path(), std::vector<Text>{u"-debug", folder.Path("qsb")}));
  EXPECT_TRUE(FolderExists(folder.Path("DEBUG")));
  EXPECT_TRUE(Program::AnalysisMode);
  EXPECT_THAT(Program::AnalysisFiles, ElementsAre(folder.Path("qsb")));
  EXPECT_THAT(game.Utf8Lines(), testing::Contains(HasSubstr("one.qsb")));
}

TEST_F(StartUpTest, NothingOfThePreviousGameIsLeft) {
  folder.Write("vokuna.config", "UseRenameFile:YES\nDisplayWarningLevel:2\n");
  folder.Write("csv/_Rename.csv", "1,one\n");
  folder.Write("csv/_Replace.csv", "MoneyLabel,G\n");
  Start();
  // This warning is still waiting when the next game starts, and must be dropped with the first
  // game.
  ParserMediator::Warn(u"never printed", nullptr, 2);

  // Both CSV files stay in the folder, so only the new settings can keep them from being used. The
  // bad width raises a warning of its own, which proves that the second game does print warnings.
  folder.Write("vokuna.config", "UseReplaceFile:NO\nWindowX:wide\n");
  Start();
  EXPECT_FALSE(ParserMediator::RenameDic);
  EXPECT_EQ(Config::MoneyLabel, u"$");
  EXPECT_THAT(Lines(), Not(testing::Contains(HasSubstr("never printed"))));
  EXPECT_THAT(Lines(), testing::Contains(HasSubstr("数字でない文字が含まれています")));
}

}  // namespace
}  // namespace vokuna
