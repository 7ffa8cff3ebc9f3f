/*
 * Starts the game on headers and scripts with sound and faulty declarations and compares the
 * warnings, each written as its level, "@", line number and message. The header test overwrites
 * one header for each row and expects the start to fail. The tests of private variables,
 * attributes and argument lists pass rows to ExpectWarnings, which restarts the game for each. The
 * last test reads the argument lengths from the label dictionary that the start has filled.
 */
#include "app/global_static.h"
#include "loader/label_dictionary.h"
#include "loader/loader_test.h"

namespace vokuna {
namespace {

using DeclarationTest = LoaderTest;

// The level of the warning does not matter in a header: "# DIM HP" draws level 1 and ends the
// start just as the level 2 rows do.
TEST_F(DeclarationTest, AnyBadHeaderLineStopsTheStart) {
  // 65536 times 65537 is 2^32 + 65536, so a product kept in 32 bits would come to 65536 and slip
  // under the limit of 1,000,000.
  const std::pair<Bytes, Bytes> kRows[] = {
      {"A = 1", "2@1 ヘッダーの中に#で始まらない行があります"},
      {"# DIM HP", "1@1 解釈できない#行です"},
      {"#pragma", "2@1 #PRAGMAは解釈できないプリプロセッサです"},
      {"#FUNCTION F", "2@1 この機能は現バージョンでは使えません"},
      {"#DEFINE", "2@1 置換元の識別子がありません"},
      {"#DEFINE FLAG 1", "2@1 マクロ名FLAGはVokunaの変数名として使われています"},
      {"#DEFINE SQ(N) N * N", "2@1 関数型マクロは宣言できません"},
      {"#DEFINE SQ(N, N) N", "2@1 置換元の引数に同じ文字が2回以上使われています"},
      {"#DIM REF HP", "2@1 この機能は現バージョンでは使えません"},
      {"#DEFINE TEN 10\n#DIM HP, TEN", "2@2 予期しないマクロ名\"TEN\"です"},
      {"#DIM HP, NOWHERE", "2@1 \"NOWHERE\"は解釈できない識別子です"},
      {"#DIMS", "2@1 #DIMSの後に有効な変数名が指定されていません"},
      {"#DIM SAVEDATA", "2@1 SAVEDATAの後に有効な変数名が指定されていません"},
      {"#DIM DYNAMIC HP", "2@1 広域変数の宣言にDYNAMICキーワードは指定できません"},
      {"#DIM SAVEDATA GLOBAL CONST HP", "2@1 CONSTとGLOBALキーワードは同時に指定できません"},
      {"#DIM CONST HP", "2@1 CONSTキーワードが指定されていますが初期値が設定されていません"},
      {"#DIM CONST HP, 3 = 1, 2", "2@1 定数の初期値の数が配列のサイズと一致しません"},
      {"#DIM HP, 1 = 1, 2", "2@1 初期値の数が配列のサイズを超えています"},
      {"#DIM HP = 1,, 2", "2@1 配列の初期値は省略できません"},
      {"#DIM HP = A", "2@1 配列の初期値には定数のみ指定できます"},
      {"#DIMS HP = 1", "2@1 変数の型と初期値の型が一致していません"},
      {"#DIM HP, 2, 2 = 1", "2@1 多次元変数には初期値を設定できません"},
      {"#DIM HP,", "2@1 カンマの後に有効な定数式が指定されていません"},
      {"#DIM HP MP", "2@1 書式が間違っています"},
      {"#DIM HP, 65536, 65537", "2@1 ユーザー定義変数のサイズは1以上1000000以下でなければなりません"},
      {"#DIM CHARADATA HP, 2, 2, 2", "2@1 3次元以上のキャラ型変数を宣言することはできません"},
      {"#DIM SAVEDATA CHARADATA HP",
       "2@1 キャラ型変数にSAVEDATAフラグを付ける場合には「バイナリ型セーブ」オプションが必須です"},
  };
  for (const auto& [header, warning] : kRows) {
    folder.Write("qsb/game.QSH", header);
    Start();
    EXPECT_THAT(Warnings(), testing::ElementsAre(warning)) << header;
    EXPECT_THAT(Lines(), testing::Contains("QSHの読み込み中にエラーが発生したため処理を終了しました")) << header;
  }
}

TEST_F(DeclarationTest, PrivateVariables) {
  ExpectWarnings(
      "qsb/f.QSB", "@FN\n",
      {
          {"#DIM REF GRID,,\n#DIM REF LIST, 0\n#DIMS DYNAMIC WORDS, 3 = \"a\"", {}},
          {"#DIM GLOBAL HP", {"2@2 ローカル変数の宣言にGLOBALキーワードは指定できません"}},
          {"#DIM STATIC STATIC HP", {"2@2 STATICキーワードが二重に指定されています"}},
          {"#DIM STATIC DYNAMIC HP", {"2@2 STATICとDYNAMICキーワードは同時に指定できません"}},
          {"#DIM REF HP, 5", {"2@2 参照型変数にはサイズを指定できません(サイズを省略するか0を指定してください)"}},
          {"#DIM HP\n#DIMS hp", {"2@3 変数名HPは既に使用されています"}},
      });
}

// A repeated #FUNCTION is level 1 and ignored, while #FUNCTIONS after it contradicts it and is
// level 2. Of the sizes for #LOCALSIZE, 2147483647 is too large and 2147483646 is accepted in
// silence, so the 5 after it draws the warning about an earlier definition.
TEST_F(DeclarationTest, Attributes) {
  ExpectWarnings(
      "qsb/f.QSB", "",
      {
          {"@FN\n#WHAT\n#PRI", {"1@2 解釈できない#行です", "1@3 イベント関数以外では#PRIは機能しません"}},
          {"@FN\nA = 1\n#FUNCTION", {"1@3 関数宣言の直後以外で#行が使われています"}},
          {"@EVENTEND\n#SINGLE x\n#SINGLE",
           {"1@2 #の識別子の後に余分な文字があります", "1@3 #SINGLEが重複して使われています"}},
          {"@EVENTEND\n#LATER\n#PRI", {"1@3 #PRIと#LATERが重複して使われています(この関数は2度呼ばれます)"}},
          {"@EVENTEND\n#PRI\n#ONLY\n#LATER\n@EVENTEND\n#ONLY",
           {"1@3 このイベント関数には#PRIが宣言されていますが無視されます",
            "1@4 #ONLYが指定されたイベント関数では#LATERは機能しません",
            "1@6 このイベント関数\"@EVENTEND\"にはすでに#ONLYが宣言されています（この関数は実行されません）"}},
          {"@FN\n#FUNCTION\n#FUNCTION\n#FUNCTIONS",
           {"1@3 関数FNにはすでに#FUNCTIONが宣言されています(この行は無視されます)",
            "2@4 関数FNにはすでに#FUNCTIONが宣言されています"}},
          {"@COM1\n#FUNCTIONS", {"2@2 システム関数に#FUNCTIONSが指定されています"}},
          {"@１ST\n#FUNCTION", {"1@2 #FUNCTION属性は関数名が数字で始まる関数には指定できません"}},
          {"@FN\n#LOCALSIZE 0\n#LOCALSIZE 2147483647\n#LOCALSIZE 2147483646\n#LOCALSIZE 5\n#LOCALSSIZE A",
           {"1@2 #LOCALSIZEに0以下の値(0)が与えられました。設定は無視されます",
            "1@3 #LOCALSIZEに大きすぎる値(2147483647)が与えられました。設定は無視されます",
            "1@5 この関数にはすでに#LOCALSIZEが定義されています。（以前の定義は無視されます）",
            "2@6 #LOCALSSIZEの後に有効な定数式が指定されていません"}},
      });
}

// LIST in the first row is declared by the line below its label, so the argument list can be
// resolved only once the # lines of the function are known.
TEST_F(DeclarationTest, ArgumentLists) {
  const Bytes failed = "2@1 関数@FN の引数のエラー:";
  ExpectWarnings(
      "qsb/f.QSB", "",
      {
          {"@FN[1](ARG = 2, ARGS, FLAG:1, LIST)\n#DIM REF LIST", {}},
          {"@FN, ARG, ARG:0", {"1@1 第２引数\"ARG:0\"はすでに第１引数として宣言されています"}},
          {"@EVENTEND, ARG", {"2@1 イベント関数@EVENTEND に引数は設定できません"}},
          {"@COM1, ARG", {"1@1 システム関数@COM1 に引数が設定されています"}},
          {"@FN ARG", {failed + "引数の書式が間違っています"}},
          {"@FN(ARG) ARGS", {failed + "引数の書式が間違っています"}},
          {"@FN[A]", {failed + "関数定義の[]内の引数は定数のみ指定できます"}},
          {"@FN, 1", {failed + "関数定義の引数には代入可能な変数を指定してください"}},
          {"@FN, DA", {failed + "関数定義の参照型でない引数\"DA\"に添え字が指定されていません"}},
          {"@FN, ARG:A", {failed + "関数定義の引数の添え字には定数を指定してください"}},
          {"@FN, A = 1", {failed + "引数の初期値を定義できるのは\"ARG\"、\"ARGS\"またはプライベート変数のみです"}},
          {"@FN, ARG = A", {failed + "引数の初期値には定数のみを指定できます"}},
          {"@FN, ARG = \"a\"", {failed + "'='の前後で型が一致しません"}},
      });
}

// An index needs a length one greater, so ARG:3 gives 4. For 2147483647 that sum would not fit an
// int, and 4294967296 cut to 32 bits would pass for index 0, so both leave the length at -1.
// 2147483646 is the largest index that still counts. HN has no ARGS, which also reads as -1.
TEST_F(DeclarationTest, OnlyPossibleIndexesSizeTheArguments) {
  folder.Write("qsb/f.QSB", "@FN, ARG:3, ARGS:1\n@GN, ARG:2147483647, ARGS:4294967296\n@HN, ARG:2147483646\n");
  Start();
  // The label is dereferenced unchecked, so the name must belong to an ordinary function in the
  // file just written.
  const auto lengths = [](TextView name) {
    const FunctionLabelLine& label = *GlobalStatic::LabelDictionary->GetNonEventLabel(name);
    return std::pair(label.ArgLength, label.ArgsLength);
  };
  EXPECT_EQ(lengths(u"FN"), std::pair(4, 2));
  EXPECT_EQ(lengths(u"GN"), std::pair(-1, -1));
  EXPECT_EQ(lengths(u"HN"), std::pair(2147483647, -1));
}

}  // namespace
}  // namespace vokuna
