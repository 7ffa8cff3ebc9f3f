#include "platform/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/scope_guard.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

using testing::ElementsAre;

TEST(Files, AFailedReplacementLeavesTheOldFileAndNothingElse) {
  const TemporaryFolder folder;
  folder.Write("slot.sav", "old");
  {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{100, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const ScopeExit restore([&] { setrlimit(RLIMIT_FSIZE, &usual); });
    EXPECT_THROW(ReplaceFile(folder.Path("slot.sav"), Bytes(1000, 'n')), IOError);
  }
  EXPECT_EQ(folder.Read("slot.sav"), "old");
  EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(u"slot.sav"));

  folder.Write("slot.sav.tmp", "left by a killed process");
  ReplaceFile(folder.Path("slot.sav"), "new");
  EXPECT_EQ(folder.Read("slot.sav"), "new");
  EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(u"slot.sav"));
}

TEST(Files, NamesThatAreNotUtf8AreListedAndOpened) {
  const TemporaryFolder folder;
  for (const Bytes name : {"\x83\x65.QSB", "\xE3\x81あ.QSB", "💀\x80.QSB"}) {
    std::ofstream(ToUtf8(folder.Path()) + "/" + name) << "found";
  }
  const std::vector<Text> paths = ListFilesRecursively(folder.Path(), u"*.QSB");
  EXPECT_EQ(paths.size(), 3U);
  for (const Text& path : paths) EXPECT_EQ(ReadFile(path), "found");
}

TEST(Files, WildcardsMatchCharactersCaseSensitively) {
  EXPECT_TRUE(MatchesWildcard(u"a.b.QSB", u"*.QSB"));
  EXPECT_TRUE(MatchesWildcard(u"x😀あ", u"x??*"));
  EXPECT_FALSE(MatchesWildcard(u"😀", u"??"));
  EXPECT_FALSE(MatchesWildcard(u"a.qsb", u"*.QSB"));
}

TEST(Files, LinksNeitherLoopNorLeadOutOfAFolderUnseen) {
  const TemporaryFolder folder;
  folder.Write("game/sub/a.txt", "");
  folder.Write("game2/b.txt", "");
  std::filesystem::create_directory_symlink("..", ToUtf8(folder.Path("game/sub/back")));
  EXPECT_THAT(ListFilesRecursively(folder.Path("game"), u"*"), ElementsAre(folder.Path("game/sub/a.txt")));

  std::filesystem::create_directory_symlink("../game2", ToUtf8(folder.Path("game/out")));
  EXPECT_TRUE(IsInsideFolder(folder.Path("game/sub/../new.txt"), folder.Path("game/")));
  for (const BytesView outside : {"game/../game2/b.txt", "game/out/b.txt", "game/missing/../out/b.txt"}) {
    EXPECT_FALSE(IsInsideFolder(folder.Path(outside), folder.Path("game"))) << outside;
  }
  EXPECT_FALSE(FileExists(folder.Path("game2/b.txt") + u'\0' + u".png"));
}

}  // namespace
}  // namespace vokuna
