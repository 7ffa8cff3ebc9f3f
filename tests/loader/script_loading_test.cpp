/*
 * Loads scripts and checks the warnings about them, the lines and labels the load leaves behind,
 * and whether the game still reaches its wait for input. Lines are read first, then the bodies of
 * functions are checked starting from those that can be called, and that decides which faults are
 * reported and in what order. Most tests go through Start. Two use a QsbLoader directly on the
 * running game, which needs an earlier Start because the loader works on the objects held by
 * GlobalStatic.
 */
#include "app/desktop_services.h"
#include "app/global_static.h"
#include "app/program.h"
#include "loader/label_dictionary.h"
#include "loader/loader_test.h"
#include "loader/qsb_loader.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

using ScriptLoadingTest = LoaderTest;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// FN is never called, yet a line that cannot be read stops the game all the same. Faults found
// later, when blocks are checked, do not.
TEST_F(ScriptLoadingTest, UnreadableLinesStopTheTitle) {
  const std::pair<Bytes, Bytes> kRows[] = {
      {"+A", "行が'+'から始まっていますが、インクリメントではありません"},
      {"PRINTL,a", "命令で行が始まっていますが、命令の直後に半角スペース・タブ以外の文字が来ています"},
      {"PRINTLa", "解釈できない行です"},
      {"A + 1", "解釈できない行です"},
      {"(A) = 1", "不正な文字で行が始まっています"},
      {"@", "関数名が不正であるか存在しません"},
      {"$1", "関数名が不正であるか存在しません"},
  };
  for (const auto& [line, message] : kRows) {
    folder.Write("qsb/f.QSB", "@FN\n" + line);
    Start();
    EXPECT_THAT(Warnings(), ElementsAre("2@2 " + message)) << line;
    EXPECT_FALSE(game.IsWaiting()) << line;
  }
}

// Without this setting a second @FN would draw no warning. Labels with $ belong to their function
// and ignore case, so $l repeats $L, while the $L in GN is fine.
TEST_F(ScriptLoadingTest, DoubtfulLinesDrawWarnings) {
  Configure("WarnNormalFunctionOverloading:YES\n");
  ExpectWarnings("qsb/f.QSB", "",
                 {
                     {"A = 1", {"1@1 関数が定義されるより前に行があります"}},
                     {"@FN\nA == 1", {"0@2 代入演算子に\"==\"が使われています"}},
                     {"@FN\n$L, 1", {"1@2 $で始まるラベルに引数が設定されています"}},
                     {"@FN\n$L\n$l\n@GN\n$L", {"2@3 ラベル名$Lは既に同じ関数内(f.QSBの2行目)で使用されています"}},
                     {"@FN\n@fn", {"1@2 関数@FNは既に定義(f.QSBの1行目)されています"}},
                 });
  EXPECT_TRUE(game.IsWaiting());
}

// What is left open at the end of the file is reported without a line number, and the innermost
// directive alone: [SKIPSTART] followed by [IF X] yields just the missing [ENDIF]. A [SKIPEND]
// that does not match leaves the skipping on, so the text after it draws nothing.
TEST_F(ScriptLoadingTest, MisusedDirectivesDrawWarnings) {
  ExpectWarnings(
      "qsb/f.QSB", "",
      {
          {"[IF]\n[ELSE X]\n[if X]",
           {"1@1 IFに引数がありません", "1@2 ELSEに余分な引数があります", "1@3 認識できないプリプロセッサです"}},
          {"[IF X\n[ENDIF] ;", {"1@1 []の使い方が不正です", "1@2 [ENDIF]の後ろは無視されます。"}},
          {"[IF X]\n[ELSE]\n[ELSEIF X]\n[ENDIF]", {"1@3 不適切な[ELSEIF]です", "1@4 対応する[IF]のない[ENDIF]です"}},
          {"[SKIPSTART]\n[ELSE]\n[SKIPEND]\nstill skipped",
           {"1@2 不適切な[ELSE]です", "1@3 [SKIPSTART]と対応しない[SKIPEND]です"}},
          {"[SKIPSTART]\n[IF X]", {"1 [ENDIF]がありません"}},
          {"[SKIPSTART]\n[SKIPSTART]", {"1@2 [SKIPSTART]が重複して使用されています", "1 [SKIPEND]がありません"}},
      });
}

