#include <gmock/gmock.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "console/vokuna_console.h"
#include "frontend/app_driver.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/qt_values.h"
#include "frontend/multi_language.h"
#include "frontend/recording_device.h"
#include "frontend/test_images.h"
#include "frontend/view/console_surface.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "platform/memory.h"
#include "support/memory_room.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

using Phase = VokunaThread::Phase;

constexpr BytesView kEchoGame = "@SYSTEM_TITLE\nPRINTL [1] one [2] two\nINPUT\nPRINTFORML got {RESULT}\nRESTART\n";

// A message of the app's interface in a language, as the language's file gives it.
QString MessageOf(const char* language, const QString& key) {
  const std::optional<MultiLanguage::Pairs> pairs = MultiLanguage::Load(language);
  for (const auto& [name, text] : pairs.value()) {
    if (name == key) return text;
  }
  return {};
}

// Relative luminance and contrast, from 1 to 21, as the web's accessibility guidelines define them.
double Luminance(QRgb pixel) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double Contrast(QRgb first, QRgb second) {
  const double one = Luminance(first);
  const double other = Luminance(second);
  return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// A text's strokes are thin and antialiased, so few of its pixels show its whole colour; it is read as well as its 30th
// most contrasting pixel stands out.
constexpr int kTextRank = 30;

// The contrast of what an item draws with what lies behind it: of the pixel that stands out most in its room, or of the
// one of a lower rank, with the colour that fills most of it. The room is the item's whole size, as a text field bounds
// only its text.
double ContrastOf(const QImage& picture, const QQuickItem& item, int rank = 1) {
  const QRect room = item.mapRectToScene({0, 0, item.width(), item.height()}).toAlignedRect() & picture.rect();
  QHash<QRgb, int> counts;
  for (int y = room.top(); y <= room.bottom(); ++y) {
    for (int x = room.left(); x <= room.right(); ++x) ++counts[picture.pixel(x, y)];
  }
  const QRgb behind = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                        return a.second < b.second;
                      })->first;
  std::vector<std::pair<double, int>> contrasts;
  for (auto [pixel, count] : counts.asKeyValueRange()) contrasts.emplace_back(Contrast(pixel, behind), count);
  std::sort(contrasts.rbegin(), contrasts.rend());
  for (const auto& [contrast, count] : contrasts) {
    if ((rank -= count) <= 0) return contrast;
  }
  return 1;
}

class AppTest : public testing::Test {
 protected:
  AppTest() {
    preferences.Set("language", "en_us");
    device.data_folder = ToQString(games.Path());
    CreateFolder(games.Path("game/CSV"));
  }

  void Open(const QString& release_page = {}) { player.emplace(window, device, preferences, release_page); }

  void Start(BytesView script) {
    games.Write("game/QSB/main.QSB", script);
    Open();
    player->Tap("Item");
  }

  void Play(BytesView script) {
    Start(script);
    player->Settle();
  }

  VokunaThread& Thread() { return player->App().Thread(); }
  ConsoleSurface& Surface() { return static_cast<ConsoleSurface&>(player->Object("VokunaContent")); }

  TemporaryFolder games;
  RecordingDevice device;
  Preferences preferences;
  QQuickWindow window;
  std::optional<AppDriver> player;
};

TEST_F(AppTest, ValueWaitsTakeOnlyButtonsAndKeyWaitsTakeNoCode) {
  Play("@SYSTEM_TITLE\nPRINTL [5] five\nINPUTS\nPRINTFORMW got %RESULTS%\nPRINTL passed\nQUIT\n");
  player->TapBackground();
  EXPECT_EQ(Thread().CurrentPhase(), Phase::Listening);
  player->TapButton("five");
  player->TapButton("five");
  EXPECT_TRUE(player->Lines().endsWith("5\ngot 5\npassed\n")) << player->Lines().toStdString();
}

TEST_F(AppTest, TheLastInputWinsAndOneDuringAHandOffIsDropped) {
  games.Write("game/QSB/main.QSB", kEchoGame);
  Open();
  player->Object("VokunaMain").setProperty("runOnMainThread", true);
  player->Tap("Item");
  player->Settle();
  Thread().Input({u"1", true});
  Thread().Input({u"2", true});
  player->PassFrames(1);
  Thread().Input({u"3", true});
  player->WaitForText("got 2");
  player->PassFrames(3);
  EXPECT_EQ(player->Lines().count("got"), 1);
}

TEST_F(AppTest, AFingerTapsDragsAndFlicks) {
  Play("@SYSTEM_TITLE\nREPEAT 200\nPRINTL line\nREND\nPRINTL [1] one\nINPUT\nPRINTW tapped\nPRINTW again\nQUIT\n");
  const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
  const auto touch = [&] { return QTest::touchEvent(&window, screen.get()); };
  const QPoint button = player->ButtonPosition("one");
  touch().press(0, button);
  touch().release(0, button);
  player->WaitForText("tapped");

  const double bottom = player->App().View().Origin().y();
  touch().press(0, {300, 200});
  touch().move(0, {300, 300});
  touch().move(0, {300, 400});
  touch().release(0, {300, 400});
  player->Settle();
  EXPECT_LE(player->App().View().Origin().y(), bottom - 200);
  EXPECT_FALSE(player->Lines().contains("again"));

  const double before = player->App().View().Origin().y();
  QTest::mousePress(&window, Qt::LeftButton, {}, {300, 200});
  for (int y = 230; y <= 350; y += 30) QTest::mouseMove(&window, {300, y}, 20);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, {300, 350}, 1);
  player->Settle();
  EXPECT_LT(player->App().View().Origin().y(), before - 180);
}

// The player reads back before each answer: with a console button, a tap, the input pad and a quick button. Each
// answer's output must be in sight when the game waits again, be it a line, thousands, or the report of an error.
TEST_F(AppTest, AnAnswerBringsTheViewToTheNewestLine) {
  games.Write("game/vokuna.config", "LineHeight:20\n");
  Play(
      "@SYSTEM_TITLE\nREPEAT 300\nPRINTFORML old {COUNT}\nREND\nPRINTL [1] one\nREPEAT 20\nPRINTFORML page {COUNT}\n"
      "REND\nINPUT\nPRINTFORMW got {RESULT}\nPRINTL tapped\nINPUT\nPRINTFORML typed {RESULT}\n"
      "PRINTL [2] two [3] three\nINPUT\nREPEAT 3000\nPRINTFORML log {COUNT}\nREND\nWAIT\nTHROW the end\n");
  const VokunaContent& view = player->App().View();
  const auto shows_newest_line = [&] {
    const auto& visible = view.TextViews().Visible();
    return !visible.empty() && visible.rbegin()->first.first == view.GetMaxLineNo() - 1;
  };
  const auto read_back = [&](int lines) {
    player->App().View().ScrollBy({0, lines * 20.0});
    player->Settle();
    ASSERT_FALSE(shows_newest_line());
  };

  read_back(20);
  player->TapAt(player->ButtonPosition("one"));
  player->WaitForText("got 1");
  EXPECT_TRUE(shows_newest_line()) << "console button";

  read_back(200);
  player->TapBackground();
  player->WaitForText("tapped");
  EXPECT_TRUE(shows_newest_line()) << "tap";

  read_back(200);
  player->Tap("input_button");
  player->Type("42");
  player->Tap("confirm_btn");
  player->WaitForText("typed 42");
  EXPECT_TRUE(shows_newest_line()) << "input pad";

  read_back(300);
  player->Tap("quick_button");
  player->Tap("Code:3");
  player->WaitForText("log 2999");
  EXPECT_TRUE(shows_newest_line()) << "quick button";

  read_back(2000);
  player->TapBackground();
  player->WaitUntil("the error", [&] { return Thread().Console()->IsError(); });
  player->Settle();
  EXPECT_TRUE(player->Lines().contains("the end"));
  EXPECT_TRUE(shows_newest_line()) << "error";
}

