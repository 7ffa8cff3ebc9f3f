#include <gmock/gmock.h>

#include <QPainter>
#include <QSignalSpy>
#include <chrono>
#include <thread>

#include "app/config.h"
#include "console/vokuna_console.h"
#include "frontend/headless/qt_values.h"
#include "frontend/test_images.h"
#include "frontend/view/line_diff.h"
#include "frontend/view/monospaced.h"
#include "frontend/view/vokuna_content.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/thread.h"
#include "support/game_test.h"
#include "support/memory_room.h"

namespace vokuna {
namespace {

using testing::ElementsAre;

constexpr double kFrame = 1.0 / 24;

// The view of a real console, in 400 by 200 units: ten lines of 20.
class ViewTest : public GameTest {
 protected:
  // The room below the newest line. The default font's underline ends where a line of 20 does, and one pixel more
  // is left for rounding.
  static constexpr int kFoot = 1;

  void SetUp() override { Restart("LineHeight:20\nMaxLog:500\n"); }

  void Restart(BytesView config, BytesView resources = "") {
    folder.Write("vokuna.config", config);
    folder.Write("resources/A.PNG", ImageFile(8, 8));
    folder.Write("resources/list.csv", Bytes("A,A.PNG\n") + Bytes(resources));
    Start();
    Console().ClearDisplay();
    textures.GetTextureInfo(folder.Path("resources/A.PNG"));
    view.SetNoReady();
    view.SetDisplaySize({400, 200});
  }

  VokunaConsole& Console() { return game.Console(); }
  bool Carry() { return CarryLines(Console().SnapshotDisplayLines(), view); }

  void PrintLines(int count) {
    while (count-- > 0) Console().PrintSingleLine(u"line");
  }

  void Rest() {
    view.SetDirty();
    do view.Update(kFrame);
    while (view.IsMoving());
  }

  void Show(int lines) {
    PrintLines(lines);
    Carry();
    Rest();
  }

  void ExpectViewEndsLikeConsole() {
    const DisplayLines lines = Console().SnapshotDisplayLines();
    EXPECT_EQ(view.GetMaxLineNo(), lines.back()->LineNo + 1);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [&](auto& l) { return view.GetLine(l->LineNo) == l.get(); }));
  }

  UnitDesc Unit(TextView markup) {
    Console().PrintHtml(markup);
    const TextDefaults defaults{18, Color::FromRgb(0xC0C0C0), u"ＭＳ ゴシック"};
    return LineDesc(Console().SnapshotDisplayLines().back(), 0, 20, defaults).units.at(0);
  }

  // The left edge of each glyph, and then the width of the whole.
  std::vector<double> Edges(TextView markup) {
    Typeface font("IPAGothic");
    const TextLayout layout = LayOutText(Unit(markup), font, 18);
    std::vector<double> edges;
    for (const PlacedGlyph& placed : layout.glyphs) edges.push_back(std::round(placed.baseline.x()));
    edges.push_back(layout.size.width());
    return edges;
  }

  PlayerInput TapAt(QPointF point) {
    view.PointerDown(point);
    view.Tap();
    return last_input;
  }

  // Shows the view at this scale, as the app does.
  void Zoom(double scale) {
    view.SetDisplaySize(QSizeF(400, 200) / scale, 1 / scale);
    Rest();
  }

  std::shared_ptr<TextureInfo> Texture(BytesView name) { return textures.GetTextureInfo(folder.Path(name)); }

  // Ten pictures of 2048 x 1024, 8 MiB each when decoded, more than the cache keeps whole: shown on one line, each 18
  // units wide and 9 high, red in its left half and blue in its right.
  static Bytes TenPicturesPath(int i) { return "resources/P" + std::to_string(i) + ".png"; }

  void ShowTenPictures() {
    Bytes table;
    Text markup;
    for (int i = 0; i < 10; ++i) {
      folder.Write(TenPicturesPath(i), ImageFile(2048, 1024));
      table += "P" + std::to_string(i) + ",P" + std::to_string(i) + ".png\n";
      markup += Concat(u"<img src='P", i, u"' height='50'>");
    }
    Restart("LineHeight:20\nMaxLog:500\n", table);
    for (int i = 0; i < 10; ++i) Texture(TenPicturesPath(i));
    Console().PrintHtml(markup);
    Show(0);
  }

