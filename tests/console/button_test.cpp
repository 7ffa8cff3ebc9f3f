/*
 * Checks how printed text becomes clickable units, and when those units still react. The first two
 * tests print straight to a blank console and read the finished line back, as text through Units
 * or as parts through Buttons. The last one runs a script and compares button generations after
 * each input.
 */
#include <algorithm>
#include <array>

#include "console/console_test.h"

namespace vokuna {
namespace {

using ButtonTest = ConsoleTest;
using testing::ElementsAre;

TEST_F(ButtonTest, BracketedNumbersMakeButtonsOfTheirLabels) {
  // In [1e2] the e is an exponent, giving 100, but in [0x1e3] it is a hexadecimal digit, giving
  // 256 + 14 * 16 + 3 = 483. A stray closing bracket leaves the whole line plain, while an
  // unfinished "[2" at the end just joins the label before it.
  const std::pair<TextView, std::vector<Bytes>> kCases[] = {
      {u"go [3] on", {"go [3] on=3"}},
      {u" [1] a  [2] b", {" ", "[1] a  =1", "[2] b=2"}},
      {u"a [1] b [2] ", {"a [1]=1", " b [2]=2", " "}},
      {u"pick [1] a b  or [2] c [3] d", {"pick [1] a b=1", "  or [2] c =2", "[3] d=3"}},
      {u"[1]  [2]", {"[1]  =1", "[2]=2"}},
      {u"[0x10][1e2][ -7 ][0x1e3][0b11]", {"[0x10]=16", "[1e2]=100", "[ -7 ]=-7", "[0x1e3]=483", "[0b11]=3"}},
      {u"[0x1F] [1 2] [0x-1] [0b2] []", {"[0x1F] [1 2] [0x-1] [0b2] []"}},
      {u"[99999999999999999999]", {"[99999999999999999999]"}},
      {u"[1] a]", {"[1] a]"}},
      {u"[[1] [2]", {"[[1] [2]"}},
      {u"[1] a [2", {"[1] a [2=1"}},
  };
  StartBlank();
  for (const auto& [text, units] : kCases) {
    Console().ClearDisplay();
    Console().PrintSingleLine(text);
    EXPECT_EQ(Units(0), units);
  }
}

TEST_F(ButtonTest, PartsAreDealtOutToTheirUnitsAndNoneIsLost) {
  StartBlank();
  Console().UseUserStyle = true;
  Console().Print(u"[1] a");
  Console().SetStringStyle(FontStyle::Bold);
  Console().Print(u"b [2] c");
  Console().PrintShape(u"rect", std::array{100});
  Console().PrintPlain(u"[3]");
  Console().PrintButton(u"[4]", u"four");
  Console().NewLine();

  EXPECT_THAT(Units(0), ElementsAre("[1] ab =1", "[2] c=2", "[3]", "[4]=four"));
  const UnitList& units = Line(0)->Buttons();
  EXPECT_EQ(units[0].StrArray[1]->AsStyledString()->Font->Style(), FontStyle::Bold);
  // The first unit, "[1] ab ", is seven characters of 9 pixels. The second has five characters and
  // the 18 pixels of the shape, which adds width but no text.
  EXPECT_EQ(units[1].PointX, 7 * 9);
  EXPECT_EQ(units[1].Width, 5 * 9 + 18);
}

TEST_F(ButtonTest, OnlyTheButtonsOfTheCurrentQuestionReact) {
  Start(R"(@SYSTEM_TITLE
PRINTL [1] first
DO
  INPUT
LOOP RESULT == 0
INPUTS
PRINTL [2] second
INPUT
THROW stop
)");
  const auto reacts = [this](BytesView text) {
    const std::vector<Bytes> lines = Lines();
    const auto line =
        std::find_if(lines.begin(), lines.end(), [&](const Bytes& each) { return each.find(text) != Bytes::npos; });
    return Line(static_cast<int>(line - lines.begin()))->Buttons()[0].Generation >= Console().LastButtonGeneration();
  };
  EXPECT_TRUE(reacts("[1] first"));
  // 0 repeats the loop and its INPUT, so the old button stays live. 1 leaves the loop for INPUTS,
  // which retires it.
  game.Input(u"0");
  EXPECT_TRUE(reacts("[1] first"));
  game.Input(u"1");
  EXPECT_FALSE(reacts("[1] first"));
  game.Input(u"x");
  EXPECT_TRUE(reacts("[2] second"));
  game.Input(u"2");
  EXPECT_FALSE(reacts("[2] second"));
  EXPECT_TRUE(reacts("THROWが発生しました"));
}

}  // namespace
}  // namespace vokuna