TEST_F(AppTest, SkippingPassesMessagesUpToAValueWait) {
  Play("@SYSTEM_TITLE\nREPEAT 3000\nPRINTFORMW page {COUNT}\nREND\nPRINTL end\nINPUT\nQUIT\n");
  Thread().Input({u"", false, /*skip=*/true});
  player->WaitForText("page 2998\npage 2999\nend\n");
  EXPECT_EQ(player->App().View().GetLineCount(), Thread().Console()->GetDisplayLinesCount());
}

TEST_F(AppTest, AStillViewDrawsNothing) {
  Play(kEchoGame);
  player->Tap("quick_button");
  player->Settle();
  int changes = 0;
  QObject::connect(&player->App().View(), &VokunaContent::LookChanged, [&] { ++changes; });
  player->PassFrames(48);
  EXPECT_EQ(changes, 0);
  player.reset();
}

TEST_F(AppTest, AnEndlessScriptShowsTheIndicatorRefusesTheMenuAndEndsWithTheApp) {
  Play("@SYSTEM_TITLE\nPRINTW ready\nWHILE 1\nWEND\n");
  player->TapBackground();
  player->WaitUntil("the script", [&] { return Thread().Running(); });
  player->PassFrames(1);
  AdvanceMonotonicClock(1600);
  player->PassFrames(1);
  EXPECT_TRUE(player->IsVisible("InProgress"));

  for (const char* entry : {"back", "restart", "gototitle", "savelog"}) {
    player->Tap("option_button");
    player->Tap(entry);
    EXPECT_EQ(player->TextOf("MessageBox.title"), "Please wait") << entry;
    EXPECT_FALSE(player->IsVisible("MessageBox.cancel"));
    player->Tap("confirm");
  }
  player->ChooseAndConfirm("exit");
  EXPECT_EQ(device.requests, QStringList{"quit"});
  player.reset();
}

