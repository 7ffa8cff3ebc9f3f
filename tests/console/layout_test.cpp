/*
 * Checks where printed text, buttons, pictures and shapes end up, in pixels and in display lines.
 * Each test prints on the blank console that SetUp prepares and then reads positions, widths or
 * text from the finished lines; the bar and image size tests compute theirs without printing. Most
 * expected numbers follow from the 9-pixel half-width character, the 18-pixel font height and the
 * 757-pixel drawable width.
 */
#include <array>

#include "app/config.h"
#include "app/text_width.h"
#include "console/console_test.h"
#include "console/content/app_contents.h"
#include "console/image_part.h"
#include "console/shape_part.h"
#include "platform/arithmetic.h"
#include "platform/exception.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

using testing::ElementsAre;

class LayoutTest : public ConsoleTest {
 protected:
  // The game has to start first, since starting one drops the existing sprites. The height of 0 in
  // "flat" is there for the division by height when a width is derived.
  void SetUp() override {
    StartBlank();
    const auto graphics = AppContents::GetGraphics(0);
    graphics->GCreate(64, 64);
    AppContents::CreateSpriteG(u"wide", graphics, {0, 0, 64, 32});
    AppContents::CreateSpriteG(u"flat", graphics, {0, 0, 64, 0});
  }
};

TEST_F(LayoutTest, LongTextWrapsIntoOneLogicalLine) {
  // 83 columns leave one free, too few for あ, which moves down and leaves room for 82 of the b's.
  // The last line is 2 + 8 + 1 = 11 columns wide, the tab counting as eight.
  Console().Print(Text(kColumns - 1, u'a') + u"あ" + Text(kColumns, u'b') + u"\tc\n");
  EXPECT_THAT(Lines(), ElementsAre(Bytes(83, 'a'), "あ" + Bytes(82, 'b'), "bb\tc"));
  EXPECT_EQ(Line(2)->Buttons()[0].PointX, 0);
  EXPECT_EQ(Line(2)->Buttons()[0].Width, 11 * 9);
  EXPECT_EQ(Console().LineCount(), 1);
  EXPECT_EQ(Console().GetDisplayLines(0).size(), 3U);

  // Deleting counts logical lines, so one removes all three display lines.
  Console().deleteLine(1);
  EXPECT_EQ(Console().GetDisplayLinesCount(), 0);
  EXPECT_EQ(Console().LineCount(), 0);
}

TEST_F(LayoutTest, AButtonMovesWholeOnlyWithButtonWrap) {
  for (const bool button_wrap : {true, false}) {
    const ScopedValue setting(Config::ButtonWrap, button_wrap);
    // Two columns stay free. The label moves down whole with the setting, and without it splits
    // into "la" and "bel", both of which still enter 5.
    Console().PrintPlain(Text(kColumns - 2, u'-'));
    Console().PrintButton(u"label", 5);
    Console().NewLine();
  }
  EXPECT_THAT(Units(1), ElementsAre("label=5"));
  EXPECT_THAT(Units(2), ElementsAre(testing::_, "la=5"));
  EXPECT_THAT(Units(3), ElementsAre("bel=5"));
}

TEST_F(LayoutTest, AHugeUnitWrapsWithoutLosingText) {
  constexpr size_t kLineCount = 20'000;
  Console().PrintPlain(Text(kColumns * kLineCount, u'x') + u"end");
  Console().NewLine();
  EXPECT_EQ(Console().GetDisplayLinesCount(), Config::MaxLog);
  // Numbering starts at 0 and includes dropped lines, so "end", after 20,000 full lines, is number
  // 20,000.
  EXPECT_EQ(Line(Config::MaxLog - 1)->LineNo, static_cast<int>(kLineCount));
  EXPECT_EQ(Lines().back(), "end");
}