TEST_F(ScriptLoadingTest, BlocksThatDoNotFit) {
  ExpectWarnings(
      "qsb/f.QSB", "@EVENTEND\n",
      {
          {"IF A\nELSE\nELSEIF B\nENDIF\nELSE\nENDIF",
           {"1@4 ELSE文より後でELSEIF文が使われました", "2@6 IF～ENDIFの外でELSE文が使われました",
            "2@7 対応するIFの無いENDIF文です"}},
          {"BREAK\nWHILE A\nNEXT",
           {"2@2 REPEAT, FOR, WHILE, DOの中以外でBREAK文が使われました", "2@4 対応するFORの無いNEXT文です",
            "2@3 WHILEに対応するWENDが見つかりません"}},
          {"REPEAT 2\nFOR COUNT, 0, 2\nREPEAT 2\nREND\nNEXT\nREND",
           {"1@3 REPEAT文の中でカウンタ変数にCOUNT:0を用いたFORが使われています（無限ループの恐れがあります）",
            "1@4 カウンタ変数にCOUNT:0を用いたFOR文の中でREPEATが呼び出されています",
            "1@4 REPEAT文が入れ子にされています（無限ループの恐れがあります）"}},
          {"FOR COUNT, 0, 2\nFOR COUNT:1, 0, 2\nFOR COUNT:1, 0, 2\nNEXT\nNEXT\nNEXT",
           {"1@4 カウンタ変数にCOUNT:1を用いたFOR文が入れ子にされています（無限ループの恐れがあります）"}},
          {"SELECTCASE A\nA = 1\nCASEELSE\nCASE 1, \"a\"\nENDSELECT",
           {"2@3 SELECTCASE構文の分岐の外に命令'SET'が含まれています", "1@5 CASEELSE文より後でCASE文が使われました",
            "2@5 CASEの引数の型がSELECTCASEと一致しません"}},
          {"SELECTCASE A\nCASE 1\nIF A\nCASE 2\nDO\nENDSELECT\nCASE 3",
           {"2@5 IF文に対応するENDIFがない状態でCASE文に到達しました",
            "2@7 DO文に対応するLOOPがない状態でENDSELECT文に到達しました",
            "2@8 SELECTCASE～ENDSELECTの外でCASE文が使われました"}},
          {"CATCH\nENDCATCH\nTRYCCALL FN",
           {"2@2 対応するTRYC系命令がありません", "2@3 対応するCATCHのないENDCATCHです",
            "2@4 TRYCCALLに対応するCATCHが見つかりません"}},
          {"TRYGOTOLIST\nFUNC L, 1\nWAIT\nENDFUNC\nFUNC L",
           {"2@3 TRYGOTOLISTの呼び出し対象に引数が設定されています",
            "2@4 TRYGOTOLIST構文に使用できない命令'WAIT'が含まれています",
            "2@6 対応するTRYCALLLIST系命令のないFUNCです"}},
          {"TRYCALLLIST\nFUNC\nENDFUNC",
           {"2@3 FUNC命令:関数名が指定されていません", "2@2 TRYCALLLIST系命令中に無効なFUNCが存在します"}},
          {"PRINTDATAL\n$L\nENDDATA\nDATA a",
           {"2@3 PRINTDATAL構文中に$ラベルを定義することはできません",
            "1@4 PRINTDATAL命令に表示データがありません（この命令は無視されます）",
            "2@5 対応するPRINTDATA系命令のないDATAです"}},
          {"STRDATA\nDATALIST\nDATALIST\nENDLIST\nENDDATA",
           {"2@4 DATALIST構文に使用できない命令'DATALIST'が含まれています",
            "1@5 DATALIST命令に表示データが与えられていません（このDATALISTは空文字列を表示します）"}},
          {"NOSKIP\nNOSKIP\nENDNOSKIP\nENDNOSKIP",
           {"2@3 NOSKIP系命令が入れ子にされています", "2@5 対応するNOSKIP系命令のないENDNOSKIPです"}},
          {"@FN\n#FUNCTION\nINPUT", {"2@4 INPUT命令は#FUNCTION中で使うことはできません"}},
      });
  // The last row drew a level 2 warning, and the game waits for input nonetheless.
  EXPECT_TRUE(game.IsWaiting());
}

// EVENTEND comes first, at distance 0. FIRST and SECOND are both one call away and follow in load
// order, although SECOND is called earlier. FAR is loaded first but is two calls away, so it comes
// last.
TEST_F(ScriptLoadingTest, FunctionsAreCheckedByDistanceAndThenInLoadOrder) {
  Start("@FAR\nWEND\n@FIRST\nWEND\n@SECOND\nWEND\nCALL FAR\n@EVENTEND\nCALL SECOND\nCALL FIRST\nCALL FIRST\nWEND\n");
  using testing::StartsWith;
  EXPECT_THAT(Warnings(), ElementsAre(StartsWith("2@12 "), StartsWith("2@4 "), StartsWith("2@6 "), StartsWith("2@2 ")));
}

