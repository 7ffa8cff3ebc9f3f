/*
 * Plays the sample game through the real window, from the language choice and the chooser to the
 * ending and back to the chooser. The steps depend on each other: the save made in slot 7 is what
 * the restarted game loads, and the days played after that continue from it. An AppDriver taps,
 * types and waits for texts, while the tests' clock is moved by hand so that timed parts need no
 * real waiting.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "frontend/app_driver.h"
#include "frontend/desktop_device.h"
#include "frontend/headless/preferences.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

// Lines move up as others come, so a player who wants to go on taps when the view is at rest. Two taps in quick
// succession would skip.
void GoOn(AppDriver& player) {
  player.Settle();
  // Puts this tap a full double-tap interval after any earlier one, so that the two are not taken
  // for a skip.
  AdvanceMonotonicClock(VokunaContent::kDoubleTapMilliseconds);
  player.TapBackground();
  player.Settle();
}

void Practise(AppDriver& player, const QString& exercise, int times) {
  for (int i = 0; i < times; ++i) {
    player.TapButton(exercise);
    GoOn(player);
  }
}

void GoHome(AppDriver& player) {
  player.TapButton("Go home");
  GoOn(player);
}

bool ShowsColour(QQuickWindow& window, QRgb colour) {
  // In this format every pixel is four bytes with an alpha of 0xFF and rows have no padding, so
  // the whole buffer can be counted as QRgb values and compared with an opaque colour.
  const QImage picture = window.grabWindow().convertToFormat(QImage::Format_RGB32);
  const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
  return std::count(pixels, pixels + picture.sizeInBytes() / sizeof(QRgb), colour) > 1000;
}

TEST(EndToEnd, PlaysSavesRestartsAndLoadsTheSampleGame) {
  constexpr QRgb kMoon = 0xFFF7E7B4;
  const TemporaryFolder games;
  // The game is played from a copy, so its saves and log do not end up among the examples.
  std::filesystem::copy(VOKUNA_EXAMPLES, ToUtf8(games.Path()), std::filesystem::copy_options::recursive);
  // Set before the device and the driver are made, so that the copy is already named if they look
  // for it as they start.
  qputenv("VOKUNA_DATA_DIR", ToUtf8(games.Path()).c_str());
  QQuickWindow window;
  DesktopDevice device(window);
  Preferences preferences;
  AppDriver player(window, device, preferences);
  window.resize(1280, 720);

  player.Tap("LanguageBox.en_us");
  EXPECT_EQ(player.TextOf("Item.name"), "moonpost");
  player.Tap("Item");
  player.WaitForText("New game");
  // The text can be there before the picture, which is decoded apart from it, so the picture is
  // waited for on its own.
  player.WaitUntil("the picture", [&] { return ShowsColour(window, kMoon); });
  player.TapButton("New game");
  GoOn(player);

  player.TapButton("Goggles");
  player.Tap("quick_button");
  player.Tap("Code:100");
  player.WaitForText("Fly a lap");
  player.Tap("quick_button");
  Practise(player, "Fly a lap", 2);
  player.TapButton("Catch mail");
  AdvanceMonotonicClock(6000);
  player.WaitForText("Reflexes is now 2.");
  GoOn(player);
  GoHome(player);

  player.Tap("input_button");
  player.Type("200");
  player.Press(Qt::Key_Return);
  player.WaitForText("[100] 戻る");
  player.Type("7");
  player.Tap("confirm_btn");
  player.Settle();
  player.Tap("input_button");
  // The 7 typed above is the slot, hence save07.
  EXPECT_THAT(games.Read("moonpost/sav/save07.sav"), testing::HasSubstr("Day 2, 9 acorns"));

  player.ChooseAndConfirm("restart");
  player.WaitForText("Load a game");
  // The old lines must be gone, or the wait for "Day 2" below could be met by them and not by the
  // loaded game.
  EXPECT_FALSE(player.Lines().contains("Day 2"));
  // From here on the game is played upright, so the layout is tried in both shapes.
  window.resize(720, 1280);
  player.TapButton("Load a game");
  player.TapButton("[ 7]");
  player.WaitForText("Day 2 of 3    Acorns 9");

  // The save was made on day 2 of 3, which leaves two days before the exam.
  for (int day = 2; day <= 3; ++day) {
    player.TapButton("Practise");
    Practise(player, "Study maps", 2);
    GoHome(player);
  }
  player.TapButton("Take the exam");
  for (int task = 0; task < 3; ++task) GoOn(player);
  AdvanceMonotonicClock(6000);
  player.WaitForText("It will dry.");
  GoOn(player);
  player.WaitForText("Two stamps. Pip is a post owl");

  player.ChooseAndConfirm("back");
  player.WaitUntil("the chooser", [&] { return player.IsVisible("FirstWindow.Item"); });
  EXPECT_FALSE(player.IsVisible("InProgress"));
  EXPECT_FALSE(player.IsVisible("GameButton"));
  // An empty log shows that the whole run reported nothing.
  EXPECT_EQ(games.Read("moonpost/vokuna.log"), "");
}

}  // namespace
}  // namespace vokuna
