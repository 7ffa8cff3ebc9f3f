/*
 * Writes data files, starts the game and checks what the loader made of them. General game data
 * ends up in GameBaseData, while array sizes, name tables and character templates end up in
 * ConstantData, both reached through GlobalStatic. A file has to be written before Start to have
 * any effect, so the helpers that load one file come after the writes of the others. Problems show
 * as warnings, or as an error line when the start is given up.
 */
#include "app/errors.h"
#include "app/global_static.h"
#include "loader/constant_data.h"
#include "loader/game_base.h"
#include "loader/loader_test.h"
#include "support/outcome.h"

namespace vokuna {
namespace {

using Code = VariableCode;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class GameDataTest : public LoaderTest {
 protected:
  // GlobalStatic is read after Start, so that the reference is to the data loaded from this text.
  const GameBase& LoadGameBase(BytesView text) {
    folder.Write("csv/GAMEBASE.CSV", text);
    Start();
    return *GlobalStatic::GameBaseData;
  }

  const ConstantData& LoadSizes(BytesView text) {
    folder.Write("csv/VariableSize.CSV", text);
    Start();
    return *GlobalStatic::ConstantData;
  }

  // Outcome turns a thrown error into its message, so one comparison covers both an index found
  // and a refusal. For an array kept for each character, position 0 is the character and 1 the
  // first index within it; -1 names no position.
  static Bytes LookUp(Code code, TextView name, int position) {
    return Outcome([&] { return GlobalStatic::ConstantData->KeywordToInteger(code, name, position); });
  }
};

// The blank after "製作年" makes it an unknown key, so the year stays empty, while the blanks around
// "My Game" are dropped. A value ends at the next comma, which leaves "A" of "A,B".
TEST_F(GameDataTest, GameBaseTrimsValuesButNotKeys) {
  const GameBase& base = LoadGameBase("タイトル, My Game \nバージョン,1050\n作者,A,B\n製作年 ,1999\nコード,0\n");
  EXPECT_EQ(base.ScriptWindowTitle, u"My Game 1.05");
  EXPECT_EQ(base.ScriptAutherName, u"A");
  EXPECT_EQ(base.ScriptYear, u"");
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("0@5 コード:0のセーブデータは")));
}

