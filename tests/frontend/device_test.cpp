#include <gmock/gmock.h>

#include "frontend/first_window.h"
#include "frontend/headless/preferences.h"
#include "frontend/recording_device.h"
#include "frontend/resolution_helper.h"
#include "platform/files.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

// A game is marked by its configuration or by its scripts' folder in either spelling that the loader accepts.
TEST(Chooser, ListsGamesInDictionaryOrder) {
  const TemporaryFolder storage;
  for (const char* file :
       {"one/Zebra/vokuna.config", "one/apple/QSB/a.QSB", "one/mixed/Qsb/a.QSB", "one/plain/qsb", "one/file"}) {
    storage.Write(file, "");
  }
  for (const char* folder : {"one/lower/csv", "one/lower/qsb"}) CreateFolder(storage.Path(folder));
  const std::vector<GameFolder> expected = {
      {storage.Path("one"), u"apple"}, {storage.Path("one"), u"lower"}, {storage.Path("one"), u"Zebra"}};
  EXPECT_EQ(FirstWindow::GetList(storage.Path("/one")), expected);
  EXPECT_TRUE(FirstWindow::GetList(storage.Path("missing")).empty());
}

TEST(Chooser, AsksForAccessOnlyWhereItIsNeededAndMissing) {
  const auto requests = [](int sdk_level, bool has_access) {
    RecordingDevice device;
    device.sdk_level = sdk_level;
    device.has_access = has_access;
    Utils::RequestAndroidAllFilesAccess(device);
    return device.requests.join('\n').toStdString();
  };
  EXPECT_EQ(requests(29, false), "");
  EXPECT_EQ(requests(30, true), "");
  EXPECT_EQ(requests(30, false), "android.settings.MANAGE_APP_ALL_FILES_ACCESS_PERMISSION package:org.example.player");
}

TEST(Resolution, FollowsTheStoredIndexOrElseTheScreen) {
  const struct {
    QSize screen;
    int stored;
    QSize expected;
  } cases[] = {
      {{2400, 1080}, -1, {2400, 1080}}, {{1900, 950}, -1, {1800, 900}}, {{1440, 720}, -1, {1440, 720}},
      {{2400, 1080}, 4, {1200, 540}},   {{1080, 2400}, 4, {540, 1200}}, {{2400, 1080}, 3, {1601, 720}},
      {{2000, 1000}, 0, {4320, 2160}},  {{1440, 720}, 9, {1440, 720}},
  };
  for (const auto& test : cases) {
    RecordingDevice device;
    device.screen = test.screen;
    Preferences preferences;
    if (test.stored >= 0) preferences.Set("ResolutionIndex", test.stored);
    ResolutionHelper(device, preferences).Apply();
    EXPECT_EQ(device.screen, test.expected) << test.screen.width() << " at " << test.stored;
    EXPECT_EQ(preferences.GetInt("ResolutionIndex", -1), test.stored);
  }
}

}  // namespace
}  // namespace vokuna
