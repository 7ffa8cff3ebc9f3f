/*
 * Pins down how markup is parsed, laid out and turned back into text. Two tests print markup to a
 * blank console, then read the result back through HtmlManager or from the display lines
 * themselves. Another feeds in faulty markup and compares the text of the error thrown for each.
 * The last two call HtmlManager's string functions directly and need no console.
 */
#include "app/errors.h"
#include "console/console_test.h"
#include "console/markup/html_manager.h"

namespace vokuna {
namespace {

using MarkupTest = ConsoleTest;
using testing::ElementsAre;

TEST_F(MarkupTest, MarkupReadsBackInItsCanonicalForm) {
  // Values are normalised on the way through: '#f00' is read as the hex number F00, so it returns
  // as #000F00, and an inner font without a color takes the outer one. A button broken by <br>
  // becomes one button per display line. An empty value still makes a button, while a title alone
  // gives a nonbutton. A width of 0 counts as not yet given, so the second width is accepted.
  const std::pair<TextView, BytesView> kCases[] = {
      {u"a<BR>b\n\nc<!-- <b> -->d", "a<br>b<br><br>cd"},
      {u"<b><u>x</b>y</ U >", "<u><b>x</b></u><u>y</u>"},
      {u"<font color='#f00'><font face=\"X\" bcolor='Green'>a</font>b</font>",
       "<font face='X' color='#000F00' bcolor='#00FF00'>a</font><font color='#000F00'>b</font>"},
      {u"a<button value='&lt;' title='t'>b<br>c</button>",
       "a<button value='&lt;' title='t'>b</button><br><button value='&lt;' title='t'>c</button>"},
      {u"<button title='t'>a</button><button value=''>b</button>",
       "<nonbutton title='t'>a</nonbutton><button value=''>b</button>"},
      {u"<nobr><nonbutton pos='200'>a</nonbutton>", "<nonbutton pos='200'>a</nonbutton>"},
      {u"<img src='X' width='0' width='50'><shape type='rect' param='1, 2,3,4'>", "<img src='X' width='50'>"},
      {u"<p align='left'>x</p><b>y</b>", "x<b>y</b>"},
      {u"&#x41;&#65;&AMP;&nbsp;'", "AA&amp; &apos;"},
  };
  StartBlank();
  for (const auto& [markup, expected] : kCases) {
    Console().PrintHtml(markup);
    // Nothing is cleared between cases, so index 0 has to give the lines of the latest print, all
    // of them when a <br> split it. With false, the alignment and <nobr> wrappers are left out.
    EXPECT_EQ(ToUtf8(HtmlManager::DisplayLine2Html(Console().GetDisplayLines(0), false)), expected);
  }
}

TEST_F(MarkupTest, AlignmentPositionsAndWrappingApply) {
  StartBlank();
  Console().PrintHtml(u"<nobr><p align='Right'><button value='+12'>go</button>");
  EXPECT_EQ(ToUtf8(HtmlManager::DisplayLine2Html({Line(0)}, true)),
            "<p align='right'><nobr><button value='+12'>go</button></nobr></p>");
  // Right alignment ends the text at 760; the two letters of "go" take 9 each, hence the 18.
  EXPECT_EQ(Line(0)->Buttons()[0].PointX, 760 - 18);
  // The sign is dropped in the number, though the markup above keeps '+12' as written.
  EXPECT_EQ(Line(0)->Buttons()[0].Input, 12);

  Console().PrintHtml(u"<nobr><nonbutton pos='200'>[1]</nonbutton>b<br><nonbutton pos='200'>c</nonbutton>");
  EXPECT_THAT(Units(1), ElementsAre("[1]", "b"));
  // A pos of 200 comes to 36, and "[1]" is three characters of 9, so "b" follows at 63.
  EXPECT_EQ(Line(1)->Buttons()[1].PointX, 36 + 27);
  // The pos given after the <br> does not move its part, which starts at the left edge.
  EXPECT_EQ(Line(2)->Buttons()[0].PointX, 0);

  Console().PrintHtml(u"<nobr>" + Text(kColumns + 1, u'x'));
  Console().PrintHtml(Text(kColumns + 1, u'x'));
  // The four prints give 1, 2, 1 and 2 display lines: <nobr> keeps the overlong text on one, and
  // without it the text wraps. LineCount counts each print once.
  EXPECT_EQ(Console().GetDisplayLinesCount(), 6);
  EXPECT_EQ(Console().LineCount(), 4);
}

TEST_F(MarkupTest, FaultyMarkupPrintsNothingAndSaysWhy) {
  // Tag and attribute names appear in the messages in the case they were typed. Unlike a width of
  // 0, an empty face counts as given, so a second one is a duplicate. The range cases sit one past
  // the limit: 1000000 follows FFFFFF, and 65536 follows the last single UTF-16 unit.
  const std::pair<TextView, BytesView> kCases[] = {
      {u"<p align='left'>x</p>y", "</p>の後にテキストがあります"},
      {u"<nobr></nobr>y", "</nobr>の後にテキストがあります"},
      {u"a<br><b>x", "閉じられていないタグがあります"},
      {u"<button pos='1'>x</button>", "<nobr>が設定されていない行ではpos属性は使用できません"},
      {u"<nobr><p align='right'><button pos='1'>x</button>", "alignがleftでない行ではpos属性は使用できません"},
      {u"a<!-- note", "コメンdト終了タグ\"-->\"がみつかりません"},
      {u"<b", "タグ終端'>'が見つかりません"},
      {u"</b", "タグ終端'>'が見つかりません"},
      {u"<nonbutton></button>", "</button>の前に<button>がありません"},
      {u"</I>", "</I>の前に<I>がありません"},
      {u"</br>", "終了タグ</br>は解釈できません"},
      {u"a<div>", "html文字列\"a<div>\"のタグ解析中にエラーが発生しました"},
      {u"<font color=1>", "html文字列\"<font color=1>\"のタグ解析中にエラーが発生しました"},
      {u"<Font>", "<Font>タグに属性が設定されていません"},
      {u"<br a='1'>", "<br>タグにに属性が設定されています"},
      {u"<nobr a='1'>", "<nobr>タグに属性が設定されています"},
      {u"<img src='X' width='50' Width='60'>", "<img>タグにWidth属性が2度以上指定されています"},
      {u"<font face='' face='a'>", "<font>タグにface属性が2度以上指定されています"},
      {u"<font size='1'>", "<font>タグの属性名sizeは解釈できません"},
      {u"<nonbutton value='1'>", "<nonbutton>タグにvalue属性が設定されています"},
      {u"<button POS='1x'>", "<button>タグのpos属性の属性値が数値として解釈できません"},
      {u"<shape Param='1,'>", "<shape>タグのParam属性の属性値が数値として解釈できません"},
      {u"<img srcb='X'>", "<img>タグにsrc属性が設定されていません"},
      {u"<shape color='Red'>", "<shape>タグにparam属性が設定されていません"},
      {u"<shape param='1'>", "<shape>タグにtype属性が設定されていません"},
      {u"<button><nonbutton>", "<button>又は<nonbutton>が入れ子にされています"},
      {u"abc<p align='left'>", "<p>が行頭以外で使われています"},
      {u"<nobr></nobr><nobr>", "<nobr>が2度以上使われています"},
      {u"<p side='left'>", "<p>タグの属性名sideは解釈できません"},
      {u"<p align='&lt;'>", "属性値&lt;は解釈できません"},
      {u"<s><s>", "<s>が二重に使われています"},
      {u"<font color=''>", "色を表す単語又は#RRGGBB値が必要です"},
      {u"<font color='#1000000'>", "1000000は適切な色指定の範囲外です"},
      {u"<font color='#GG'>", "GGは数値として解釈できません"},
      {u"<font color='TRANSPARENT'>", "無色透明(Transparent)は色として指定できません"},
      {u"<font color='red'>", "指定された色名\"red\"は無効な色名です"},
      {u"<font color='FF0000'>",
       "指定された色名\"FF0000\"は無効な色名です(16進数で色を指定する場合には数値の前に#が必要です)"},
      {u"&amp", "'&'に対応する';'がみつかりません"},
      {u"&;", "'&'と';'が連続しています"},
      {u"&#65536;", "\"&#65536;\"はUnicodeの範囲外です(サロゲートペアは使えません)"},
      {u"&Foo;", "\"&Foo;\"は適切な文字参照ではありません"},
  };
  StartBlank();
  for (const auto& [markup, message] : kCases) {
    try {
      Console().PrintHtml(markup);
      // Without this, markup that was wrongly accepted would pass unnoticed.
      ADD_FAILURE() << ToUtf8(markup);
    } catch (const CodeVE& error) {
      EXPECT_EQ(ToUtf8(error.Message()), message);
    }
  }
  // Holds even for cases such as "a<br><b>x", where valid text comes before the fault.
  EXPECT_EQ(Console().GetDisplayLinesCount(), 0);
}

TEST(MarkupTextTest, TagsAreSplitOffOrStripped) {
  EXPECT_EQ(HtmlManager::HtmlTagSplit(u"a<b>c</b>"), (std::vector<Text>{u"a", u"<b>", u"c", u"</b>"}));
  EXPECT_EQ(HtmlManager::HtmlTagSplit(u""), std::vector<Text>());
  // An unclosed tag gives no list at all, unlike empty text, which gives an empty one.
  EXPECT_EQ(HtmlManager::HtmlTagSplit(u"a<b"), std::nullopt);
  // A tag runs to the last '>' before the next '<', so "<b>x>" goes as a whole and takes the x
  // with it. A '>' with no '<' before it stays, as does a '<' directly followed by another.
  EXPECT_EQ(HtmlManager::Html2PlainText(u">a<b>x>y&amp;<<i>z"), u">ay&<z");
}

TEST(MarkupTextTest, EscapesTellTheirLengthBeforeTheyAreBuilt) {
  const TextView text = u"<a href='x'>&\"😀\"</a>";
  const Text escaped = HtmlManager::Escape(text);
  EXPECT_EQ(escaped, u"&lt;a href=&apos;x&apos;&gt;&amp;&quot;😀&quot;&lt;/a&gt;");
  EXPECT_EQ(HtmlManager::Unescape(escaped), text);
  // Lengths are in UTF-16 units: the emoji counts as two and is not escaped, so 21 units grow to
  // 57.
  EXPECT_EQ(HtmlManager::EscapedLength(text), escaped.size());
}

}  // namespace
}  // namespace vokuna