  // What tells the pixels that the ten pictures have now from any that they are decoded into later.
  std::vector<qint64> TenPicturesKeys() {
    std::vector<qint64> keys(10);
    for (int i = 0; i < 10; ++i) keys[i] = Texture(TenPicturesPath(i))->Pixels().cacheKey();
    return keys;
  }

  QRgb PixelAt(QPoint point, double scale = 1) {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    view.Paint(painter);
    return picture.pixel(point);
  }

  TaskHost tasks;
  SpriteManager textures{tasks};
  PlayerInput last_input;
  VokunaContent view{textures, [this](PlayerInput input) { last_input = std::move(input); }};
};

TEST_F(ViewTest, UnitsCarryTagsOnlyWhereOneLookIsNotEnough) {
  const UnitDesc red = Unit(u"<font color='#FF0000'>a</font><font color='#00FF00'> </font>");
  EXPECT_EQ(red.content, u"a ");
  EXPECT_EQ(red.color, Qt::red);
  EXPECT_FALSE(red.richedit);
  EXPECT_EQ(Unit(u"<font color='#FF0000'>a</font><font color='#000000'>b</font>").content,
            u"<color=#ff0000ff>a</color><color=#000000ff>b</color>");
  EXPECT_EQ(Unit(u"<b><i>a</i></b>").content, u"<i><b>a</b></i>");
  EXPECT_TRUE(Unit(u"<button value='1'>  </button>").empty);
  EXPECT_FALSE(Unit(u"a<font face='MS PGothic'>b</font>").monospaced);
  EXPECT_EQ(Unit(u"<img src='none'>").content, u"<img src='none'>");
}

TEST_F(ViewTest, TextLinesUpInCells) {
  EXPECT_THAT(Edges(u"aあ  b"), ElementsAre(0, 9, 45, 54));
  EXPECT_THAT(Edges(u"a<i>b</i>c"), ElementsAre(0, 9, 18, 27));
  EXPECT_THAT(Edges(u"<i>&lt;x&gt;</i>"), ElementsAre(0, 9, 18, 27));
  EXPECT_THAT(Edges(u"&lt;b&gt;"), ElementsAre(0, 9, 18, 27));
  EXPECT_THAT(Edges(u"×÷汉"), ElementsAre(0, 9, 18, 36));
  EXPECT_THAT(Edges(u"<img src='A' width='200'>a"), ElementsAre(36, 45));
  EXPECT_EQ(Monospaced(20).Advance(U'あ', 27), 27);
}

TEST_F(ViewTest, ProportionalTextKeepsToTheRoomThatTheConsoleGaveIt) {
  Typeface font("IPAPGothic");
  const auto width = [&](TextView text) {
    return LayOutText(Unit(Concat(u"<font face='MS PGothic'>", text, u"</font>")), font, 18).size.width();
  };
  EXPECT_NEAR(width(u"HOW MANY"), 8 * 9, 2);
  EXPECT_LT(width(u"illicit"), 6 * 9);
}

TEST(RichText, RecognisesOnlyItsOwnTags) {
  EXPECT_EQ(GetNextValidIndex(u"<B><size=9></color>x", 0), 19U);
  for (const TextView text : {u"<img src='a'>", u"<>", u"<b", u"<b\n>", u"<<b>"}) {
    EXPECT_EQ(GetNextValidIndex(text, 0), 0U);
  }
  const auto read = ReadRichText(u"<color=#10203040><size=2000000000>a</size></size></color>b", true, {18, Qt::white});
  EXPECT_EQ(read.at(0).style.color, QColor(0x10, 0x20, 0x30, 0x40));
  EXPECT_EQ(read.at(0).style.size, kMaxGlyphSize);
  EXPECT_EQ(read.at(1).style.size, 18);
}

TEST(Fonts, BothNamesOfAFontGiveOneFontAndOthersTheDefault) {
  FontUtils fonts;
  EXPECT_EQ(fonts.GetFont(u"Other"), nullptr);
  fonts.SetDefaultFont(u"Other");
  EXPECT_EQ(fonts.default_fontname, u"ＭＳ ゴシック");
  EXPECT_EQ(fonts.GetFont(u"Other"), fonts.GetFont(u"MS Gothic"));
  EXPECT_EQ(fonts.GetFont(u"MS PGothic"), fonts.GetFont(u"ＭＳ Ｐゴシック"));
  EXPECT_EQ(fonts.GetFont(u"MS PGothic")->GetGlyph(U'あ', {18, {}}).font.familyName(), "IPAPGothic");
}