// "12abc" gives its leading 12, but "-7x" and a 12 followed by a full-width digit give 0, and none
// of them warns. With no title line the window title is the plain default, without the version.
TEST_F(GameDataTest, GameBaseReadsNumbersLeniently) {
  const GameBase& base = LoadGameBase("バージョン,12abc\n最初からいるキャラ,-7x\nアイテムなし,12３\nコード,abc\n");
  EXPECT_EQ(base.ScriptVersion, 12);
  EXPECT_TRUE(base.ScriptVersionDefined);
  EXPECT_EQ(base.DefaultCharacter, 0);
  EXPECT_EQ(base.DefaultNoItem, 0);
  EXPECT_EQ(base.ScriptWindowTitle, u"Vokuna");
  EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(GameDataTest, RequiredVersionDoesNotEndTheReading) {
  const GameBase& base =
      LoadGameBase("動作に必要なVokunaのバージョン,1.8\n動作に必要なVokunaのバージョン,1.824.0.0\nコード,77\n");
  EXPECT_EQ(base.ScriptUniqueCode, 77);
  EXPECT_THAT(Warnings(), ElementsAre("0@1 バージョン指定を読み取れなかったので処理を省略します"));
}

TEST_F(GameDataTest, BrokenGameBaseKeepsWhatWasReadAndGetsNoWindowTitle) {
  const GameBase& base = LoadGameBase("コード,5\n}\nタイトル,Lost\n");
  EXPECT_EQ(base.ScriptUniqueCode, 5);
  EXPECT_FALSE(base.ScriptWindowTitle);
  EXPECT_THAT(Warnings(), ElementsAre("1@2 GAMEBASE.CSVの読み込み中にエラーが発生したため、読みこみを中断します"));
}

// The thousands form the whole part and the rest three decimals, of which a last zero is dropped:
// 1230 gives 1.23 and 1000 gives 1.00. For -1005 the quotient -1 and the remainder -5 each carry
// their sign.
TEST(GameBaseTest, Versions) {
  GameBase base;
  const std::pair<Int, TextView> kTexts[] = {{1234, u"1.234"}, {1230, u"1.23"}, {1000, u"1.00"},
                                             {1005, u"1.005"}, {105, u"0.105"}, {-1005, u"-1.-005"}};
  for (const auto& [version, text] : kTexts) {
    base.ScriptVersion = version;
    EXPECT_EQ(base.ScriptVersionText(), text);
  }
  // ScriptVersion is -1005 here, left by the last row. A save of version 0 passes as long as no
  // version is defined. The script's own version passes even though it is below the minimum of
  // 2000.
  base.ScriptCompatibleMinVersion = 2000;
  EXPECT_TRUE(base.CheckVersion(0));
  EXPECT_FALSE(base.CheckVersion(1000));
  base.ScriptVersionDefined = true;
  EXPECT_FALSE(base.CheckVersion(0));
  EXPECT_TRUE(base.CheckVersion(2000));
  EXPECT_TRUE(base.CheckVersion(base.ScriptVersion));
}

TEST_F(GameDataTest, NameTablesKeepTheirSoundLines) {
  folder.Write("csv/ABL.CSV", "3,old\n3,skill\n5,skill\n100,far\nx,y\nlone\n  ;!;7, raw ;note\n");
  folder.Write("csv/ITEM.CSV", "0,rope,120\n1,lamp,dear\n}\n2,lost\n");
  folder.Write("csv/MARK.CSV", "0,a\n1,b\n");
  // This call starts the game, so the three tables have to be written before it. The size of -1
  // bars MARKNAME, and MARK.CSV then draws one warning for its two lines.
  const ConstantData& data = LoadSizes("MARKNAME,-1\n");
  EXPECT_THAT(Warnings(), ElementsAre("1@2 3番目の要素はすでに定義されています（新しい値で上書きします）",
                                      "1@4 100は配列の範囲外です", "1@5 一つ目の値を整数値に変換できません",
                                      "1@6 \",\"が必要です", "2@1 禁止設定された名前配列です",
                                      "1@2 金額が読み取れません", "3@2 予期しないエラーが発生しました"));
  EXPECT_EQ(data.GetCsvNameList(Code::ABLNAME)[7], u" raw ;note");
  EXPECT_EQ(data.GetCsvNameList(Code::ITEMNAME)[1], u"lamp");
  EXPECT_FALSE(data.GetCsvNameList(Code::ITEMNAME)[2]);
  EXPECT_EQ(data.ItemPrice[0], 120);
  EXPECT_EQ(LookUp(Code::ABL, u"skill", 1), "3");
}

TEST_F(GameDataTest, NamesResolveOnlyAtTheirPosition) {
  folder.Write("csv/CDFLAG2.CSV", "0,second\n");
  folder.Write("csv/CHARA9.CSV", "NO,9\nNAME,Ann\n");
  Start();
  EXPECT_EQ(LookUp(Code::RELATION, u"Ann", 1), "9");
  EXPECT_EQ(LookUp(Code::CDFLAG, u"second", 2), "0");
  EXPECT_EQ(LookUp(Code::CDFLAG, u"second", 1), "cdflag1.csvの中に\"second\"の定義がありません");
  EXPECT_EQ(LookUp(Code::CDFLAG, u"second", -1), "CDFLAGの要素の取得にはCDFLAGNAME1又はCDFLAGNAME2を使用します");
  EXPECT_EQ(LookUp(Code::ABL, u"x", 0), "配列変数ABLの1番目の要素を文字列で指定することはできません");
  EXPECT_EQ(LookUp(Code::NAME, u"Ann", 0), "配列変数NAMEの要素を文字列で指定することはできません");
  EXPECT_EQ(LookUp(Code::NAME, u"Ann", -1), "9");
  EXPECT_EQ(LookUp(Code::FLAG, u"", 0), "キーワードを空には出来ません");
  // isDefined takes no position and finds "second" although it stands in the second table alone.
  EXPECT_TRUE(GlobalStatic::ConstantData->isDefined(Code::CDFLAG, u"second"));
}

// DA,1000,1000 meets the limit of a million exactly and passes. 65536 times 65536 is 2^32, which
// 32 bits would cut to 0. Warnings without a line number come from comparing sizes after the lines
// have been read.
TEST_F(GameDataTest, SizeLinesAreChecked) {
  ExpectWarnings("csv/VariableSize.CSV", "",
                 {
                     {"LOCAL,5\nDA,1000,1000\nABL,-1", {}},
                     {"NOSUCH,100", {"1@1 一つ目の値を変数名として認識できません"}},
                     {"VAR,100\nCVAR2D,5,5",
                      {"1@1 一つ目の値を変数名として認識できません", "1@2 一つ目の値を変数名として認識できません"}},
                     {"NO,100", {"1@1 配列変数でない変数NOのサイズを変更できません"}},
                     {"RANDDATA,700", {"1@1 RANDDATAのサイズは変更できません"}},
                     {"RESULT,-1", {"2@1 使用禁止にできない変数に対して負の配列長が指定されています"}},
                     {"FLAG,50", {"1@1 ローカル変数でない一次元配列のサイズを100未満にはできません"}},
                     {"A,200,3", {"0@1 一次元配列のサイズ指定に不必要なデータは無視されます"}},
                     {"DA,5", {"1@1 二次元配列のサイズ指定には2つの数値が必要です"}},
                     {"DA,65536,65536", {"1@1 二次元配列の要素数は最大で100万個までです"}},
                     {"TA,1000,1000,11", {"1@1 三次元配列の要素数は最大で1000万個までです"}},
                     {"A,200\na,300", {"1@2 Aの要素数は既に定義されています（上書きします）"}},
                     {"ABL,200\nABLNAME,300", {"1 ABLとABLNAMEの要素数が異なります（大きい方に合わせます）"}},
                     {"ABL,-1\nABLNAME,300", {"1 ABLとABLNAMEの禁止設定が異なります（使用禁止を解除します）"}},
                     {"PALAMNAME,150", {"1 PALAMNAMEの要素数がJUELより少なくなっています（JUELに合わせます）"}},
                 });
}

// The larger of an array and its name table wins, so ABL grows from 200 to 300. ITEMNAME sizes the
// prices but leaves ITEM at 1000, and PALAMNAME raises JUEL from 700 to 800 but leaves PALAM at
// 100.
TEST_F(GameDataTest, ArraysAndTheirNameTablesAgree) {
  const ConstantData& data =
      LoadSizes("ABL,200\nABLNAME,300\nEXPNAME,400\nITEMNAME,500\nSTRNAME,600\nJUEL,700\nPALAMNAME,800\nCDFLAG,3,4\n");
  EXPECT_EQ(data.CharacterIntArrayLength[SlotOf(Code::ABL)], 300);
  EXPECT_EQ(data.CharacterIntArrayLength[SlotOf(Code::EXP)], 400);
  EXPECT_EQ(data.ItemPrice.size(), 500u);
  EXPECT_EQ(data.VariableIntArrayLength[SlotOf(Code::ITEM)], 1000);
  EXPECT_EQ(data.VariableStrArrayLength[SlotOf(Code::STR)], 600);
  EXPECT_EQ(data.GetCsvNameList(Code::DummyStr).size(), 600u);
  EXPECT_EQ(data.CharacterIntArrayLength[SlotOf(Code::JUEL)], 800);
  EXPECT_EQ(data.CharacterIntArrayLength[SlotOf(Code::PALAM)], 100);
  EXPECT_EQ(data.GetCsvNameList(Code::CDFLAGNAME2).size(), 4u);
}

TEST_F(GameDataTest, CdflagThatDisagreesWithItsTablesStopsTheStart) {
  folder.Write("csv/VariableSize.CSV", "CDFLAG,100,2\nCDFLAGNAME1,100\n");
  Start();
  EXPECT_THAT(Lines(), Contains(HasSubstr("CDFLAGの要素数とCDFLAGNAME1及びCDFLAGNAME2の要素数が一致していません")));
  EXPECT_FALSE(game.IsWaiting());
}

// The number in the file name becomes csvNo, while the template is found by the 7 inside the file.
// A missing value counts as 1, and so does " 9" with its leading blank. "2nd" gives index 2 and
// "-0x10" gives -16. The setting lets the call name take over the name, blank included.
TEST_F(GameDataTest, CharacterFilesGiveTemplates) {
  folder.Write("csv/TALENT.CSV", "4,brave\n");
  folder.Write("csv/Chara12x.csv", "番号,7\n名前, Ann\ntalent,brave\n能力,2nd,-0x10\nEXP,1, 9\nCSTR,0,a;b\n");
  Configure("CompatiCALLNAME:YES\n");
  Start();
  const CharacterTemplate& ann = *GlobalStatic::ConstantData->GetCharacterTemplate(7);
  EXPECT_EQ(ann.csvNo, 12);
  EXPECT_EQ(ann.Callname, u" Ann");
  EXPECT_FALSE(ann.Nickname);
  EXPECT_EQ(ann.Talent.at(4), 1);
  EXPECT_EQ(ann.Abl.at(2), -16);
  EXPECT_EQ(ann.Exp.at(1), 1);
  EXPECT_EQ(ann.CStr.at(0), u"a;b");
  EXPECT_EQ(GlobalStatic::ConstantData->GetCharacterTemplate(12), nullptr);
}

// The number in the file name is far beyond 64 bits and draws no warning of its own. In the first
// row "NO,x" defines nothing, so "NO,1" is the first definition and "NO,2" the repeated one.
TEST_F(GameDataTest, CharacterLinesAreChecked) {
  ExpectWarnings(
      "csv/CHARA99999999999999999999.CSV", "",
      {
          {"NAME,Ann\nNO,x\nNO,1\nNO,2",
           {"1@1 番号が定義される前に他のデータが始まりました", "1@2 xを整数値に変換できません",
            "1@4 番号が二重に定義されました"}},
          {"NO,1\n,1\nHeight,1", {"1@2 \",\"で始まっています", "1@3 \"Height\"は解釈できない識別子です"}},
          {"NO,1\nABL,100\nJUEL,3P", {"1@2 100は配列の範囲外です", "1@3 palam.csvに\"3P\"の定義がありません"}},
          {"NO,1\nRELATION,Ann\nRELATION,\nCSTR,0",
           {"1@2 \"Ann\"は解釈できない識別子です", "1@3 二つ目の識別子がありません", "1@4 三つ目の識別子がありません"}},
          {"NO,1\nABL,1,2\nabl,1,3", {"1@3 ABLの1番目の要素は既に定義されています(上書きします)"}},
      });
}

// The CFLAG line marks the second character as SP. That excuses the shared number 1 only under the
// setting, and the flag passed to GetCharacterTemplate_UseSp then picks between the two.
TEST_F(GameDataTest, OnlyAnSpCharacterMayShareItsNumber) {
  folder.Write("csv/CHARA1.CSV", "NO,1\n");
  folder.Write("csv/CHARA2.CSV", "NO,1\nCFLAG,0,1\n");
  Start();
  EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("1 番号1のキャラが複数回定義されています(SPキャラとして定義するには")));

  Configure("CompatiSPChara:YES\n");
  Start();
  EXPECT_THAT(Warnings(), IsEmpty());
  EXPECT_EQ(GlobalStatic::ConstantData->GetCharacterTemplate_UseSp(1, true)->csvNo, 2);
  EXPECT_EQ(GlobalStatic::ConstantData->GetCharacterTemplate_UseSp(1, false)->csvNo, 1);
}

}  // namespace
}  // namespace vokuna
