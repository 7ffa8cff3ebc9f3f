/*
 * Checks how the chooser finds games, when all-files access is asked for, and which resolution the
 * app picks. The chooser tests build folder trees in temporary storage and compare the list that
 * comes back; one of them also plays each listed game and compares everything outside its folder
 * before and after. The access and resolution tests run the app's helpers against a
 * RecordingDevice, whose fields are the input and whose notes or changed screen are the result.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "frontend/first_window.h"
#include "frontend/headless/preferences.h"
#include "frontend/recording_device.h"
#include "frontend/resolution_helper.h"
#include "platform/encoding.h"
#include "platform/file_writing.h"
#include "platform/paths.h"
#include "support/headless_game.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

// A game is marked by its configuration or by its scripts' folder in either spelling that the loader accepts.
TEST(Chooser, ListsGamesInDictionaryOrder) {
  const TemporaryFolder storage;
  for (const char* file :
       {"one/Zebra/vokuna.config", "one/apple/QSB/a.QSB", "one/mixed/Qsb/a.QSB", "one/plain/qsb", "one/file"}) {
    // The last two entries are near misses: "plain" holds a file called qsb where a folder is
    // wanted, and "file" is itself no folder.
    storage.Write(file, "");
  }
  for (const char* folder : {"one/lower/csv", "one/lower/qsb"}) CreateFolder(storage.Path(folder));
  // The order ignores case, since by character codes "Zebra" would come before "apple". "mixed" is
  // left out because "Qsb" is neither of the accepted spellings.
  const std::vector<GameFolder> expected = {
      {storage.Path("one"), u"apple"}, {storage.Path("one"), u"lower"}, {storage.Path("one"), u"Zebra"}};
  EXPECT_EQ(FirstWindow::GetList(storage.Path("/one")), expected);
  // A folder that does not exist gives an empty list and no error.
  EXPECT_TRUE(FirstWindow::GetList(storage.Path("missing")).empty());
}

// Every file and link below the folder but those in `except`, with what it holds or where it leads.
std::map<std::filesystem::path, Bytes> ContentsOutside(const std::filesystem::path& folder,
                                                       const std::filesystem::path& except) {
  std::map<std::filesystem::path, Bytes> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // For an entry outside `except` the relative path begins with "..": seen from games/a, games/b
    // is "../b" and is kept. games/a itself gives "." and games/a/save01.sav gives "save01.sav",
    // so both are skipped.
    const std::filesystem::path within = entry.path().lexically_relative(except);
    if (!within.empty() && *within.begin() != "..") continue;
    // Links must be asked about first, because is_regular_file follows them and would record the
    // target's content in place of where the link leads.
    if (entry.is_symlink()) {
      contents[entry.path()] = std::filesystem::read_symlink(entry.path());
    } else if (entry.is_regular_file()) {
      // A fresh stream for each file, since inserting an empty file sets the stream's fail bit,
      // which would spoil the files read after it.
      std::ostringstream content;
      content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      contents[entry.path()] = content.str();
    }
  }
  return contents;
}

// Names that archives made elsewhere can carry, beside a folder "x" that makes their parts a way elsewhere when a
// backslash is taken for a "/": to the game "other", to the user's folder "mine" beside the games, and to the games
// folder itself, which a decoy has made a game whose save is a link to another game's.
TEST(Chooser, FoldersNamedWithBackslashesAreListedAndPlayAsThemselves) {
  const TemporaryFolder storage;
  const auto game = [&](const Bytes& folder, const Bytes& title) {
    storage.Write(folder + "/csv/GAMEBASE.CSV", "");
    // Each game prints its own title, so the output tells which folder was really played, and then
    // saves to slot 1, so a stray write would land in a save01.sav elsewhere.
    storage.Write(folder + "/qsb/main.QSB", "@SYSTEM_TITLE\nPRINTL " + title + "\nSAVEDATA 1, \"saved\"\nQUIT\n");
  };
  CreateFolder(storage.Path("games/x"));
  game("games/other", "other");
  game("games/victim", "victim");
  storage.Write("games/victim/save01.sav", "the victim's save");
  storage.Write("mine/notes.txt", "the user's own");
  game("games", "games folder");
  // The target is relative to the link's own folder, so a save made in "games" would go through it
  // into games/victim/save01.sav.
  std::filesystem::create_symlink("victim/save01.sav", ToUtf8(storage.Path("games/save01.sav")));
  const Bytes names[] = {"x\\..\\other", "x\\..\\..\\mine", "x\\.."};
  for (const Bytes& name : names) game("games/" + name, "itself");

  const Text root = storage.Path("games");
  std::vector<GameFolder> expected = {{root, u"other"}, {root, u"victim"}};
  for (const Bytes& name : names) expected.push_back({root, FromUtf8(name)});
  const std::vector<GameFolder> listed = FirstWindow::GetList(root);
  EXPECT_THAT(listed, testing::UnorderedElementsAreArray(expected));

  for (const Bytes& name : names) {
    const std::filesystem::path folder = ToUtf8(storage.Path("games/" + name));
    // Taken anew for each name, because the games played before it have already added their own
    // saves and configurations.
    const auto outside = ContentsOutside(ToUtf8(storage.Path()), folder);
    {
      // The inner block ends the host before the folders are compared, so that whatever it writes
      // while closing is seen too.
      HeadlessGame host;
      ASSERT_TRUE(host.Start(JoinPath(root, FromUtf8(name)))) << name;
      EXPECT_EQ(host.Utf8Lines(), (std::vector<Bytes>{"Now Loading...", "itself"})) << name;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "save01.sav")) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "vokuna.config")) << name;
    EXPECT_EQ(ContentsOutside(ToUtf8(storage.Path()), folder), outside) << name;
  }
  EXPECT_EQ(storage.Read("games/victim/save01.sav"), "the victim's save");
}

TEST(Chooser, AsksForAccessOnlyWhereItIsNeededAndMissing) {
  const auto requests = [](int sdk_level, bool has_access) {
    RecordingDevice device;
    device.sdk_level = sdk_level;
    device.has_access = has_access;
    Utils::RequestAndroidAllFilesAccess(device);
    // An empty string means that nothing was asked of the device.
    return device.requests.join('\n').toStdString();
  };
  // Level 29 is not asked even without access; from level 30 on, only the missing access counts.
  EXPECT_EQ(requests(29, false), "");
  EXPECT_EQ(requests(30, true), "");
  EXPECT_EQ(requests(30, false), "android.settings.MANAGE_APP_ALL_FILES_ACCESS_PERMISSION package:org.example.player");
}

// An index sets the shorter side and the other follows the screen's shape: index 4 gives 540, so
// 2400 x 1080 becomes 1200 x 540 and the upright 1080 x 2400 becomes 540 x 1200. Without an index,
// 1900 x 950 comes down to 1800 x 900, while 1080 and 720 stay. Index 9 changes nothing, as if
// none were stored.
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
    // A case of -1 leaves the preference unset, which is not the same as storing -1.
    if (test.stored >= 0) preferences.Set("ResolutionIndex", test.stored);
    ResolutionHelper(device, preferences).Apply();
    EXPECT_EQ(device.screen, test.expected) << test.screen.width() << " at " << test.stored;
    // Applying a resolution must not write the index back, neither when none is stored nor when it
    // is out of range.
    EXPECT_EQ(preferences.GetInt("ResolutionIndex", -1), test.stored);
  }
}

}  // namespace
}  // namespace vokuna