// ONCE shows the first warning of a kind and counts the rest, so X is shown and Z counted, while
// TRYCALL permits a missing Y. GN is called just by FN, which is itself uncalled, so both count as
// uncalled along with HN. In the second row GN is reached, and since its CALLFORM may name any
// function at run time, none is reported as uncalled.
TEST_F(ScriptLoadingTest, UncalledAndUndefinedFunctionsWarnOnceForEachFile) {
  Configure("FunctionNotCalledWarning:ONCE\nFunctionNotFoundWarning:ONCE\n");
  ExpectWarnings(
      "qsb/f.QSB", "@FN\nCALL GN\n@GN\nCALLFORM HN{A}\n@HN\n@EVENTEND\n",
      {
          {"CALL X\nTRYCALL Y\nCALL Z",
           {"1 定義された関数が一度も呼び出されていない事に関する警告を2件無視しました",
            "2 定義されていない関数を呼び出した事に関する警告を1件無視しました",
            "2@7 指定された関数名\"@X\"は存在しません", "1@1 関数@FNは定義されていますが一度も呼び出されません"}},
          {"CALL GN", {}},
      });
}

// IGNORE drops even the count. LATER shows the undefined function but merely counts the uncalled
// one, and that count is a level 1 message that DisplayWarningLevel:2 hides. The WEND in FN is
// found only when IgnoreUncalledFunction:NO has uncalled functions checked too.
TEST_F(ScriptLoadingTest, TheWarningModesDecideWhatIsShownAndWhatIsCounted) {
  const Bytes undefined = "2@2 指定された関数名\"@X\"は存在しません";
  const Bytes uncalled = "1@3 関数@FNは定義されていますが一度も呼び出されません";
  const std::pair<Bytes, Messages> kRows[] = {
      {"FunctionNotCalledWarning:IGNORE\nFunctionNotFoundWarning:IGNORE\n", {}},
      {"FunctionNotCalledWarning:LATER\nFunctionNotFoundWarning:LATER\n",
       {"1 定義された関数が一度も呼び出されていない事に関する警告を1件無視しました", undefined}},
      {"FunctionNotCalledWarning:LATER\nFunctionNotFoundWarning:LATER\nDisplayWarningLevel:2\n", {undefined}},
      {"FunctionNotCalledWarning:DISPLAY\nFunctionNotFoundWarning:DISPLAY\n", {undefined, uncalled}},
      {"FunctionNotCalledWarning:DISPLAY\nIgnoreUncalledFunction:NO\n",
       {uncalled, "2@4 対応するWHILEの無いWEND文です"}},
  };
  for (const auto& [settings, warnings] : kRows) {
    // A row's own FunctionNotFoundWarning comes later in the file and overrides this one, which
    // thus matters for the last row alone.
    Configure("FunctionNotFoundWarning:IGNORE\n" + settings);
    Start("@EVENTEND\nCALL X\n@FN\nWEND\n");
    EXPECT_EQ(Warnings(), warnings) << settings;
  }
}

TEST_F(ScriptLoadingTest, AnUncalledFunctionIsBarred) {
  // The line after the label carries the error, so an entry into FN would fail before it reached
  // the PRINTL.
  Start("@FN\n$TOP\nPRINTL entered\n");
  EXPECT_EQ(GlobalStatic::LabelDictionary->GetNonEventLabel(u"FN")->NextLine->ErrMes(),
            u"呼び出されないはずの関数が呼ばれた");
}

TEST_F(ScriptLoadingTest, TextThatIsLexedAgainWarnsOnlyOnce) {
  Configure("ReduceArgumentOnLoad:YES\n");
  const Bytes warning = R"(1 '\@','?'が使われましたが対応する'#'が見つかりません)";
  ExpectWarnings("qsb/f.QSB", "@EVENTEND\n",
                 {{R"(A:STRLENS(@"\@1?a\@") = 1)", {warning}}, {R"(@FN, ARGS = @"\@1?a\@")", {warning}}});
}