TEST_F(AppTest, BackToTitleIsRefusedWhenATimeLimitStartsAScriptBeforeItIsConfirmed) {
  Play("@SYSTEM_TITLE\nPRINTL title\nTINPUT 600000, 0\nWHILE 1\nWEND\n");
  player->Tap("option_button");
  player->Tap("gototitle");
  AdvanceMonotonicClock(600'000);
  player->WaitUntil("the script", [&] { return Thread().Running(); });
  player->Tap("confirm");
  EXPECT_TRUE(player->IsVisible("MessageBox"));
  EXPECT_EQ(player->TextOf("MessageBox.title"), "Please wait");
}

TEST_F(AppTest, AScriptLoadsImagesOnTheWorkerAndOnTheMainThread) {
  games.Write("game/resources/A.PNG", ImageFile(12, 8));
  Play(
      "@SYSTEM_TITLE\nGDISPOSE 0\nGCREATEFROMFILE 0, \"A.PNG\"\nPRINTFORML width {GWIDTH(0)}\n"
      "INPUT\nPRINTW played\nQUIT\n");
  player->WaitForText("width 12");
  Thread().Input({u"1", true});
  player->WaitForText("played");
  player->ChooseAndConfirm("gototitle");
  player->Settle();
  EXPECT_EQ(player->Lines(), "width 12\n");
}

TEST_F(AppTest, AGameThatCannotStartTakesNoInputButCanBeRestartedAndLeft) {
  Play(kEchoGame);
  QDir(ToQString(games.Path("game/CSV"))).removeRecursively();
  player->ChooseAndConfirm("restart");
  player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
  EXPECT_EQ(player->TextOf("Notice.message"), MessageOf("en_us", "[StartFailure]"));
  EXPECT_FALSE(player->IsVisible("InProgress"));
  Thread().Input({u"1", true});
  EXPECT_EQ(Thread().Console(), nullptr);
  player->Choose("gototitle");
  player->Choose("back");

  CreateFolder(games.Path("game/CSV"));
  player->Tap("Item");
  player->Settle();
  EXPECT_FALSE(player->IsVisible("Notice"));
  for (int i = 0; i < 3; ++i) {
    player->ChooseAndConfirm("restart");
    player->TapButton("two");
    EXPECT_EQ(player->Lines().count("got 2"), 1);
  }
}

// The notice comes instead of the input aids and below the newest lines, which the console still shows.
TEST_F(AppTest, AGameThatQuitsSaysSoTakesNoInputAndOffersARestart) {
  Play("@SYSTEM_TITLE\nPRINTL [1] leave\nINPUT\nPRINTL bye\nQUIT\n");
  player->Tap("input_button");
  player->TapButton("leave");
  player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
  EXPECT_EQ(player->TextOf("Notice.message"), "The game has ended.");
  EXPECT_FALSE(player->IsVisible("Inputpad"));
  for (const char* button : {"input_button", "quick_button"}) EXPECT_FALSE(player->Object(button).isEnabled());
  const QQuickItem& notice = player->Object("Notice");
  EXPECT_LE(Surface().mapToScene({0, Surface().height()}).y(), notice.mapToScene({0, 0}).y());
  EXPECT_TRUE(player->Lines().endsWith("bye\n"));

  player->Choose("gototitle");
  player->WaitForText("leave");
  EXPECT_FALSE(player->IsVisible("Notice"));
  EXPECT_TRUE(player->Object("input_button").isEnabled());
  player->TapButton("leave");
  player->Tap("notice_restart");
  player->WaitUntil("the restart",
                    [&] { return !player->IsVisible("Notice") && player->Lines().endsWith("[1] leave\n"); });
  EXPECT_EQ(player->Lines().count("leave"), 1);
  EXPECT_TRUE(player->Object("quick_button").isEnabled());
}

// The console's own report stays as it is, in Japanese; the notice speaks the app's language.
TEST_F(AppTest, AGameThatStopsWithAnErrorSaysWhereItsLogWentAndOffersTheList) {
  struct Case {
    const char* language;
    bool log_writable;
    const char* message;
  };
  const Text log = games.Path("game/vokuna.log");
  for (const Case& c : {Case{"zh_cn", false, "[GameErrorNoLog]"}, Case{"jp", true, "[GameError]"}}) {
    SCOPED_TRACE(c.language);
    // A folder of the log's name keeps the log from being written.
    if (c.log_writable) {
      QDir(ToQString(log)).removeRecursively();
    } else {
      CreateFolder(log);
    }
    preferences.Set("language", c.language);
    Play("@SYSTEM_TITLE\nPRINTL [1] open\nINPUT\nPRINTFORML {1 / LOCAL}\nQUIT\n");
    player->TapButton("open");
    player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
    const QString expected = MessageOf(c.language, c.message) + (c.log_writable ? "\n" + ToQString(log) : "");
    EXPECT_EQ(player->TextOf("Notice.message"), expected);
    EXPECT_THAT(player->Lines().toStdString(), testing::HasSubstr("エラー内容：0による除算が行なわれました"));
    EXPECT_EQ(FileExists(log), c.log_writable);
    EXPECT_FALSE(player->Object("input_button").isEnabled());

    player->Tap("notice_back");
    player->WaitUntil("the chooser", [&] { return player->IsVisible("Item"); });
    EXPECT_FALSE(player->IsVisible("Notice"));
    player.reset();
  }
}

// A script may set any background, light or dark, and the app's texts and icons must stand out from it. The
// configured colours are the defaults, light grey on black.
TEST_F(AppTest, TheAppsOwnTextsAndIconsStandOutFromTheBackgroundThatTheScriptSets) {
  for (const char* colours : {"SETBGCOLOR 0xF0E0C0\nSETCOLOR 0x402000\n", "SETBGCOLOR 0x203040\n"}) {
    SCOPED_TRACE(colours);
    Play("@SYSTEM_TITLE\n" + Bytes(colours) + "PRINTL the end\nQUIT\n");
    player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
    player->PassFrames(2);
    const QImage picture = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    for (const char* text : {"Notice.message", "game_name"}) {
      EXPECT_GE(ContrastOf(picture, player->Object(text)), 4.5) << text;
    }
    for (const char* icon : {"magnifier_button", "orientation_lock_button", "option_button"}) {
      EXPECT_GE(ContrastOf(picture, player->Object(icon)), 3) << icon;
    }
    player.reset();
  }
}

// The panels are the app's too, whatever colours the game gives its background and its lines. The mid-greys are where
// neither white nor black stands out by much. A button is measured at rest and under the pointer, and the field without
// its cursor, which is no text. Texts are measured by their 30th pixel.
TEST_F(AppTest, ThePanelsTextsAndIconsStandOutFromTheBackgroundThatTheScriptSets) {
  for (const char* colours :
       {"SETBGCOLOR 0xF0E0C0\n", "SETBGCOLOR 0x777777\n", "SETBGCOLOR 0x808080\n", "SETBGCOLOR 0x0000FF\n",
        "SETBGCOLOR 0xFF00FF\n", "SETBGCOLOR 0xF0E0C0\nSETCOLOR 0x402000\n"}) {
    SCOPED_TRACE(colours);
    Play("@SYSTEM_TITLE\n" + Bytes(colours) + "PRINTL [0] Go on\nINPUT\nQUIT\n");
    const auto at_rest = [&] {
      QTest::mouseMove(&window, QPoint(window.width() / 2, window.height() / 3));
      player->PassFrames(2);
      return window.grabWindow().convertToFormat(QImage::Format_RGB32);
    };
    const auto contrast_of = [&](const char* name, bool pointed, int rank) {
      const QQuickItem& item = player->Object(name);
      if (!pointed) return ContrastOf(at_rest(), item, rank);
      QTest::mouseMove(&window, AppDriver::CentreOf(item));
      player->PassFrames(2);
      return ContrastOf(window.grabWindow().convertToFormat(QImage::Format_RGB32), item, rank);
    };
    struct Aim {
      double least;
      int rank;
    };
    constexpr Aim kText{4.5, kTextRank};
    constexpr Aim kIcon{3, 1};
    const auto expect_contrast = [&](std::initializer_list<const char*> names, Aim aim, bool buttons) {
      for (const char* name : names) {
        EXPECT_GE(contrast_of(name, false, aim.rank), aim.least) << name;
        if (buttons) {
          EXPECT_GE(contrast_of(name, true, aim.rank), aim.least) << name << " under the pointer";
        }
      }
    };

    expect_contrast({"magnifier_button"}, kIcon, true);
    player->Tap("quick_button");
    expect_contrast({"Code:0.text"}, kText, false);
    expect_contrast({"quick_button"}, kIcon, true);

    player->Tap("input_button");
    QQuickItem& field = player->Object("inputfield");
    field.setFocus(false);
    ASSERT_EQ(field.property("displayText").toString(), "");
    expect_contrast({"inputfield"}, kText, false);
    expect_contrast({"repeat_btn", "confirm_btn"}, kIcon, true);
    field.forceActiveFocus();
    player->Type("12");
    field.setFocus(false);
    ASSERT_EQ(field.property("displayText").toString(), "12");
    expect_contrast({"inputfield"}, kText, false);

    player->Tap("magnifier_button");
    expect_contrast({"Scalepad.label"}, kText, false);
    expect_contrast({"oneperone_btn", "autofit_btn"}, kText, true);

    // The slider's track shows the range of the zoom, and its filled part the zoom. Each stands out from the panel's
    // background beside it, and the filled part from the middle of the rest of the track too.
    const QImage picture = at_rest();
    const QQuickItem& filled = player->Object("slider.filled");
    const QQuickItem& track = player->Object("slider.track");
    const auto pixel = [&](const QQuickItem& item, QPointF at) { return picture.pixel(item.mapToScene(at).toPoint()); };
    const QPointF above(0, 3 * track.height());
    const QPointF fill(filled.width() / 3, filled.height() / 2);
    const QPointF rest(track.width() - 6, track.height() / 2);
    const QPointF edge(track.width() - 6, 1);
    EXPECT_GE(Contrast(pixel(filled, fill), pixel(filled, fill - above)), 3) << "filled part";
    EXPECT_GE(Contrast(pixel(filled, fill), pixel(track, rest)), 3) << "filled part beside the rest";
    EXPECT_GE(Contrast(pixel(track, edge), pixel(track, edge - above)), 3) << "rest of the track";
    player.reset();
  }
}

// The newest line's underline shows before the next line comes, as it does after.
TEST_F(AppTest, TheNewestLineShowsItsUnderline) {
  Play("@SYSTEM_TITLE\nSETCOLOR 0xFFFF00\nFONTSTYLE 8\nPRINTL [0] Walk on\nINPUT\nPRINTL walked\nINPUT\n");
  const auto underline_rows = [&] {
    player->PassFrames(2);
    const QImage picture = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    const QRect lines = Surface().mapRectToScene(Surface().boundingRect()).toRect() & picture.rect();
    int rows = 0;
    for (int y = lines.top(); y <= lines.bottom(); ++y) {
      int run = 0;
      int longest = 0;
      for (int x = lines.left(); x <= lines.right(); ++x) {
        run = picture.pixel(x, y) == qRgb(255, 255, 0) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      // Under the eleven cells of its text, which no stroke of a letter spans.
      rows += longest >= 90;
    }
    return rows;
  };
  EXPECT_EQ(underline_rows(), 1) << "newest";
  player->TapButton("Walk on");
  player->WaitForText("walked");
  EXPECT_EQ(underline_rows(), 1) << "followed";
}

// The scripts' folder of the game is a link out of it. A restart tries again in sight of the player, and the notice
// counts the tries.
TEST_F(AppTest, AScriptsFolderThatLeadsOutIsRefusedAsSuchInTheInterfaceLanguage) {
  const TemporaryFolder elsewhere;
  elsewhere.Write("qsb/main.QSB", kEchoGame);
  std::filesystem::create_directory_symlink(ToUtf8(elsewhere.Path("qsb")), ToUtf8(games.Path("game/qsb")));
  for (const char* language : {"zh_cn", "jp", "en_us"}) {
    SCOPED_TRACE(language);
    preferences.Set("language", language);
    Open();
    player->Tap("Item");
    const QString refusal = MessageOf(language, "[ScriptFolderOutside]");
    player->WaitUntil("the refusal", [&] { return player->TextOf("Notice.message") == refusal; });
    for (const int tries : {2, 3}) {
      player->Tap("notice_restart");
      EXPECT_TRUE(player->IsVisible("InProgress"));
      EXPECT_TRUE(player->IsVisible("Notice"));
      const QString again = refusal + "\n" + MessageOf(language, "[StartTries]").arg(tries);
      player->WaitUntil(again, [&] { return player->TextOf("Notice.message") == again; });
      EXPECT_FALSE(player->IsVisible("InProgress"));
    }
    EXPECT_EQ(Thread().Console(), nullptr);
    player.reset();
  }
}

// A drag that starts on the notice, away from its buttons, scrolls the log; a tap there answers nothing.
TEST_F(AppTest, ADragFromTheNoticeScrollsTheLog) {
  Play("@SYSTEM_TITLE\nREPEAT 200\nPRINTFORML line {COUNT}\nREND\nTHROW the end\n");
  player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
  player->Settle();
  const double bottom = player->App().View().Origin().y();
  const QQuickItem& notice = player->Object("Notice");
  const QPoint start = notice.mapToScene({20, 10}).toPoint();
  QTest::mousePress(&window, Qt::LeftButton, {}, start);
  for (int y = 20; y <= 100; y += 20) QTest::mouseMove(&window, start + QPoint(0, y), 20);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, 100), 1);
  player->Settle();
  EXPECT_LE(player->App().View().Origin().y(), bottom - 90);
  EXPECT_TRUE(player->IsVisible("Notice"));
}