TEST_F(ViewTest, NewLinesGlideInAndARewrittenOneRollsAtOnce) {
  Show(30);
  PrintLines(3);
  EXPECT_FALSE(Carry());
  EXPECT_TRUE(view.IsMoving());
  Rest();
  EXPECT_EQ(view.Origin().y(), 33 * 20 + kFoot - 200);

  view.ScrollBy({0, 300});
  Console().deleteLine(1);
  PrintLines(1);
  EXPECT_TRUE(Carry());
  view.Update(0);
  EXPECT_EQ(view.Origin().y(), 33 * 20 + kFoot - 200);
  ExpectViewEndsLikeConsole();
}

TEST_F(ViewTest, AGlideEndsAtTheBottomHoweverSlowTheFrames) {
  Show(30);
  PrintLines(1);
  Carry();
  view.Update(1);
  EXPECT_EQ(view.Origin().y(), 31 * 20 + kFoot - 200);
}

// Without an answer, new lines only glide; after one, the view ends on the newest line within a second's frames,
// however far back it was read and whenever the answer's lines come.
TEST_F(ViewTest, AnAnswerEndsOnTheNewestLineWhereOtherLinesOnlyGlide) {
  const auto bottom = [&] { return view.GetMaxLineNo() * 20.0 + kFoot - 200; };
  Show(300);
  view.ScrollBy({0, 600});
  Show(3);
  EXPECT_LT(view.Origin().y(), bottom() - 200);

  struct Case {
    double back;
    int before;  // Printed before the glide begins,
    int during;  // and after its third frame.
  };
  for (const Case& c : {Case{600, 0, 0}, Case{600, 3, 0}, Case{1e6, 0, 3}, Case{1e6, 400, 100}}) {
    view.ScrollBy({0, c.back});
    Rest();
    view.FollowAnswer();
    PrintLines(c.before);
    Carry();
    int frames = 0;
    for (; frames == 0 || view.IsMoving(); ++frames) {
      if (frames == 3) {
        PrintLines(c.during);
        Carry();
      }
      view.Update(kFrame);
    }
    EXPECT_EQ(view.Origin().y(), bottom()) << c.back << ' ' << c.before;
    EXPECT_LE(frames, 24) << c.back << ' ' << c.before;
  }

  view.ScrollBy({0, 600});
  view.FollowAnswer();
  view.Update(kFrame);
  view.ScrollBy({0, 100});
  Show(3);
  EXPECT_LT(view.Origin().y(), bottom() - 100);
}

TEST_F(ViewTest, TheRingKeepsInStepWithTheConsole) {
  Show(400);
  Show(102);
  EXPECT_EQ(view.GetMinLineNo(), 2);
  EXPECT_EQ(view.GetLine(1), nullptr);
  view.ScrollBy({0, 1e6});
  Rest();
  EXPECT_EQ(view.Origin().y(), 2 * 20);
  EXPECT_LE(view.TextViews().Visible().size(), 12U);

  Show(700);
  ExpectViewEndsLikeConsole();
  PrintLines(1);
  EXPECT_FALSE(Carry());

  Console().ClearDisplay();
  Show(3);
  EXPECT_EQ(view.GetLineCount(), 3);
  ExpectViewEndsLikeConsole();
}

TEST_F(ViewTest, ShortContentSitsAtTheBottomAndAFlickSlowsDown) {
  Show(2);
  view.ScrollBy({0, 50});
  Rest();
  EXPECT_EQ(view.Origin().y(), 2 * 20 + kFoot - 200);

  Show(98);
  view.BeginDrag({0, 0});
  view.Drag({-900, 100});
  view.Update(kFrame);
  EXPECT_EQ(view.Origin(), QPointF(760 - 400, 1700 + kFoot));
  view.EndDrag({-900, 150});
  Rest();
  EXPECT_NEAR(view.Origin().y(), 1650 + kFoot - 37.5 - 25 - 12.5, 1e-6);
}