// The failure to open is printed, but loadQsbs still returns true, so one missing file does not
// fail the others.
TEST_F(ScriptLoadingTest, AFileThatCannotBeOpenedLeavesTheLoadClean) {
  Start();
  QsbLoader loader(game.Console(), *GlobalStatic::EMediator, *GlobalStatic::Process);
  EXPECT_TRUE(loader.loadQsbs({Program::QsbDir + u"gone.QSB"}, *GlobalStatic::LabelDictionary));
  EXPECT_THAT(Lines(), Contains("gone.QSBのオープンに失敗しました"));
}

TEST_F(ScriptLoadingTest, ABrokenGroupEndsTheLoad) {
  // The "{" joins the lines up to a "}" that never comes. This is an error rather than a warning,
  // and the title function never gets to run.
  Start("@SYSTEM_TITLE\n{\nQUIT\n");
  EXPECT_THAT(Lines(), Contains("CodeVE:行連結始端記号'{'が使われましたが終端記号'}'が見つかりません"));
  EXPECT_FALSE(game.IsWaiting());
}

// No script can make a check throw at will, so the error sound of the bad IF does, once.
TEST_F(ScriptLoadingTest, AFunctionWhoseCheckWasCutShortCannotBeEntered) {
  bool armed = true;
  const ScopedValue hook(Logger::info, [&](TextView text) {
    // The order of the two conditions matters: exchange runs only for the text of the sound, so
    // other log lines leave the hook armed. After the first throw the sound may be logged again
    // without harm.
    if (text.ends_with(u"Hand.Play") && std::exchange(armed, false)) throw IOError(u"cut short");
  });
  Start("@SYSTEM_TITLE\nCALL FN\n@FN\nPRINTL entered\nIF NOWHERE\nENDIF\n");
  EXPECT_THAT(Warnings(), ElementsAre("2@3 @FN の解析中にエラー:IOError:cut short"));
  EXPECT_THAT(Lines(), Contains("エラー内容：ロード時に解析に失敗した関数が呼び出されました"));
  EXPECT_THAT(Lines(), testing::Not(Contains("entered")));
}

TEST_F(ScriptLoadingTest, EventDefinitionsAreGrouped) {
  folder.Write("qsb/f.QSB", "@EVENTEND\n#LATER\n@EVENTEND\n#ONLY\n@EVENTEND\n#PRI\n#LATER\n@EVENTEND\n");
  Start();
  std::vector<std::vector<int>> line_numbers;
  for (const auto& group : *GlobalStatic::LabelDictionary->GetEventLabels(u"EVENTEND")) {
    line_numbers.emplace_back();
    for (const FunctionLabelLine* label : group) line_numbers.back().push_back(label->LineNo());
  }
  EXPECT_EQ(line_numbers, (std::vector<std::vector<int>>{{3}, {5}, {3, 8}, {1, 5}}));
  EXPECT_EQ(GlobalStatic::LabelDictionary->GetNonEventLabel(u"EVENTEND"), nullptr);
}

// Both files define FN, and the one from a.QSB is in force because it is loaded first. After the
// reload it must still come before b.QSB, or the call would print nothing.
TEST_F(ScriptLoadingTest, AReloadedFileKeepsItsPlaceAndTheOldLinesStayReadable) {
  folder.Write("qsb/a.QSB", "@FN\n@GONE\n");
  folder.Write("qsb/b.QSB", "@FN\n");
  // INPUT holds the game in the middle of the function while the file is replaced. The CALL stands
  // in the ELSE branch and is run after the reload, so it has to lead to the new lines.
  Start("@SYSTEM_TITLE\nINPUT\nIF A\nELSE\nCALL FN\nENDIF\nQUIT\n");
  LabelDictionary& labels = *GlobalStatic::LabelDictionary;
  const FunctionLabelLine* gone = labels.GetNonEventLabel(u"GONE");

  folder.Write("qsb/a.QSB", "\n\n@FN\nPRINTL reloaded\n");
  QsbLoader loader(game.Console(), *GlobalStatic::EMediator, *GlobalStatic::Process);
  EXPECT_TRUE(loader.loadQsbs({Program::QsbDir + u"a.QSB"}, labels));
  EXPECT_EQ(labels.GetNonEventLabel(u"GONE"), nullptr);
  // The label has left the dictionary, but the pointer taken before the reload must stay valid and
  // still give its old source text.
  EXPECT_EQ(gone->RowLine(), u"@GONE");
  game.Input(u"0");
  EXPECT_THAT(Lines(), Contains("reloaded"));
  EXPECT_THAT(Warnings(), IsEmpty());
}

}  // namespace
}  // namespace vokuna