// AddressSanitizer holds up to 256 MiB of freed memory in quarantine, where it stays resident, and ThreadSanitizer
// keeps all that was freed: the memory that going back to the title frees is not given back there.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kQuarantineBytes = 256 << 20;
#else
constexpr uint64_t kQuarantineBytes = 0;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr int kRoundsFromTheTitle = 1;
#else
constexpr int kRoundsFromTheTitle = 2;
#endif

TEST_F(AppTest, AGameOutOfMemoryBudgetCanGoBackToItsTitleAndToTheList) {
  // Should the check fail, the loop still ends after about two gigabytes.
  Play("@SYSTEM_TITLE\nPRINTFORML [1] fill {CHARANUM}\nINPUT\nREPEAT 60000\n\tADDVOIDCHARA\nREND\nPRINTL filled\n");

  // Once the game runs, it has a quarter of a gigabyte more than the app holds.
  const MemoryRoom room((256 << 20) + 2 * kQuarantineBytes);

  for (int round = 0; round < kRoundsFromTheTitle; ++round) {
    player->TapButton("fill 0");
    player->WaitForText("エラー内容：キャラクタの領域を確保できませんでした");
    EXPECT_FALSE(player->Lines().contains("filled"));
    // The window reads the log's name while the game still holds all its memory.
    player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
    EXPECT_TRUE(player->TextOf("Notice.message").endsWith(ToQString(games.Path("game/vokuna.log"))));
    if (round + 1 == kRoundsFromTheTitle) break;
    player->Choose("gototitle");
    player->WaitForText("[1] fill 0");
  }
  player->Choose("back");
  player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
}

TEST_F(AppTest, TheWindowsFormOfTheLinesIsHeldToTheBudgetAndGivenBackWithTheGame) {
  // Lines of 2,000 units without end, all of which the history keeps and the window shows once the script stops.
  games.Write("game/vokuna.config", "履歴ログの行数:100000000\n");
  Play(
      "@SYSTEM_TITLE\nPRINTL [1] fill\nINPUT\nLOCALS '= \"0123456789\" * 200\n"
      "REPEAT 2147483647\n\tPRINTSL LOCALS\nREND\n");
  {
    const MemoryRoom room((128 << 20) + 2 * kQuarantineBytes);
    ResetPeakResidentBytes();
    player->TapButton("fill");
    player->WaitForText("エラー内容：メモリの上限");
    player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
    EXPECT_TRUE(player->Lines().contains("01234567890123456789"));
    // The sanitizers' allocators take more for each block than malloc does, which the promises follow.
    if (!kSanitized) {
      EXPECT_LT(PeakResidentBytes(), room.Limit());
    }
  }
  player->Choose("back");
  player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
  EXPECT_EQ(MemoryBudget::Promised(), 0U);
}

TEST_F(AppTest, AScriptsPictureIsClaimedOnTheWorkerBeforeTheWindowDecodesIt) {
  // What a sanitizer keeps of the freed memory is resident until the budget has it given back, so the room is larger
  // than it was made by as much as that.
  if (kSanitized) GTEST_SKIP() << "the room cannot be measured under a sanitizer";
  // A progressive grey JPEG of 8192 x 4096: 32 MiB of pixels, 128 MiB of them in 32 bits, and the coefficients of the
  // whole picture besides. The picture that it is made from is small enough to leave no room where it was.
  QImage picture(8192, 4096, QImage::Format_Grayscale8);
  picture.fill(Qt::darkGray);
  QBuffer file;
  QImageWriter writer(&file, "jpeg");
  writer.setProgressiveScanWrite(true);
  ASSERT_TRUE(writer.write(picture));
  picture = {};
  games.Write("game/resources/A.JPG", file.data().toStdString());
  file.buffer().clear();

  Play("@SYSTEM_TITLE\nPRINTL [1] load\nINPUT\nPRINTFORML loaded {GCREATEFROMFILE(0, \"A.JPG\")}\nQUIT\n");
  const MemoryRoom room(160 << 20);
  player->TapButton("load");
  player->WaitForText("エラー内容：メモリの上限");
  EXPECT_FALSE(player->Lines().contains("loaded 0") || player->Lines().contains("loaded 1"));
  player->Choose("back");
  player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
}