// A line that the console did not break widens what can be scrolled across for as long as the view holds it, or one as
// wide, whether it leaves by scrolling out of the log or by being removed.
TEST_F(ViewTest, ALineWiderThanTheConsoleWidensTheScrollWhileItIsHeld) {
  const double console_width = Config::WindowX;
  const double long_line = 300 * Config::FontSize / 2.0;
  ASSERT_GT(long_line, console_width);
  const auto scrolled_to_end = [&] {
    view.ScrollBy({-100'000, 0});
    Rest();
    return view.Origin().x() + 400;
  };

  Console().PrintSingleLine(Text(300, u'w'));
  Show(2);
  EXPECT_EQ(view.ContentWidth(), long_line);
  EXPECT_EQ(scrolled_to_end(), long_line);
  Show(497);
  ASSERT_EQ(view.GetLineCount(), 500);
  EXPECT_EQ(view.ContentWidth(), long_line);
  Show(1);
  EXPECT_EQ(view.ContentWidth(), console_width);
  EXPECT_EQ(scrolled_to_end(), console_width);

  Console().PrintSingleLine(Text(300, u'w'));
  Console().PrintSingleLine(Text(300, u'w'));
  Show(0);
  view.RemoveLine(1);
  EXPECT_EQ(view.ContentWidth(), long_line);
  view.RemoveLine(1);
  EXPECT_EQ(view.ContentWidth(), console_width);
}

TEST_F(ViewTest, TapsGoByGenerationAndADoubleTapSkips) {
  Console().PrintSingleLine(u"[1] old");
  Console().Generations.forceUpdateGeneration();
  Console().PrintSingleLine(u"[2] a [3] b");
  Show(0);
  view.SetLastButtonGeneration(Console().LastButtonGeneration());
  EXPECT_EQ(TapAt({60, 190}), (PlayerInput{u"3", true}));
  EXPECT_EQ(TapAt({5, 170}), PlayerInput{});
  ASSERT_EQ(view.CurrentButtons().size(), 1U);
  EXPECT_EQ(view.CurrentButtons()[0].size(), 2U);

  EXPECT_FALSE(TapAt({300, 10}).skip);
  AdvanceMonotonicClock(250);
  EXPECT_FALSE(TapAt({300, 10}).skip);
  EXPECT_TRUE(TapAt({300, 10}).skip);
}

TEST_F(ViewTest, ATallPictureShowsMirroredWhileItsLineIsOutOfSight) {
  Console().PrintHtml(u"<button value='9'><img src='A' width='-1000' height='2000'></button>");
  Show(14);
  EXPECT_EQ(PixelAt({60, 50}), qRgb(0, 0, 255));
  EXPECT_EQ(PixelAt({170, 50}), qRgb(255, 0, 0));
  EXPECT_EQ(TapAt({170, 50}), (PlayerInput{u"9", true}));
  Show(20);
  EXPECT_TRUE(view.ImageViews().Visible().empty());
}

// The view is sized as the app sizes it. The newest line's bar must show as it does once another line follows.
TEST_F(ViewTest, AnUnderlineShowsAtEveryScaleAlsoUnderTheNewestLine) {
  Console().PrintHtml(u"<u>a                </u>");
  for (const bool newest : {true, false}) {
    Show(newest ? 0 : 1);
    for (const double scale : {0.46, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}) {
      view.SetDisplaySize(QSizeF(400, 200) / scale, 1 / scale);
      Rest();
      int lit = 0;
      for (int y = 0; y < 200; ++y) lit += PixelAt({60, y}, scale) != qRgb(0, 0, 0);
      EXPECT_EQ(lit, 1) << scale << (newest ? " newest" : " followed");
    }
  }
}

// The text is magenta on black, in cells of 9 units: the barred part runs from 198 to 270 in the first two lines, and
// the button from 0 to 54 in the last. The columns that are checked where no bar may be are blanks.
TEST_F(ViewTest, ABarRunsUnderTheTextThatAskedForItInItsColour) {
  struct Case {
    TextView markup;
    int height;  // Of the bar, under the top of its line.
    std::vector<int> barred;
    std::vector<int> clear;
  };
  const int font = Config::FontSize;
  const Case cases[] = {
      {u"only one word here is <u>THIS ONE</u> and no other word of this line is",
       font + 1,
       {198, 238, 269},
       {40, 197, 270, 274, 346}},
      {u"only one word here is <s>THIS ONE</s> and no other word of this line is",
       font / 2,
       {198, 238, 269},
       {40, 197, 270, 274, 346}},
      {u"<button value='1'><u>[1] go</u></button> after", font + 1, {0, 31, 53}, {54, 58, 111}},
  };
  for (const Case& c : cases) {
    Console().ClearDisplay();
    Console().PrintHtml(Concat(u"<font color='#FF00FF'>", c.markup, u"</font>"));
    Show(0);
    for (const int x : c.barred)
      EXPECT_EQ(PixelAt({x, 180 - kFoot + c.height}), qRgb(255, 0, 255)) << ToUtf8(c.markup) << ' ' << x;
    for (const int x : c.clear)
      EXPECT_EQ(PixelAt({x, 180 - kFoot + c.height}), qRgb(0, 0, 0)) << ToUtf8(c.markup) << ' ' << x;
  }
}

TEST_F(ViewTest, ExtremeSizesAreDrawnWithoutHarm) {
  for (const BytesView config : {"", "FontSize:2000000000\nLineHeight:2000000000\n", "WindowX:-2000000000\n"}) {
    Restart(config);
    for (const TextView size : {u"2147483647", u"-2147483648", u"1"}) {
      Console().PrintHtml(Concat(u"<nobr><img src='A' width='", size, u"' height='", size, u"'>a<img src='A' ypos='",
                                 size, u"'><nonbutton pos='", size,
                                 u"'><u>\xD800&lt;size=9999&gt;<b>b</b></u></nonbutton>"));
      Show(0);
      PixelAt({0, 0});
    }
    ExpectViewEndsLikeConsole();
  }
}

// Three icons, each cut from a sheet of its own that takes 16 MiB, more than the cache keeps whole of all three. Each
// is drawn from its own rectangle, left red and right blue, so that once it has been drawn no frame needs its sheet.
TEST_F(ViewTest, ASpriteIsDrawnFromItsOwnRectangleAndNotFromItsSheet) {
  Bytes table;
  for (const Bytes icon : {"0", "1", "2"}) {
    folder.Write("resources/sheet" + icon + ".png", ImageFile(2048, 2048));
    table += ToUtf8(Concat(u'I', FromUtf8(icon), u",sheet", FromUtf8(icon), u".png,1008,0,32,16\n"));
  }
  Restart("LineHeight:20\nMaxLog:500\n", table);
  for (const Bytes icon : {"0", "1", "2"}) Texture("resources/sheet" + icon + ".png");
  Console().PrintHtml(u"<img src='I0'><img src='I1'><img src='I2'>");
  Show(0);
  const auto drawn_whole = [&] {
    for (int icon = 0; icon < 3; ++icon) {
      EXPECT_EQ(PixelAt({36 * icon + 4, 185}), qRgb(255, 0, 0)) << icon;
      EXPECT_EQ(PixelAt({36 * icon + 32, 185}), qRgb(0, 0, 255)) << icon;
    }
  };
  drawn_whole();
  for (const Bytes icon : {"0", "1", "2"}) Texture("resources/sheet" + icon + ".png")->Compress();
  drawn_whole();
  for (const Bytes icon : {"0", "1", "2"})
    EXPECT_EQ(Texture("resources/sheet" + icon + ".png")->Compress(), 0U) << icon;
}

// Ten pictures that the cache does not keep whole, zoomed: each frame averages each picture down afresh,
// and decodes none of them again. Once the window has drawn nothing for two seconds, only a few stay whole.
TEST_F(ViewTest, AZoomDecodesNoPictureAgainAndThenOnlyAFewStayWhole) {
  ShowTenPictures();
  Zoom(1.2);
  PixelAt({0, 0}, 1.2);
  const std::vector<qint64> before = TenPicturesKeys();
  for (const double scale : {1.4, 1.6, 1.8, 2.0}) {
    Zoom(scale);
    EXPECT_EQ(PixelAt({4, static_cast<int>(200 - 19 * scale)}, scale), qRgb(255, 0, 0)) << scale;
  }
  EXPECT_EQ(TenPicturesKeys(), before);

  textures.Init(12000);
  for (int tick = 0; tick < 48; ++tick) tasks.Step(kFrame);
  int whole = 0;
  for (int i = 0; i < 10; ++i) whole += Texture(TenPicturesPath(i))->Compress() > 0;
  EXPECT_LE(whole, 4);
}

// The same ten pictures, all given back while the view rested. The first frame of a zoom draws each of them from the
// copy that it has, while they are decoded again on other threads; once they are all there, the view asks for a
// frame of its own, and the frames of the zoom decode none of them again.
TEST_F(ViewTest, AZoomFromRestDrawsFromCopiesUntilItsPicturesAreDecodedAgain) {
  ShowTenPictures();
  PixelAt({0, 0});
  for (int i = 0; i < 10; ++i) Texture(TenPicturesPath(i))->Compress();

  // One frame at each step.
  const auto expect_drawn = [&](double scale) {
    Zoom(scale);
    QImage frame(400, 200, QImage::Format_RGB32);
    frame.fill(Qt::black);
    QPainter painter(&frame);
    painter.scale(scale, scale);
    view.Paint(painter);
    const int y = static_cast<int>(200 - 19 * scale);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(frame.pixel(qRound((18 * i + 4) * scale), y), qRgb(255, 0, 0)) << i << " at " << scale;
      EXPECT_EQ(frame.pixel(qRound((18 * i + 14) * scale), y), qRgb(0, 0, 255)) << i << " at " << scale;
    }
  };
  expect_drawn(1.2);
  const auto all_whole = [&] {
    for (int i = 0; i < 10; ++i) {
      if (Texture(TenPicturesPath(i))->GaveBack()) return false;
    }
    return true;
  };
  const QSignalSpy looks(&view, &VokunaContent::LookChanged);
  for (int wait = 0; wait < 6000 && (looks.empty() || !all_whole()); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    view.Update(kFrame);
  }
  EXPECT_FALSE(looks.empty());
  EXPECT_TRUE(all_whole());

  expect_drawn(1.2);
  const std::vector<qint64> kept = TenPicturesKeys();
  expect_drawn(1.4);
  EXPECT_EQ(TenPicturesKeys(), kept);
}

// Six pictures of 64 MiB each in one frame: however much room there is, the frame holds only a few of them whole at a
// time, since each is given back once its copy is made.
TEST_F(ViewTest, AFrameOfManyLargePicturesHoldsFewOfThemWhole) {
  Bytes table;
  Text markup;
  const auto path = [](int i) { return "resources/L" + std::to_string(i) + ".png"; };
  for (int i = 0; i < 6; ++i) {
    folder.Write(path(i), LargeImageFile(4096));
    table += ToUtf8(Concat(u'L', i, u",L", i, u".png\n"));
    markup += Concat(u"<img src='L", i, u"'>");
  }
  Restart("LineHeight:20\nMaxLog:500\n", table);
  for (int i = 0; i < 6; ++i) Texture(path(i))->Compress();
  Console().PrintHtml(markup);
  Show(0);
  EXPECT_EQ(PixelAt({2, 185}), qRgb(255, 255, 255));
  int whole = 0;
  for (int i = 0; i < 6; ++i) whole += Texture(path(i))->Compress() > 0;
  EXPECT_LE(whole, 3);
}

// Twelve views of one picture of 64 MiB, each averaged down to a size of its own of about 50 MiB: each copy is claimed
// before it is made and is kept as pictures are, so that those that do not fit are left out, and all that is kept is
// given back for the game.
TEST_F(ViewTest, TheCopiesThatPicturesAreDrawnFromAreHeldToTheBudgetAndGivenBackForTheGame) {
  folder.Write("resources/L.PNG", LargeImageFile(4096));
  Restart("LineHeight:20\nMaxLog:500\n", "L,L.PNG\n");
  Texture("resources/L.PNG");
  for (int i = 0; i < 12; ++i) {
    const Int side = 20000 - 10 * i;  // In hundredths of the font size of 18: about 3600 pixels.
    Console().PrintHtml(Concat(u"<img src='L' width='", side, u"' height='", side, u"'>"));
  }
  Show(0);

  const MemoryRoom room(200 << 20);
  ResetPeakResidentBytes();
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(PixelAt({200, 199}), qRgb(255, 255, 255)) << frame;
  if (!kSanitized) {
    EXPECT_LT(PeakResidentBytes(), room.Limit());
  }
  RunOnLargeStack([] { EXPECT_NO_THROW(ClaimMemory(150 << 20)); });
}

}  // namespace
}  // namespace vokuna