TEST_F(LayoutTest, APictureWithALabelAtTheRightEdgeMovesToTheNextLine) {
  for (const TextView name : {u"wide", u"missing"}) {
    Console().PrintPlain(Text(kColumns - 2, u'-'));
    Console().PrintImg(name);
    Console().Print(u"a\n");
  }
  const Bytes rule(kColumns - 2, '-');
  EXPECT_THAT(Lines(), ElementsAre(rule, "a", rule, "<img src='missing'>a"));
  // The 64 by 32 sprite is scaled to the font height of 18, which makes it 36 wide. With its
  // 9-pixel label it needs 45 pixels, but only 757 - 82 * 9 = 19 are free.
  EXPECT_EQ(Line(1)->Buttons()[0].Width, 36 + 9);
}

TEST_F(LayoutTest, WhatCannotBeDividedStaysWholeOnAnEmptyLine) {
  // At 360 million pixels this fits no line. It has to stay on the empty one, as moving it down
  // would never help.
  Console().PrintShape(u"space", std::array{2'000'000'000});
  Console().PrintPlain(u"next");
  Console().NewLine();
  EXPECT_THAT(Lines(), ElementsAre("", "next"));
}

TEST_F(LayoutTest, LinesAlignToTheWindowButErrorsStayLeft) {
  Console().Alignment = DisplayLineAlignment::CENTER;
  Console().PrintSystemLine(u"abc");
  Console().Alignment = DisplayLineAlignment::RIGHT;
  Console().PrintSingleLine(u"abc");
  Console().PrintError(u"[1]");
  Console().PrintHtml(u"abc");
  // Alignment uses the full window width of 760, not the drawable 757. The text is 27 wide, and
  // half of that is cut to 13.
  EXPECT_EQ(Line(0)->Buttons()[0].StrArray[0]->PointX, 380 - 13);
  EXPECT_EQ(Line(1)->Buttons()[0].PointX, 760 - 27);
  EXPECT_EQ(Line(2)->Buttons()[0].PointX, 0);
  EXPECT_THAT(Units(2), ElementsAre("[1]"));
  EXPECT_EQ(Line(3)->Buttons()[0].PointX, 0);
}

TEST_F(LayoutTest, OrdinaryTextIsCutAtTheBufferLimit) {
  Console().UseUserStyle = true;
  Console().Print(Text(2500, u'a'));
  Console().Print(u"dropped");
  // A change of style lets one more text through after the cut; the next in the same style is
  // dropped again.
  Console().SetStringStyle(FontStyle::Bold);
  Console().Print(u"kept");
  Console().Print(u"dropped");
  Text text;
  // Popping hands the pending lines over without displaying them, so the buffer is empty
  // afterwards and the display count stays 0.
  for (const DisplayLinePtr& line : Console().PopDisplayingLines()) text += line->ToString();
  EXPECT_EQ(
      ToUtf8(text),
      Bytes(2000, 'a') + "※※※バッファーの文字数が2000字(全角1000字)を超えています。これ以降は表示できません※※※kept");
  EXPECT_TRUE(Console().EmptyLine());
  EXPECT_EQ(Console().GetDisplayLinesCount(), 0);
}

TEST_F(LayoutTest, CellsArePaddedToTheirColumns) {
  const ScopedValue length(Config::PrintCLength, 10);
  Console().PrintC(u"あ", true);
  Console().PrintC(u"[1]", false);
  Console().PrintC(u"a\t", true);
  Console().PrintButtonC(u"0123456789AB", 2, false);
  Config::PrintCLength = -5;
  Console().PrintC(u"x", false);
  Console().NewLine();
  // The right-aligned cells fill 10 columns: 8 spaces and あ, or one space, a and a tab of eight.
  // Text longer than its cell is not cut, and a negative length adds no padding.
  EXPECT_THAT(Units(0), ElementsAre("        あ", "[1]        =1", " a\t", "0123456789AB=2", "x"));
}

TEST_F(LayoutTest, BarsFillTheDrawableWidthAndNoMore) {
  EXPECT_EQ(VokunaConsole::getStBar(u"-"), Text(kColumns, u'-'));
  EXPECT_EQ(VokunaConsole::getStBar(u"abcde").size(), kColumns);
  // The pattern is 27 pixels wide and fits 28 times into 757, which gives 56 characters.
  EXPECT_EQ(VokunaConsole::getStBar(u"aあ").size(), 56U);

  const ScopedValue width(Config::DrawableWidth, 0);
  EXPECT_EQ(VokunaConsole::getStBar(u"-"), u"");
  EXPECT_EQ(VokunaConsole::getStBar(u"ab"), u"");
  Config::DrawableWidth = -1;
  EXPECT_THROW(VokunaConsole::getStBar(u"-"), ArgumentOutOfRangeError);
  EXPECT_EQ(VokunaConsole::getStBar(u"ab"), u"");

  Config::DrawableWidth = kMaxInt32;
  EXPECT_THAT(VokunaConsole::getStBar(u"-"), testing::SizeIs(Utils::kMaxBarLength));
  // A longer pattern is added whole, so the bar may pass the limit by up to the pattern's length.
  EXPECT_LE(VokunaConsole::getStBar(u"ab").size(), Utils::kMaxBarLength + 2U);
}

TEST_F(LayoutTest, ImagesAreSizedInPercentOfTheFont) {
  const auto area = [](TextView name, int height, int width, int ypos) {
    return ConsoleImagePart(name, std::nullopt, height, width, ypos).dest_rect;
  };
  EXPECT_EQ(area(u"wide", 0, 0, 0), (Rectangle{0, 0, 36, 18}));
  // The height is 200% of 18, the width 50% and the offset -50%. An explicit width ignores the
  // sprite's proportions.
  EXPECT_EQ(area(u"wide", 200, 50, -50), (Rectangle{0, -9, 9, 36}));
  // A negative size mirrors the image, and the origin moves by that size so that it covers the
  // same area.
  EXPECT_EQ(area(u"wide", -100, -50, 0), (Rectangle{9, 18, -9, -18}));
  EXPECT_EQ(area(u"flat", 0, 0, 0), (Rectangle{0, 0, 0, 18}));
  // kMaxInt32 * 18 exceeds 32 bits before the division by 100, so the product needs a wider type.
  EXPECT_EQ(area(u"wide", kMaxInt32, 0, 0), (Rectangle{0, 0, 773'094'112, 386'547'056}));
  EXPECT_EQ(ToUtf8(ConsoleImagePart(u"x", u"", 1, 2, 3).ToString()),
            "<img src='x' srcb='' height='1' width='2' ypos='3'>");
}

TEST_F(LayoutTest, ShapesCarryTheirFractionsOfAPixelForward) {
  Console().PrintShape(u"RECT", std::array{50, -50, 100, 1});
  Console().PrintShape(u"space", std::array{25});
  Console().PrintShape(u"space", std::array{-1});
  Console().PrintShape(u"space", std::array{25});
  Console().NewLine();

  const PartList& parts = Line(0)->Buttons()[0].StrArray;
  std::vector<int> widths;
  for (const PartPtr& part : parts) widths.push_back(part->Width);
  // Each 25% space is 4.5 pixels. The two become 5 and 4, which keeps the total at 9, and the
  // negative one in between takes no width.
  EXPECT_THAT(widths, ElementsAre(27, 5, 0, 4));
  const auto& rectangle = dynamic_cast<const ConsoleRectangleShapePart&>(*parts[0]);
  // A height of 1% would be 0.18 pixels, but is drawn as 1. Bottom below still gives the font
  // height, although the rectangle ends above it.
  EXPECT_EQ(rectangle.rect, (Rectangle{9 + 3, -9, 18, 1}));
  EXPECT_EQ(rectangle.Top(), -9);
  EXPECT_EQ(rectangle.Bottom(), 18);
}

}  // namespace
}  // namespace vokuna