// The rows of the window's picture that hold a white run as wide as a picture at line height, counted by the runs of
// such rows: text has no run of white as wide.
int WhitePicturesIn(const QImage& picture) {
  int pictures = 0;
  bool in_picture = false;
  for (int y = 0; y < picture.height(); ++y) {
    int run = 0;
    int longest = 0;
    for (int x = 0; x < picture.width(); ++x) {
      run = picture.pixel(x, y) == qRgb(255, 255, 255) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    const bool white = longest >= 10;
    pictures += white && !in_picture;
    in_picture = white;
  }
  return pictures;
}

// Six pictures that each take 256 MiB to decode, each shown at line height: two at a time fit into the room, so the
// window draws each only because what it keeps of the others is given back. Where not one fits, the game goes on
// without them. Either way the player can go back to the list.
TEST_F(AppTest, PicturesThatTheWindowDecodesAreHeldToTheBudgetAndTheGameGoesOnWithoutThoseThatDoNotFit) {
  const Bytes large = LargeImageFile();
  Bytes table;
  for (int i = 0; i < 6; ++i) {
    games.Write("game/resources/p" + std::to_string(i) + ".png", large);
    table += "P" + std::to_string(i) + ",p" + std::to_string(i) + ".png,0,0,8192,8192\n";
  }
  games.Write("game/resources/list.csv", table);
  const BytesView script =
      "@SYSTEM_TITLE\nFOR LOCAL, 0, 6\n\tPRINT_IMG \"P\" + TOSTR(LOCAL)\n\tPRINTFORML  picture {LOCAL}\n\tPRINTL\n"
      "NEXT\nPRINTL [1] more\nINPUT\nPRINTL went on\nINPUT\n";
  for (const auto& test : {std::pair(uint64_t{600} << 20, 6), {uint64_t{128} << 20, 0}}) {
    const uint64_t room_bytes = test.first;
    const int pictures = test.second;
    // What a sanitizer keeps of freed memory is given back when the budget is short, which leaves room for a picture.
    if (kSanitized && pictures == 0) continue;
    {
      const MemoryRoom room(room_bytes + 2 * kQuarantineBytes);
      ResetPeakResidentBytes();
      Play(script);
      player->WaitForText("picture 5");
      player->WaitUntil("the pictures", [&] {
        return WhitePicturesIn(window.grabWindow().convertToFormat(QImage::Format_RGB32)) == pictures;
      });
      player->TapButton("more");
      player->WaitForText("went on");
      EXPECT_FALSE(player->Lines().contains("エラー"));
      if (!kSanitized) {
        EXPECT_LT(PeakResidentBytes(), room.Limit());
      }
    }
    player->ChooseAndConfirm("back");
    player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
    player.reset();
  }
}

// Pictures that are small on disk and large to decode, measured at start-up, shown by the window and loaded by the
// script: a PNG with 200 compressed texts of 7.9 MB, a JPEG with 4,600 comments, an animation on a canvas of
// 8192 x 8192 and a progressive JPEG of 8192 x 8192 in four inks with a stray byte. Every byte that a decoder takes is
// held to the budget: the game goes on, what does not fit is left out where the window asked and the memory error
// where the script did, and the process stays within its room. Run in a memory control group of 1 GiB whose limit the
// kernel enforces, this shows that the kernel kills nothing either.
TEST_F(AppTest, PicturesSmallOnDiskAndLargeToDecodeAreHeldToTheBudget) {
  if (kSanitized) GTEST_SKIP() << "the room cannot be measured under a sanitizer";
  const std::pair<const char*, const char*> pictures[] = {{"texts.png", "h.png_with_texts(path, 200, 7_900_000)"},
                                                          {"comments.jpg", "h.jpeg_with_comments(path, 4600)"},
                                                          {"canvas.webp", "h.animated_webp(path, 8192, 8192)"},
                                                          {"inks.jpg", "h.progressive_cmyk_jpeg(path, 8192, 8192)"}};
  CreateFolder(games.Path("game/resources"));
  Bytes table;
  Bytes script = "@SYSTEM_TITLE\n";
  for (const auto& [file, call] : pictures) {
    ASSERT_TRUE(WritePicture(games.Path(Bytes("game/resources/") + file), call));
    const Bytes name = Bytes(file).substr(0, Bytes(file).find('.'));
    table.append(name).append(",").append(file).append("\n");
    script.append("PRINT_IMG \"").append(name).append("\"\nPRINTL  ").append(name).append(" shown\n");
  }
  games.Write("game/resources/list.csv", table);
  script +=
      "PRINTL [1] load\nINPUT\nPRINTFORML texts {GCREATEFROMFILE(0, \"texts.png\")}\nGDISPOSE 0\n"
      "PRINTFORML inks {GCREATEFROMFILE(0, \"inks.jpg\")}\nQUIT\n";

  const MemoryRoom room(640 << 20);
  ResetPeakResidentBytes();
  Play(script);
  player->WaitForText("inks shown");
  player->TapButton("load");
  player->WaitForText("texts 1");
  player->WaitForText("エラー内容：メモリの上限");
  EXPECT_FALSE(player->Lines().contains("inks 0") || player->Lines().contains("inks 1"));
  EXPECT_LT(PeakResidentBytes(), room.Limit());
  player->Choose("back");
  player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
}

// Twelve views of one picture that is small on disk and takes 256 MiB to decode, each averaged down to a size of its
// own near 7200 x 7200, about 200 MiB: what the window draws them from is claimed and given back as pictures are, so it
// leaves out what does not fit, and the game goes on within its room. Run in a memory control group whose limit the
// kernel enforces, this shows that the kernel kills nothing either.
TEST_F(AppTest, TheCopiesThatTheWindowDrawsPicturesFromAreHeldToTheBudget) {
  if (kSanitized) GTEST_SKIP() << "the room cannot be measured under a sanitizer";
  games.Write("game/resources/P.png", LargeImageFile());
  games.Write("game/resources/list.csv", "P,P.png\n");
  const MemoryRoom room(600 << 20);
  ResetPeakResidentBytes();
  Play(
      "@SYSTEM_TITLE\nFOR LOCAL, 0, 12\n\tLOCALS '= TOSTR(40000 - LOCAL * 10)\n"
      "\tHTML_PRINT \"<img src='P' width='\" + LOCALS + \"' height='\" + LOCALS + \"'>\"\nNEXT\n"
      "PRINTL [1] more\nINPUT\nPRINTL went on\nINPUT\n");
  const QRectF lines = Surface().mapRectToScene(Surface().boundingRect());
  const QPoint below(qRound(lines.center().x()), qRound(lines.bottom()) - 40);
  player->WaitUntil("the pictures", [&] { return window.grabWindow().pixel(below) == qRgb(255, 255, 255); });
  player->TapButton("more");
  player->WaitForText("went on");
  EXPECT_LT(PeakResidentBytes(), room.Limit());
  player->ChooseAndConfirm("back");
  player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
}

// A sheet of 2048 x 2048 with transparency, 16 MiB when decoded, in shades that leave its file large.
Bytes SheetFile(int seed) {
  QImage sheet(2048, 2048, QImage::Format_ARGB32);
  for (int y = 0; y < sheet.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(sheet.scanLine(y));
    for (int x = 0; x < sheet.width(); ++x) row[x] = qRgba(x * seed % 256, y % 256, (x ^ y) % 256, (x + y) % 256);
  }
  QBuffer file;
  sheet.save(&file, "png");
  return file.data().toStdString();
}

// Every line of the game shows three icons of 16 x 16, each cut from a sheet of its own: a tap is answered nearly as
// soon as in the same game without them, however often the lines are drawn. The answer is there once the window has
// drawn it. The first taps are not timed, since they read and decode the sheets.
TEST_F(AppTest, IconsCutFromLargeSheetsCostATapLittle) {
  Bytes table;
  for (const Bytes icon : {"0", "1", "2"}) {
    games.Write("game/resources/sheet" + icon + ".png", SheetFile(std::stoi(icon) + 1));
    table += ToUtf8(Concat(u'I', FromUtf8(icon), u",sheet", FromUtf8(icon), u".png,16,16,16,16\n"));
  }
  games.Write("game/resources/list.csv", table);
  constexpr int kTimedTaps = 7;
  const auto median_answer = [&](BytesView icons) {
    Play(Bytes("@SYSTEM_TITLE\nFOR LOCAL, 0, 100\n") + Bytes(icons) +
         "\tPRINTFORML [{LOCAL}] step {LOCAL}\n\tINPUT\nNEXT\n");
    std::vector<qint64> milliseconds;
    for (int tap = 0; tap < 3 + kTimedTaps; ++tap) {
      QElapsedTimer clock;
      clock.start();
      player->TapAt(player->ButtonPosition(QString("step %1").arg(tap)));
      player->WaitForText(QString("step %1").arg(tap + 1));
      window.grabWindow();
      if (tap >= 3) milliseconds.push_back(clock.elapsed());
    }
    player->ChooseAndConfirm("back");
    player->WaitUntil("the list", [&] { return player->IsVisible("FirstWindow.Item"); });
    player.reset();
    std::ranges::sort(milliseconds);
    return milliseconds[kTimedTaps / 2];
  };
  const qint64 without = median_answer("");
  const qint64 with = median_answer("\tPRINT_IMG \"I0\"\n\tPRINT_IMG \"I1\"\n\tPRINT_IMG \"I2\"\n");
  EXPECT_LE(with, without * 3 / 2 + 40) << "without icons " << without << " ms";
}

TEST_F(AppTest, ARestartLoadsTheSameSpritesAsTheFirstStart) {
  games.Write("game/resources/A.PNG", ImageFile(12, 8));
  games.Write("game/resources/list.csv", "A,A.PNG,0,0,0,0\nB,MISSING.PNG\n");
  Play("@SYSTEM_TITLE\nPRINTFORML width {SPRITEWIDTH(\"A\")}\nINPUT\nQUIT\n");
  const QString first = player->Lines();
  player->ChooseAndConfirm("restart");
  player->WaitForText("width");
  EXPECT_TRUE(first.contains("width 12"));
  EXPECT_EQ(player->Lines(), first);
}

TEST_F(AppTest, SavesTheLogUnderTheDateAndTime) {
  Play(kEchoGame);
  player->Tap("option_button");
  player->Tap("savelog");
  const std::vector<Text> logs = ListFiles(games.Path("game"),
                                           u"????????"
                                           u"-??????.log");
  ASSERT_EQ(logs.size(), 1U);
  const Text path = games.Path("game/") + logs[0];
  EXPECT_EQ(player->TextOf("MessageBox.content"), "The log was saved to：\n" + ToQString(path));
  EXPECT_THAT(ReadFile(path), testing::Optional(testing::HasSubstr("[1] one [2] two\n")));
}

TEST_F(AppTest, TheInputPadConfirmsOneCharacterAtOnceAndRepeats) {
  Play("@SYSTEM_TITLE\nONEINPUT\nPRINTFORML one {RESULT}\nINPUT\nPRINTFORML many {RESULT}\nINPUT\nQUIT\n");
  player->Tap("input_button");
  player->Type("7");
  player->WaitForText("one 7");
  player->Type("42");
  EXPECT_EQ(Thread().CurrentPhase(), Phase::Listening);
  player->Tap("confirm_btn");
  player->WaitForText("many 42");
  EXPECT_EQ(player->TextOf("inputfield"), "");
  player->Tap("repeat_btn");
  EXPECT_EQ(player->TextOf("inputfield"), "42");

  player->Tap("quick_button");
  EXPECT_FALSE(player->IsVisible("Inputpad"));
  player->Tap("input_button");
  player->Tap("repeat_btn");
  EXPECT_EQ(player->TextOf("inputfield"), "");
}

TEST_F(AppTest, TheInputPadTakesWhatAnInputMethodHasComposedOrIsComposing) {
  Play("@SYSTEM_TITLE\nONEINPUTS\nPRINTFORML one %RESULTS%\nINPUTS\nPRINTFORMW many %RESULTS%.\nQUIT\n");
  const auto compose = [&](const QString& committed, const QString& composing) {
    QInputMethodEvent event(composing, {});
    event.setCommitString(committed);
    QCoreApplication::sendEvent(window.focusObject(), &event);
  };
  player->Tap("input_button");
  compose("", "ねこ");
  EXPECT_EQ(Thread().CurrentPhase(), Phase::Listening);
  compose("猫", "");
  player->WaitForText("one 猫");

  compose("白", "うさぎ");
  player->Tap("confirm_btn");
  player->WaitForText("many");
  EXPECT_TRUE(player->Lines().endsWith("many 白うさぎ.\n"));
  EXPECT_EQ(player->Object("inputfield").property("displayText").toString(), "");
}

TEST_F(AppTest, TheDefaultWidthIsSeenWholeAndQuickButtonsNeverCoverTheNewestLine) {
  Play("@SYSTEM_TITLE\nPRINTL [1] a [2] b [3] c [4] d\nINPUT\nQUIT\n");
  player->Tap("quick_button");
  for (const QSize size : {QSize(1280, 720), QSize(800, 720), QSize(720, 1280)}) {
    window.resize(size);
    player->WaitUntil("the new size", [&] { return player->App().Scene().size() == size; });
    player->PassFrames(2);
    const QQuickItem& panel = player->Object("QuickButtons");
    const QRectF lines(0, 0, 760 * Surface().ContentScale(), Surface().height());
    EXPECT_LE(lines.width(), Surface().width()) << size.width();
    EXPECT_FALSE(Surface().mapRectFromItem(&panel, panel.boundingRect()).intersects(lines)) << size.width();
  }
}

TEST_F(AppTest, QuickButtonsShowTheCurrentRowsAsPlainTextAndScrollSideways) {
  Play(
      "@SYSTEM_TITLE\nSETCOLOR 0xFF0000\nFONTBOLD\nPRINTL [7] <img src=x> [8] h\n"
      "PRINTL [1] a [2] b [3] c [4] d [5] e [6] f\nINPUT\nPRINTFORMW got {RESULT}\nQUIT\n");
  player->Tap("quick_button");
  const QQuickItem& panel = player->Object("QuickButtons");
  const QQuickItem& first = player->Object("Code:1");
  EXPECT_EQ(panel.size(), QSizeF((first.width() + 5) * 4, (first.height() + 5) * 2));
  EXPECT_EQ(first.position(), QPointF(0, first.height() + 5));
  EXPECT_EQ(player->Object("Code:7").position(), QPointF(0, 0));
  EXPECT_EQ(player->TextOf("Code:7"), "[7] <img src=x>");
  EXPECT_EQ(player->Object("Code:7.text").property("textFormat").toInt(), Qt::PlainText);
  EXPECT_EQ(first.property("color").value<QColor>().rgba(), QColor::fromRgbF(0.1F, 1, 1, 0.6F).rgba());

  const QPoint start = AppDriver::CentreOf(player->Object("Code:4"));
  QTest::mousePress(&window, Qt::LeftButton, {}, start);
  QTest::mouseMove(&window, start - QPoint(400, 0));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(400, 0));
  player->PassFrames(1);
  player->Tap("Code:6");
  player->WaitForText("got 6");
  EXPECT_FALSE(player->IsVisible("Code:6"));
}

