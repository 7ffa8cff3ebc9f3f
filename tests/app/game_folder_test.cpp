#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scope_guard.h"
#include "platform/text.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

using testing::Contains;
using testing::Not;

void Write(const std::filesystem::path& path, BytesView content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

TEST(GameFolder, FoldersThatLinksLeadToTwiceAreReadOnce) {
  // Each folder is linked twice from the one before, and the last links back to the first, so that every way
  // through them, taken one by one, would never end.
  constexpr int kDepth = 22;
  const TemporaryFolder folder;
  const std::filesystem::path game = ToUtf8(folder.Path("game"));
  Write(game / "vokuna.config", "サブディレクトリを検索する:YES\n");
  Write(game / "csv/GAMEBASE.CSV", "");
  Write(game / "qsb/main.QSB", "@SYSTEM_TITLE\nCALL DEEP\nQUIT\n");
  Write(game / "scripts" / std::to_string(kDepth) / "deep.QSB", "@DEEP\nPRINTL deep\n");
  std::filesystem::create_directory_symlink("../scripts/1", game / "qsb/a");
  std::filesystem::create_directory_symlink("../scripts/1", game / "qsb/b");
  for (int level = 1; level < kDepth; ++level) {
    const std::filesystem::path here = game / "scripts" / std::to_string(level);
    std::filesystem::create_directories(here);
    std::filesystem::create_directory_symlink("../" + std::to_string(level + 1), here / "a");
    std::filesystem::create_directory_symlink("../" + std::to_string(level + 1), here / "b");
  }
  std::filesystem::create_directory_symlink("../1", game / "scripts" / std::to_string(kDepth) / "loop");

  HeadlessGame host;
  ASSERT_TRUE(host.Start(folder.Path("game")));
  EXPECT_EQ(host.Utf8Lines(), (std::vector<Bytes>{"Now Loading...", "deep"}));
}

// A game whose every folder and two of its files are links out of it, to a folder that holds what they name or
// to one that holds nothing. The game starts from "CSV" and "QSB", which the lower-case links hide.
class LinksOutTest : public testing::Test {
 protected:
  LinksOutTest() {
    Write(Game("CSV/_fixed.config"), "セーブデータをsavフォルダ内に作成する:YES\nサブディレクトリを検索する:YES\n");
    Write(Game("vokuna.config"), "");
    Write(Game("QSB/main.QSB"), R"(@SYSTEM_TITLE
PRINTFORML text [%LOADTEXT(7)%] {SAVETEXT("over", 7)} [%LOADTEXT(8, 1)%] {SAVETEXT("over", 8, 1)}
PRINTFORML data {CHKDATA(0)} %RESULTS%
PRINTFORML chara {CHKCHARADATA("party")} {FIND_CHARADATA("*")}
PRINTFORML image {SPRITECREATED("OUT")} {GCREATEFROMFILE(0, "OUT.PNG")} {GCREATEFROMFILE(1, "away/OUT.PNG")}
PRINTFORML slot {GLOAD(2, 3)}
SAVEDATA 0, "over"
QUIT
)");
    for (const Bytes name : {"csv", "qsb", "dat", "sav", "resources", "debug"}) {
      std::filesystem::create_directory_symlink("../outside/" + name, Game(name));
    }
    std::filesystem::create_symlink("../../outside/csv/GAMEBASE.CSV", Game("CSV/GAMEBASE.CSV"));
    std::filesystem::create_symlink("../../outside/qsb/main.QSB", Game("QSB/other.QSB"));
    std::filesystem::create_directories(folder_path / "outside");
  }

  std::filesystem::path Game(const Bytes& name) const { return folder_path / "game" / name; }

  // What lies outside when the links lead to something: the files that each of them names, and more.
  void FillOutside() const {
    const std::filesystem::path outside = folder_path / "outside";
    Write(outside / "csv/GAMEBASE.CSV", "タイトル,Outside\n");
    Write(outside / "qsb/main.QSB", "@SYSTEM_TITLE\nPRINTL outside\nQUIT\n");
    Write(outside / "dat/chara_party.dat", "0\n0\nprivate\n");
    Write(outside / "sav/save00.sav", "0\n0\nprivate\n");
    Write(outside / "sav/txt08.txt", "private");
    Write(outside / "sav/img0003.png", "");
    Write(outside / "resources/list.csv", "OUT,OUT.PNG\n");
    Write(outside / "resources/OUT.PNG", "");
    Write(outside / "debug/debug.config", "");
  }

  std::vector<Bytes> Play() {
    HeadlessGame host;
    EXPECT_TRUE(host.Start(folder.Path("game")));
    return host.Utf8Lines();
  }

  TemporaryFolder folder;
  std::filesystem::path folder_path = ToUtf8(folder.Path());
};

TEST_F(LinksOutTest, TellTheGameNothingOfWhatLiesWhereTheyLead) {
  const std::vector<Bytes> with_nothing = Play();
  FillOutside();
  EXPECT_EQ(Play(), with_nothing);

  for (const BytesView name :
       {"csv/", "qsb/", "debug/", "dat/", "resources/", "sav/", "CSV/GAMEBASE.CSV", "QSB/other.QSB"}) {
    EXPECT_THAT(with_nothing,
                Contains("警告Lv1:\"" + Bytes(name) + "\"はゲームフォルダの外を指しているため使用できません"));
  }
  EXPECT_THAT(with_nothing, Contains("text [] 0 [] 0"));
  EXPECT_THAT(with_nothing, Contains("data 1 ----"));
  EXPECT_THAT(with_nothing, Contains("chara 1 0"));
  EXPECT_THAT(with_nothing, Contains("image 0 0 0"));
  EXPECT_THAT(with_nothing, Contains("slot 0"));
  EXPECT_THAT(with_nothing, Not(Contains(testing::HasSubstr("outside"))));
}

// What is named for a check holds nothing open, so that a user may name more files than the process may open at once.
TEST(GameFolder, MoreFilesThanTheProcessMayOpenAreCheckedAtOnce) {
  constexpr rlim_t kDescriptors = 64;
  constexpr int kNamed = 100;
  const TemporaryFolder folder;
  folder.Write("game/csv/GAMEBASE.CSV", "");
  folder.Write("game/qsb/main.QSB", "@SYSTEM_TITLE\nQUIT\n");
  std::vector<Text> named;
  for (int i = 0; i < kNamed; ++i) {
    const Bytes name = "elsewhere/F" + std::to_string(i) + ".QSB";
    folder.Write(name, "@F" + std::to_string(i) + "\n");
    named.push_back(folder.Path(name));
  }
  rlimit usual{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &usual), 0);
  const rlimit low{kDescriptors, usual.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  bool started = false;
  std::vector<Bytes> lines;
  {
    const ScopeExit restore([&] { setrlimit(RLIMIT_NOFILE, &usual); });
    HeadlessGame host;
    started = host.Start(folder.Path("game"), named);
    if (started) lines = host.Utf8Lines();
  }
  ASSERT_TRUE(started);
  EXPECT_THAT(lines, Contains(ToUtf8(folder.Path("elsewhere/F99.QSB")) + "読み込み中・・・"));
  EXPECT_THAT(lines, Contains("ファイル解析終了：Analysis.logに出力します"));
  EXPECT_THAT(lines, Not(Contains(testing::HasSubstr("初期化中に致命的なエラー"))));
}

// Makes a chain of folders below the base, each with a name of the longest kind, until its path from the base is
// at least `length` bytes long, and opens the last of them.
int OpenDeepFolder(const std::filesystem::path& base, size_t length, Bytes& path) {
  const Bytes name(NAME_MAX - 5, 'd');
  int folder = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (path = base; path.size() < base.native().size() + length;) {
    mkdirat(folder, name.c_str(), 0700);
    const int next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(folder);
    folder = next;
    path += "/" + name;
  }
  return folder;
}

// Removes a folder and everything in it one level at a time, as the whole path of what it holds may be too long.
void RemoveBelow(int parent, const char* name) {
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (DIR* const stream = folder >= 0 ? fdopendir(folder) : nullptr) {
    while (const dirent* entry = readdir(stream)) {
      const Bytes entry_name = entry->d_name;
      if (entry_name == "." || entry_name == "..") continue;
      if (entry->d_type == DT_DIR) {
        RemoveBelow(folder, entry->d_name);
      } else {
        unlinkat(folder, entry->d_name, 0);
      }
    }
    closedir(stream);
  }
  unlinkat(parent, name, AT_REMOVEDIR);
}

TEST(GameFolder, PlaysFromFoldersWhosePathsPassTheSystemsLimit) {
  const TemporaryFolder folder;
  const std::filesystem::path base = ToUtf8(folder.Path());
  Bytes deep;
  const int deep_folder = OpenDeepFolder(base, 4000, deep);
  const int working = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const ScopeExit clean([&] {
    fchdir(working);
    close(working);
    close(deep_folder);
    const int top = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    RemoveBelow(top, Bytes(NAME_MAX - 5, 'd').c_str());
    close(top);
  });
  ASSERT_EQ(fchdir(deep_folder), 0);

  // One game lies in the working folder, and the other so far below it that its own path is too long to open.
  const Bytes further(200, 'e');
  for (const Bytes& game : {Bytes("game"), further + "/game"}) {
    std::filesystem::create_directories(game + "/csv");
    Write(game + "/csv/GAMEBASE.CSV", "タイトル,Deep\n");
    Write(game + "/qsb/main.QSB", "@SYSTEM_TITLE\nPRINTFORML %GAMEBASE_TITLE% {SAVETEXT(\"kept\", 1)} %LOADTEXT(1)%\n");
  }
  Bytes far = deep;
  far.append("/").append(further).append("/game");
  ASSERT_GT(far.size(), static_cast<size_t>(PATH_MAX));

  for (const Text& game : {Text(u"game"), FromFileName(far)}) {
    HeadlessGame host;
    ASSERT_TRUE(host.Start(game)) << ToUtf8(game).substr(0, 20);
    EXPECT_THAT(host.Utf8Lines(), Contains("Deep 1 kept")) << ToUtf8(game).substr(0, 20);
  }
}

}  // namespace
}  // namespace vokuna