TEST_F(AppTest, TheScalePadZoomsAndButtonsStayWhereTheyAreDrawn) {
  Play(kEchoGame);
  player->Tap("magnifier_button");
  window.grabWindow();
  const QQuickItem& slider = player->Object("slider");
  player->TapAt(slider.mapToScene({1, slider.height() / 2}).toPoint());
  player->PassFrames(1);
  EXPECT_EQ(player->TextOf("Scalepad.label"), "0.5x");
  EXPECT_DOUBLE_EQ(Surface().ContentScale(), 0.5);

  player->Tap("autofit_btn");
  player->PassFrames(1);
  EXPECT_NEAR(Surface().width() / Surface().ContentScale(), 757 + 3, 0.01);
  player->TapButton("two");
  player->WaitForText("got 2");
  player->Tap("oneperone_btn");
  EXPECT_EQ(player->TextOf("Scalepad.label"), "1.0x");
}

// A line that the console does not break, such as the one that names a saved log, reaches far past the console's
// width. Dragged left for long enough, its end stops at the right edge of the view, at any zoom and in a narrow window.
TEST_F(AppTest, ALineWiderThanTheConsoleCanBeDraggedToItsEnd) {
  Play("@SYSTEM_TITLE\nPRINTSINGLE " + Bytes(300, 'w') + "END\nPRINTL [0] Go on\nINPUT\nQUIT\n");
  const VokunaContent& view = player->App().View();
  const auto line_end = [&] {
    for (const auto& [key, unit] : view.TextViews().Visible()) {
      if (!unit->unit_desc().content.ends_with(u"END")) continue;
      const double right = (unit->Bounds().right() - view.Origin().x()) * Surface().ContentScale();
      return Surface().mapToScene({right, 0}).x();
    }
    throw std::runtime_error("the long line is out of sight");
  };
  const auto drag = [&](int travel) {
    const QPoint from(window.width() / 2 - travel / 2, window.height() / 2);
    QTest::mousePress(&window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) QTest::mouseMove(&window, from + QPoint(travel * step / 10, 0));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(travel, 0));
    player->PassFrames(3);
  };

  struct Case {
    QSize window;
    const char* zoom;
  };
  for (const Case& c : {Case{{1280, 720}, "1.0x"}, Case{{1280, 720}, "3.0x"}, Case{{320, 720}, "1.0x"}}) {
    SCOPED_TRACE(QString("%1 pixels wide at %2").arg(c.window.width()).arg(c.zoom).toStdString());
    window.resize(c.window);
    player->WaitUntil("the new size", [&] { return player->App().Scene().size() == c.window; });
    player->Tap("magnifier_button");
    const QQuickItem& slider = player->Object("slider");
    if (QString(c.zoom) == "1.0x") {
      player->Tap("oneperone_btn");
    } else {
      player->TapAt(slider.mapToScene({slider.width() - 1, slider.height() / 2}).toPoint());
    }
    ASSERT_EQ(player->TextOf("Scalepad.label"), c.zoom);
    player->Tap("magnifier_button");
    for (int back = 0; back < 50 && view.Origin().x() > 0; ++back) drag(window.width() / 2);

    const double right_edge = Surface().mapToScene({Surface().width(), 0}).x();
    ASSERT_GT(line_end(), right_edge + 100);
    for (int on = 0; on < 50 && line_end() > right_edge + 1; ++on) drag(-window.width() / 2);
    EXPECT_NEAR(line_end(), right_edge, 1);
    drag(-window.width() / 2);
    EXPECT_NEAR(line_end(), right_edge, 1);
  }
}

// Every way out of a game asks first while the game takes input, with the question that fits it. Once the game has
// quit or stopped with an error, nothing is left that a save could keep, and every way out goes at once, as it does
// from the list.
TEST_F(AppTest, EveryWayOutAsksOnlyWhileAGameTakesInput) {
  Open();
  player->Tap("optionbtn");
  player->Tap("Menu1.exit");
  EXPECT_FALSE(player->IsVisible("MessageBox"));
  EXPECT_FALSE(window.close());
  EXPECT_EQ(device.requests, QStringList({"quit", "quit"}));

  const auto at_start = [&] { return !player->IsVisible("Notice") && player->Lines().endsWith("[0] play\n"); };
  const auto at_list = [&] { return player->IsVisible("FirstWindow.Item"); };
  const auto quit = [&] { return device.requests == QStringList{"quit"}; };
  struct WayOut {
    const char* name;
    const char* box;  // The message key of the question.
    std::function<void()> take;
    std::function<bool()> taken;
    bool from_notice;
  };
  const WayOut ways[] = {
      {"back", "BackMenu", [&] { player->Choose("back"); }, at_list, false},
      {"restart", "ReloadGame", [&] { player->Choose("restart"); }, at_start, false},
      {"gototitle", "BackTitle", [&] { player->Choose("gototitle"); }, at_start, false},
      {"exit", "Exit", [&] { player->Choose("exit"); }, quit, false},
      {"close button", "Exit", [&] { window.close(); }, quit, false},
      {"notice_restart", nullptr, [&] { player->Tap("notice_restart"); }, at_start, true},
      {"notice_back", nullptr, [&] { player->Tap("notice_back"); }, at_list, true},
  };
  // The label of the button that ends the game, or none to leave it waiting.
  for (const char* ending : {"", "quit", "fail"}) {
    const bool ended = *ending != '\0';
    for (const WayOut& way : ways) {
      if (way.from_notice && !ended) continue;
      SCOPED_TRACE(std::string(way.name) + (ended ? " after " : " while waiting") + ending);
      Play(
          "@SYSTEM_TITLE\nPRINTL [0] play\nINPUT\nPRINTL [1] quit [2] fail\nINPUT\nSIF RESULT == 1\n\tQUIT\n"
          "THROW broken\n");
      player->TapButton("play");
      if (ended) {
        player->TapAt(player->ButtonPosition(ending));
        player->WaitUntil("the notice", [&] { return player->IsVisible("Notice"); });
      }
      device.requests.clear();
      way.take();
      if (ended) {
        EXPECT_FALSE(player->IsVisible("MessageBox"));
      } else {
        EXPECT_EQ(player->TextOf("MessageBox.title"), MessageOf("en_us", QString("[%1]").arg(way.box)));
        EXPECT_EQ(player->TextOf("MessageBox.content"), MessageOf("en_us", QString("[%1Content]").arg(way.box)));
        player->Tap("MessageBox.cancel");
        EXPECT_FALSE(way.taken());
        way.take();
        player->Tap("MessageBox.confirm");
      }
      player->WaitUntil(way.name, way.taken);
      EXPECT_TRUE(window.isVisible());
    }
  }
}

TEST_F(AppTest, MarginsAreBoundedStoredAndApplied) {
  preferences.Set("IntentBox_L", 98);
  Play(kEchoGame);
  const double full_width = Surface().parentItem()->width();
  player->Tap("option_button");
  player->Tap("intent");
  for (const char* arrow : {"L_right", "L_right", "R_right", "R_left"}) player->Tap(QString("intentbox_") + arrow);
  EXPECT_EQ(preferences.GetInt("IntentBox_L"), 99);
  EXPECT_EQ(player->TextOf("intentbox_R_text"), "1");
  EXPECT_EQ(Surface().x(), 99);
  EXPECT_EQ(Surface().width(), full_width - 100);
  player->Tap("intentbox_reset");
  EXPECT_EQ(Surface().width(), full_width);
  player->Tap("intentbox_close");

  player->Tap("orientation_lock_button");
  EXPECT_FALSE(device.auto_rotation);
}

TEST_F(AppTest, TheChoosersMenuSetsResolutionAndLanguageAndOpensTheReleasePage) {
  Open();
  EXPECT_FALSE(player->IsVisible("LanguageBox"));
  EXPECT_EQ(player->TextOf("version"), "9.9 ");

  player->Tap("optionbtn");
  player->Tap("Menu1.resolution");
  EXPECT_TRUE(player->Object("resolution_720p").property("checked").toBool());
  player->Tap("resolution_540p");
  EXPECT_EQ(device.screen, QSize(960, 540));
  EXPECT_FALSE(player->Object("resolution_720p").property("checked").toBool());
  player->TapBackground();

  player->Tap("optionbtn");
  player->Tap("Menu1.language");
  player->Tap("jp");
  EXPECT_EQ(player->TextOf("titlebar"), "ゲームを選ぶ");
  player->Tap("optionbtn");
  player->Tap("release");
  EXPECT_TRUE(player->TextOf("MessageBox.content").contains("リリース"));

  Open("https://example.org/releases");
  EXPECT_EQ(player->TextOf("titlebar"), "ゲームを選ぶ");
  player->Tap("optionbtn");
  player->Tap("release");
  EXPECT_EQ(device.requests, QStringList{"open https://example.org/releases"});
}

TEST_F(AppTest, NoTextOfTheSceneIsReadAsMarkup) {
  games.Write("<b>bold/vokuna.config", "");
  Open();
  EXPECT_EQ(player->TextOf("Item.name"), "<b>bold");
  for (const QQuickItem* item : GenericUtils::FindChildren<QQuickItem>(player->App().Scene())) {
    // The field's hint is the toolkit's own, and shows only what a language file says.
    if (!item->inherits("QQuickText") || item->inherits("QQuickPlaceholderText")) continue;
    EXPECT_EQ(item->property("textFormat").toInt(), Qt::PlainText) << item->objectName().toStdString();
  }
}

TEST_F(AppTest, EveryLanguageHasEveryKeyAndEveryPathLeadsToAText) {
  Open();
  const auto keys_of = [](const char* language) {
    QStringList keys;
    const auto pairs = MultiLanguage::Load(language);
    for (const auto& pair : pairs.value()) keys << pair.first;
    return keys;
  };
  EXPECT_EQ(keys_of("jp"), keys_of("en_us"));
  EXPECT_EQ(keys_of("zh_cn"), keys_of("en_us"));
  for (const QString& key : keys_of("en_us")) {
    if (key.startsWith('[') || key.startsWith('<')) continue;
    const QQuickItem* text = GenericUtils::Get(player->App().Scene(), key);
    EXPECT_TRUE(text && text->inherits("QQuickText")) << key.toStdString();
  }
}

// Chinese and Japanese lines may break between any two characters. The notices break only between their phrases, at
// every width that their longest phrase fits in.
TEST(Languages, NoticesInChineseAndJapaneseBreakOnlyBetweenPhrases) {
  constexpr QChar kPhraseBreak = u'\u200B';
  for (const char* language : {"zh_cn", "jp"}) {
    QFont font(MessageOf(language, "[Font]"));
    font.setPixelSize(20);
    for (const char* key : {"[StartFailure]", "[DataFolderOutside]", "[ScriptFolderOutside]", "[StartTries]",
                            "[GameQuit]", "[GameError]", "[GameErrorNoLog]"}) {
      SCOPED_TRACE(std::string(language) + ' ' + key);
      const QString text = MessageOf(language, key);
      double longest = 0;
      for (const QString& phrase : text.split(kPhraseBreak)) {
        longest = std::max(longest, QFontMetricsF(font).horizontalAdvance(phrase));
      }
      ASSERT_TRUE(text.contains(kPhraseBreak));
      for (int width = qCeil(longest); width <= 720; width += 23) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
        layout.endLayout();
        for (int i = 1; i < layout.lineCount(); ++i) {
          const int start = layout.lineAt(i).textStart();
          EXPECT_EQ(text[start - 1], kPhraseBreak) << width << ": " << text.mid(start).toStdString();
        }
      }
    }
  }
}

TEST_F(AppTest, ALanguageSetsWidthsAndTextsAndFallsBackOnItsKeys) {
  Open();
  MultiLanguage language(player->App().Scene(), preferences);
  language.Apply(MultiLanguage::Parse(
      "; [Wait] = comment\r\n Options.MenuPad.Menu1.exit.text = a = b \n<Menu1>=240\n<Menu2>=wide\n[Exit]=\n"));
  EXPECT_EQ(player->Object("Menu1").width(), 240);
  EXPECT_EQ(player->Object("Menu1.exit.text").width(), 188);
  EXPECT_EQ(player->TextOf("Menu1.exit.text"), "a = b");
  EXPECT_EQ(language.GetText("[Exit]"), "[Exit]");
  EXPECT_EQ(language.GetText("[Wait]"), "[Wait]");

  language.SetLanguage("klingon");
  EXPECT_EQ(preferences.GetString("language"), "en_us");
}

}  // namespace
}  // namespace vokuna
