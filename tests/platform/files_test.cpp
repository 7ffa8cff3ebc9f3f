#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <new>
#include <thread>

#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "platform/game_folder.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/scope_guard.h"
#include "platform/thread.h"
#include "support/memory_room.h"
#include "support/temporary_folder.h"
#include "support/waiting_writer.h"

namespace vokuna {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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

  // The game's own files are never taken for a temporary, whatever their names.
  folder.Write("slot.sav.tmp", "the game's own");
  ReplaceFile(folder.Path("slot.sav"), "new");
  EXPECT_EQ(folder.Read("slot.sav"), "new");
  EXPECT_EQ(folder.Read("slot.sav.tmp"), "the game's own");
  EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(u"slot.sav", u"slot.sav.tmp"));
}

// Has the system end this process, as a kill would, at its first rename: where a replacement puts its file in place.
void EndAtRename() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(1);
  }
}

// Whether a replacement of the file, in a process of its own, was killed where it would have put the file in place.
bool ReplaceAndKillBeforeRename(const Text& path) {
  const pid_t process = fork();
  if (process == 0) {
    EndAtRename();
    ReplaceFile(path, "killed");
    _exit(0);
  }
  int status = 0;
  return waitpid(process, &status, 0) == process && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

TEST(Files, AReplacementClearsWhatKilledReplacementsOfTheSameFileLeft) {
  const TemporaryFolder folder;
  folder.Write("save01.sav", "old");
  // Only names of the form that a replacement of the same file makes are its own.
  const std::vector<Text> others = {u".save01.sav.0123ABCD.tmp", u".save01.sav.0123abc.tmp",
                                    u".save01.sav.0123abcd.tmp.kept", u".save02.sav.0123abcd.tmp",
                                    u"save01.sav.0123abcd.tmp"};
  for (const Text& name : others) folder.Write(ToUtf8(name), "the game's own");

  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ReplaceAndKillBeforeRename(folder.Path("save01.sav")));
    ASSERT_TRUE(ReplaceAndKillBeforeRename(folder.Path("vokuna.config")));
  }
  // Each killed replacement leaves its whole file under a hidden name, and clears what the one before it left.
  EXPECT_EQ(ListFiles(folder.Path(), u".save01.sav.*").size(), 1U + 3);
  EXPECT_EQ(ListFiles(folder.Path(), u".vokuna.config.*.tmp").size(), 1U);
  EXPECT_EQ(folder.Read("save01.sav"), "old");

  ReplaceFile(folder.Path("save01.sav"), "new");
  ReplaceFile(folder.Path("vokuna.config"), "made");
  std::vector<Text> left = others;
  left.insert(left.end(), {u"save01.sav", u"vokuna.config"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(ListFiles(folder.Path()), left);
  EXPECT_EQ(folder.Read("save01.sav"), "new");
  EXPECT_EQ(folder.Read("vokuna.config"), "made");
  for (const Text& name : others) EXPECT_EQ(folder.Read(ToUtf8(name)), "the game's own");
}

// Names that start with the same 200 bytes and more are kept apart by the rest, so each replacement clears only what
// killed replacements of its own file left.
TEST(Files, AReplacementOfALongNameClearsOnlyWhatItsOwnFileLeft) {
  const TemporaryFolder folder;
  const Bytes start(230, 'a');
  for (const BytesView last : {"X.dat", "Y.dat"}) {
    ASSERT_TRUE(ReplaceAndKillBeforeRename(folder.Path(start + Bytes(last))));
  }
  EXPECT_EQ(ListFiles(folder.Path(), u".*").size(), 2U);
  ReplaceFile(folder.Path(start + "X.dat"), "saved");
  EXPECT_EQ(ListFiles(folder.Path(), u".*").size(), 1U);
  ReplaceFile(folder.Path(start + "Y.dat"), "saved");
  EXPECT_THAT(ListFiles(folder.Path(), u".*"), IsEmpty());
  EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(FromUtf8(start + "X.dat"), FromUtf8(start + "Y.dat")));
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

TEST(Files, ALargeTextFileIsDecodedAsAWhole) {
  // Pieces of a large file end at every kind of place: inside a character of two, three or four bytes, inside a
  // broken sequence, and in a run of stray continuation bytes.
  Bytes pattern;
  for (int i = 0; i < 4096; ++i)
    pattern += i % 7 == 0 ? "a\xE3\x81\x82\xF0\x9F\x98\x80\xC3\xA9" : "\xE3\x81\x80\x80\x80\x80\xFFz";
  const TemporaryFolder folder;
  for (const Bytes& start : {Bytes(), Bytes(kUtf8ByteOrderMark), Bytes("x"), Bytes("\xE3\x81"), Bytes("\xFF\xFE")}) {
    Bytes content = start;
    while (content.size() < (9 << 20)) content += pattern;
    std::ofstream(ToUtf8(folder.Path()) + "/large.txt", std::ios::binary) << content;
    EXPECT_TRUE(ReadTextFile(folder.Path("large.txt")) == DecodeText(content)) << start;
  }
}

// The bytes that this process has read from files so far, as the system counts them.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  for (Bytes field; io >> field;) {
    if (uint64_t count = 0; field == "rchar:" && io >> count) return count;
  }
  return 0;
}

TEST(Files, AFileThatCannotFitIsRefusedBeforeItIsRead) {
  const MemoryRoom room(64 << 20);
  const TemporaryFolder folder;
  folder.Write("huge.txt", "");
  ASSERT_EQ(truncate(ToUtf8(folder.Path("huge.txt")).c_str(), off_t{1} << 30), 0);
  const uint64_t before = BytesRead();
  EXPECT_THROW(ReadTextFile(folder.Path("huge.txt")), std::bad_alloc);
  EXPECT_THROW(ReadFile(folder.Path("huge.txt")), std::bad_alloc);
  EXPECT_LT(BytesRead() - before, uint64_t{1} << 20);
  EXPECT_EQ(ReadFile(folder.Path("huge.txt"), 16), Bytes(16, '\0'));
}

TEST(Files, WildcardsMatchCharactersCaseSensitively) {
  EXPECT_TRUE(MatchesWildcard(u"a.b.QSB", u"*.QSB"));
  EXPECT_TRUE(MatchesWildcard(u"x😀あ", u"x??*"));
  EXPECT_FALSE(MatchesWildcard(u"😀", u"??"));
  EXPECT_FALSE(MatchesWildcard(u"a.qsb", u"*.QSB"));
}

TEST(Files, LinksBackToAnEnclosingFolderAreNotListed) {
  const TemporaryFolder folder;
  folder.Write("game/sub/a.txt", "");
  std::filesystem::create_directory_symlink("..", ToUtf8(folder.Path("game/sub/back")));
  EXPECT_THAT(ListFilesRecursively(folder.Path("game"), u"*"), ElementsAre(folder.Path("game/sub/a.txt")));
  EXPECT_FALSE(FileExists(folder.Path("game/sub/a.txt") + u'\0' + u".png"));
}

// A game folder beside a folder that holds a private file, which no way from the game may reach. Each test runs
// with openat2 and with the way that takes its place where the system lacks it.
class GameFolderTest : public testing::TestWithParam<bool> {
 protected:
  GameFolderTest() {
    ResolveNameByName(GetParam());
    folder.Write("game/inside.txt", "inside");
    folder.Write("elsewhere/secret.txt", "secret");
    SetGameFolder(folder.Path("game/"));
  }
  ~GameFolderTest() override {
    ClearGameFolder();
    ResolveNameByName(false);
  }

  void Link(BytesView name, BytesView target) const {
    std::filesystem::create_symlink(Bytes(target), ToUtf8(folder.Path(name)));
  }
  Text Game(BytesView name) const { return folder.Path(Bytes("game/") + Bytes(name)); }

  std::vector<Bytes> OutsideNames() const {
    std::vector<Bytes> names;
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(folder.Path("elsewhere")))) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  // Whether the game reaches nothing of the file, and may not write it.
  void ExpectShut(BytesView name) const {
    const Text path = Game(name);
    EXPECT_FALSE(FileExists(path)) << name;
    EXPECT_EQ(ReadFile(path), std::nullopt) << name;
    EXPECT_EQ(FileSize(path), 0U) << name;
    EXPECT_EQ(LastWriteTime(path), 0) << name;
    EXPECT_FALSE(IsReadOnly(path)) << name;
    EXPECT_THROW(ReplaceFile(path, "written"), IOError) << name;
    EXPECT_EQ(folder.Read("elsewhere/secret.txt"), "secret") << name;
  }

  TemporaryFolder folder;
};

TEST_P(GameFolderTest, ALinkToAFileOutsideLeadsNowhere) {
  Link("game/a.txt", "../elsewhere/secret.txt");
  Link("game/rooted.txt", ToUtf8(folder.Path("elsewhere/secret.txt")));
  ExpectShut("a.txt");
  ExpectShut("rooted.txt");
  EXPECT_THAT(ListFiles(Game("")), ElementsAre(u"inside.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(ToUtf8(Game("a.txt"))));

  // The link itself is the game's, and what it leads to stays.
  RemoveFile(Game("a.txt"));
  EXPECT_FALSE(std::filesystem::is_symlink(ToUtf8(Game("a.txt"))));
  EXPECT_EQ(folder.Read("elsewhere/secret.txt"), "secret");
}

TEST_P(GameFolderTest, ALinkToAFolderOutsideLeadsNowhere) {
  Link("game/sav", "../elsewhere");
  ExpectShut("sav/secret.txt");
  ExpectShut("sav/new.txt");
  EXPECT_FALSE(FolderExists(Game("sav")));
  EXPECT_THROW(ListFiles(Game("sav")), IOError);
  EXPECT_THAT(ListFolders(Game("")), ElementsAre());
  EXPECT_THROW(RemoveFile(Game("sav/secret.txt")), IOError);

  // The link is judged, and not what lies where it leads, so nothing counts as made there.
  EXPECT_THROW(CreateFolder(Game("sav")), IOError);
  EXPECT_THROW(CreateFolder(Game("sav/new")), IOError);
  EXPECT_THAT(OutsideNames(), ElementsAre("secret.txt"));
}

TEST_P(GameFolderTest, WaysUpAndOutAreShutAndWaysUpAndBackAreOpen) {
  ExpectShut("../elsewhere/secret.txt");
  ExpectShut("missing/../../elsewhere/secret.txt");
  Link("game/sub", ".");
  ExpectShut("sub/sub/../elsewhere/secret.txt");
  EXPECT_EQ(ReadFile(Game("sub/sub/inside.txt")), "inside");
  EXPECT_EQ(ReadFile(Game("/sub/./inside.txt")), "inside");
  EXPECT_THROW(CreateFolder(Game("../made")), IOError);
  EXPECT_FALSE(std::filesystem::exists(ToUtf8(folder.Path("made"))));
}

TEST_P(GameFolderTest, ChainedLinksAreFollowedToTheirEnd) {
  Link("game/first.txt", "second.txt");
  Link("game/second.txt", "sub/../third.txt");
  Link("game/third.txt", "../elsewhere/secret.txt");
  std::filesystem::create_directory(ToUtf8(Game("sub")));
  ExpectShut("first.txt");

  folder.Write("game/real/kept.txt", "kept");
  Link("game/one", "two");
  Link("game/two", "real");
  Link("game/one.txt", "one/kept.txt");
  EXPECT_EQ(ReadFile(Game("one.txt")), "kept");
  EXPECT_THAT(ListFiles(Game("one")), ElementsAre(u"kept.txt"));
  EXPECT_THAT(ListFiles(Game(""), u"*.txt"), ElementsAre(u"inside.txt", u"one.txt"));

  // Writing replaces the file at the end of the chain and keeps the links.
  ReplaceFile(Game("one.txt"), "new");
  EXPECT_EQ(folder.Read("game/real/kept.txt"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(ToUtf8(Game("one.txt"))));
  EXPECT_THAT(ListFiles(Game("real")), ElementsAre(u"kept.txt"));
}

TEST_P(GameFolderTest, ADanglingLinkIsNeitherWrittenThroughNorMadeOutside) {
  Link("game/out.sav", "../elsewhere/made.sav");
  Link("game/outfolder", "../elsewhere/made");
  ExpectShut("out.sav");
  EXPECT_THROW(CreateFolder(Game("outfolder")), IOError);
  EXPECT_THROW(CreateFolder(Game("outfolder/deeper")), IOError);
  EXPECT_THAT(OutsideNames(), ElementsAre("secret.txt"));

  // One that stays inside makes its file where it leads.
  Link("game/in.sav", "saves/in.sav");
  CreateFolder(Game("saves"));
  ReplaceFile(Game("in.sav"), "saved");
  EXPECT_EQ(folder.Read("game/saves/in.sav"), "saved");
  EXPECT_EQ(ReadFile(Game("in.sav")), "saved");

  Link("game/loop.sav", "loop.sav");
  EXPECT_FALSE(FileExists(Game("loop.sav")));
  EXPECT_THROW(ReplaceFile(Game("loop.sav"), "x"), IOError);
}

TEST_P(GameFolderTest, AGameFolderReachedThroughLinksWorksAsUsual) {
  Link("linked", "game");
  Link("twice", "linked/");
  SetGameFolder(folder.Path("twice/"));
  Link("game/a.txt", "inside.txt");
  Link("game/b.txt", "../elsewhere/secret.txt");
  EXPECT_EQ(ReadFile(folder.Path("twice/a.txt")), "inside");
  EXPECT_EQ(ReadFile(folder.Path("game/a.txt")), "inside");
  EXPECT_EQ(ReadFile(folder.Path("twice/b.txt")), std::nullopt);
  EXPECT_THAT(ListFiles(folder.Path("twice")), ElementsAre(u"a.txt", u"inside.txt"));
  CreateFolder(folder.Path("twice/sav"));
  ReplaceFile(folder.Path("twice/sav/save00.sav"), "saved");
  EXPECT_EQ(folder.Read("game/sav/save00.sav"), "saved");
  EXPECT_THROW(ReplaceFile(folder.Path("twice/../elsewhere/new.txt"), "x"), IOError);
  EXPECT_EQ(ReadFile(folder.Path("elsewhere/secret.txt")), std::nullopt);

  // The folder is known by what the system says of it, whichever way it or a path into it is spelled.
  SetGameFolder(folder.Path("linked/../game/."));
  EXPECT_EQ(ReadFile(folder.Path("game/inside.txt")), "inside");
  EXPECT_EQ(ReadFile(folder.Path("twice//inside.txt")), "inside");
  ReplaceFile(folder.Path("twice/sav/new.sav"), "new");
  EXPECT_EQ(folder.Read("game/sav/new.sav"), "new");
  EXPECT_EQ(ReadFile(folder.Path("game/../elsewhere/secret.txt")), std::nullopt);
  EXPECT_EQ(ReadFile(folder.Path("elsewhere/secret.txt")), std::nullopt);

  // A folder that names nothing holds nothing.
  SetGameFolder(folder.Path("game") + u'\0');
  EXPECT_EQ(ReadFile(folder.Path("game/inside.txt")), std::nullopt);
}

TEST_P(GameFolderTest, RefusalsAreToldOnceAndOnlyWhileTheGameIsBound) {
  Link("game/a.txt", "../elsewhere/secret.txt");
  Link("game/out", "../elsewhere");
  std::vector<Text> told;
  {
    const RefusalListener listener([&](TextView path) { told.emplace_back(path); });
    FileExists(Game("a.txt"));
    ReadFile(Game("a.txt"));
    ListFiles(Game(""));
    ListFolders(Game(""));
    FileExists(Game("missing.txt"));
    EXPECT_THROW(ReplaceFile(Game("out/b.txt"), "x"), IOError);
  }
  FileExists(Game("out/secret.txt"));
  EXPECT_THAT(told, ElementsAre(Game("a.txt"), Game("out"), Game("out/b.txt")));

  ClearGameFolder();
  EXPECT_EQ(ReadFile(Game("a.txt")), "secret");
  EXPECT_THAT(ListFiles(Game("out")), ElementsAre(u"secret.txt"));
}

TEST_P(GameFolderTest, WhatTheUserNamesIsReadWhileItsNameLeadsToItAndAFolderSoNamedIsBoundAsTheGameIs) {
  folder.Write("named/check.txt", "check");
  folder.Write("named/sub/deeper.txt", "deeper");
  folder.Write("alone.txt", "alone");
  Link("named/out.txt", "../elsewhere/secret.txt");
  Link("named/up", "..");
  Link("game/a.txt", "../elsewhere/secret.txt");
  for (const BytesView name : {"named", "alone.txt", "game", "game/sub/..", "game/a.txt/.."}) {
    AllowReading(folder.Path(name));
  }

  const auto expect_named = [&] {
    EXPECT_EQ(ReadFile(folder.Path("named/check.txt")), "check");
    EXPECT_EQ(ReadFile(folder.Path("named//sub/deeper.txt")), "deeper");
    EXPECT_EQ(ReadFile(folder.Path("alone.txt")), "alone");
    EXPECT_THAT(ListFiles(folder.Path("named")), ElementsAre(u"check.txt"));
    EXPECT_THAT(ListFolders(folder.Path("named")), ElementsAre(u"sub"));
    for (const BytesView name : {"named/out.txt", "named/up/elsewhere/secret.txt", "named/../elsewhere/secret.txt"}) {
      EXPECT_EQ(ReadFile(folder.Path(name)), std::nullopt) << name;
    }
    EXPECT_THROW(ReplaceFile(folder.Path("named/check.txt"), "written"), IOError);
    EXPECT_EQ(folder.Read("elsewhere/secret.txt"), "secret");
  };
  expect_named();
  ExpectShut("a.txt");

  // The names now lead elsewhere: what they lead to is not what was named, and nothing of it is read.
  std::filesystem::rename(ToUtf8(folder.Path("named")), ToUtf8(folder.Path("moved")));
  std::filesystem::rename(ToUtf8(folder.Path("alone.txt")), ToUtf8(folder.Path("moved.txt")));
  Link("named", "elsewhere");
  Link("alone.txt", "elsewhere/secret.txt");
  for (const BytesView name : {"named/secret.txt", "alone.txt", "named/check.txt"}) {
    EXPECT_EQ(ReadFile(folder.Path(name)), std::nullopt) << name;
  }
  EXPECT_THROW(ListFiles(folder.Path("named")), IOError);

  // Named anew, they are what they now lead to.
  AllowReading(folder.Path("named"));
  EXPECT_EQ(ReadFile(folder.Path("named/secret.txt")), "secret");
}

TEST_P(GameFolderTest, WhatTheUserNamesInTheGameIsReadAsTheGameReadsIt) {
  folder.Write("elsewhere/private.QSB", "private");
  Link("game/evil.QSB", "../elsewhere/private.QSB");
  Link("game/sub", "../elsewhere");
  std::filesystem::create_directory(ToUtf8(Game("qsb")));
  // A way from outside that comes into the game below its top, and leaves it again through the game's own link.
  Link("into", "game/qsb");
  Link("game/qsb/evil.QSB", "../../elsewhere/private.QSB");
  std::vector<Text> told;
  const RefusalListener listener([&](TextView path) { told.emplace_back(path); });
  const Text named[] = {Game("evil.QSB"), Game("sub"), Game("sub/private.QSB"), Game("qsb/../evil.QSB"),
                        folder.Path("into/evil.QSB")};
  for (const Text& path : named) {
    AllowReading(path);
    EXPECT_FALSE(FileExists(path)) << ToUtf8(path);
    EXPECT_FALSE(FolderExists(path)) << ToUtf8(path);
    EXPECT_EQ(ReadFile(path), std::nullopt) << ToUtf8(path);
    EXPECT_THAT(told, testing::Contains(path)) << ToUtf8(path);
  }
  EXPECT_THROW(ListFiles(Game("sub")), IOError);
  EXPECT_EQ(ReadFile(folder.Path("elsewhere/private.QSB")), std::nullopt);
}

// The user's own links into the game, spelt from where they lie and from the root: from where they enter the game
// on, the path is the game's, so a link of the game's that leads out is refused, and one that stays inside is read as
// the game reads it.
TEST_P(GameFolderTest, TheUsersLinksIntoTheGameReachOnlyWhatTheGameReaches) {
  folder.Write("elsewhere/private.QSB", "private");
  folder.Write("game/qsb/main.QSB", "main");
  Link("game/qsb/evil.QSB", "../../elsewhere/private.QSB");
  Link("game/qsb/sub", "../../elsewhere");
  Link("game/qsb/inner", ".");
  for (const Bytes& spelt : {Bytes(), ToUtf8(folder.Path())}) {
    SCOPED_TRACE(spelt.empty() ? "spelt from where they lie" : "spelt from the root");
    Link("mine.QSB", spelt + "game/qsb/evil.QSB");
    Link("twice.QSB", "mine.QSB");
    Link("mydir", spelt + "game/qsb/sub");
    Link("around", spelt + "game/qsb/inner/inner");
    Link("good.QSB", spelt + "game/qsb/inner/main.QSB");
    std::vector<Text> told;
    const RefusalListener listener([&](TextView path) { told.emplace_back(path); });
    for (const BytesView name :
         {"mine.QSB", "twice.QSB", "mydir", "mydir/private.QSB", "around/evil.QSB", "around/../qsb/sub/private.QSB"}) {
      const Text path = folder.Path(name);
      EXPECT_FALSE(AllowReading(path)) << name;
      const Lookup found = LookUp(path);
      EXPECT_FALSE(found.is_file || found.is_folder || found.error) << name;
      EXPECT_EQ(ReadFile(path), std::nullopt) << name;
      EXPECT_THAT(told, testing::Contains(path)) << name;
    }
    EXPECT_THROW(ListFiles(folder.Path("mydir")), IOError);
    AllowReading(folder.Path("good.QSB"));
    EXPECT_EQ(ReadFile(folder.Path("good.QSB")), "main");
    for (const BytesView name : {"mine.QSB", "twice.QSB", "mydir", "around", "good.QSB"}) {
      std::filesystem::remove(ToUtf8(folder.Path(name)));
    }
  }

  // A path from a working folder below the game's top cannot tell where in the game it leads.
  const int working = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const ScopeExit back([&] {
    fchdir(working);
    close(working);
  });
  ASSERT_EQ(chdir(ToUtf8(Game("qsb")).c_str()), 0);
  AllowReading(u"evil.QSB");
  EXPECT_EQ(ReadFile(u"evil.QSB"), std::nullopt);
  EXPECT_EQ(folder.Read("elsewhere/private.QSB"), "private");
}

// Each allocation in turn is refused while the user's paths are named and read, on a thread that runs a game: each
// refusal is the memory error and no more, and nothing that a link of the game's leads to is read, then or after.
TEST_P(GameFolderTest, AnAllocationRefusedWhileAUsersPathIsTakenIsOnlyTheMemoryError) {
  folder.Write("elsewhere/private.QSB", "private");
  folder.Write("named/kept.QSB", "kept");
  Link("game/evil.QSB", "../elsewhere/private.QSB");
  Link("mine.QSB", "game/evil.QSB");
  const Text mine = folder.Path("mine.QSB");
  const Text kept = folder.Path("named/kept.QSB");
  int refusals = 0;
  RunOnLargeStack([&] {
    for (uint64_t refused = 1;; ++refused) {
      SetGameFolder(folder.Path("game/"));
      std::optional<Bytes> read_mine;
      std::optional<Bytes> read_kept;
      bool was_refused = false;
      MemoryBudget::RefuseAllocation(refused);
      try {
        AllowReading(mine);
        AllowReading(folder.Path("named"));
        read_mine = ReadFile(mine);
        read_kept = ReadFile(kept);
      } catch (const std::bad_alloc&) {
        was_refused = true;
      }
      MemoryBudget::RefuseAllocation(0);
      if (!was_refused) {
        EXPECT_EQ(read_kept, "kept");
        break;
      }
      ++refusals;
      EXPECT_EQ(read_mine, std::nullopt) << "refused " << refused;
      EXPECT_EQ(ReadFile(mine), std::nullopt) << "refused " << refused;
      EXPECT_NE(ReadFile(kept), "private") << "refused " << refused;
    }
  });
  EXPECT_GE(refusals, 10);
}

// One thread replaces a file again and again while another reads it: as each replacement is one step, every read
// sees the whole of one text or the whole of the other.
TEST_P(GameFolderTest, AFileThatIsReplacedMeanwhileIsReadWhole) {
  const Bytes texts[] = {"whole text", Bytes(3000, 'w')};
  ReplaceFile(Game("txt08.txt"), texts[0]);
  std::atomic<bool> reading = true;
  std::thread replacer([&] {
    for (size_t i = 0; reading; ++i) ReplaceFile(Game("txt08.txt"), texts[i % 2]);
  });
  int wrong = 0;
  for (int i = 0; i < 20'000; ++i) {
    const std::optional<Bytes> read = ReadFile(Game("txt08.txt"));
    if (read != texts[0] && read != texts[1]) ++wrong;
  }
  reading = false;
  replacer.join();
  EXPECT_EQ(wrong, 0);
}

TEST_P(GameFolderTest, APipeBehindALinkOutIsNeverOpened) {
  const Bytes pipe = ToUtf8(folder.Path("elsewhere/pipe"));
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Link("game/txt07.txt", "../elsewhere/pipe");
  WaitingWriter writer(pipe);
  if (!writer.Waits()) GTEST_SKIP() << "the system does not show where a process waits";

  std::vector<Text> told;
  {
    const RefusalListener listener([&](TextView path) { told.emplace_back(path); });
    EXPECT_EQ(ReadFile(Game("txt07.txt")), std::nullopt);
    EXPECT_FALSE(FileExists(Game("txt07.txt")));
    EXPECT_THAT(ListFiles(Game("")), ElementsAre(u"inside.txt"));
    EXPECT_THROW(ReplaceFile(Game("txt07.txt"), "written"), IOError);
  }
  EXPECT_THAT(told, ElementsAre(Game("txt07.txt")));
  EXPECT_EQ(writer.ReadAtLast(), "w");
}

TEST_P(GameFolderTest, APipeInsideIsAsIfMissing) {
  const Bytes pipe = ToUtf8(Game("inside.pipe"));
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Link("game/linked.txt", "inside.pipe");
  WaitingWriter writer(pipe);
  if (!writer.Waits()) GTEST_SKIP() << "the system does not show where a process waits";

  for (const BytesView name : {"inside.pipe", "linked.txt"}) {
    EXPECT_EQ(ReadFile(Game(name)), std::nullopt) << name;
    EXPECT_FALSE(FileExists(Game(name))) << name;
    EXPECT_FALSE(FolderExists(Game(name))) << name;
  }
  EXPECT_THAT(ListFiles(Game("")), ElementsAre(u"inside.txt"));
  EXPECT_THAT(ListFolders(Game("")), IsEmpty());
  EXPECT_EQ(writer.ReadAtLast(), "w");
}

// What the functions here tell of a path, with the path itself left out of their failures.
std::vector<Bytes> WhatIsSeen(const Text& path) {
  std::vector<Bytes> seen;
  const auto attempt = [&](auto action) {
    try {
      action();
      seen.emplace_back("done");
    } catch (const IOError& error) {
      const Bytes message = error.what();
      seen.push_back(message.substr(message.rfind(": ") + 1));
    }
  };
  seen.push_back(std::to_string(FileExists(path)) + std::to_string(FolderExists(path)) +
                 std::to_string(FileSize(path)) + std::to_string(LastWriteTime(path)) +
                 std::to_string(IsReadOnly(path)) + std::to_string(ReadFile(path).has_value()));
  attempt([&] { seen.push_back(std::to_string(ListFiles(path).size())); });
  attempt([&] { seen.push_back(std::to_string(ListFilesRecursively(path, u"*").size())); });
  attempt([&] { CreateFolder(JoinPath(path, u"made")); });
  attempt([&] { CreateFolder(path); });
  attempt([&] { ReplaceFile(path, "written"); });
  attempt([&] { ReplaceFile(JoinPath(path, u"made.txt"), "written"); });
  return seen;
}

TEST_P(GameFolderTest, ALinkOutIsJudgedByItselfAndNeverByWhatLiesThere) {
  folder.Write("elsewhere/folder/file.txt", "private");
  const Bytes rooted = ToUtf8(folder.Path("elsewhere"));
  const struct {
    Bytes there;
    Bytes nothing;
  } cases[] = {{"../elsewhere/secret.txt", "../elsewhere/missing.txt"},
               {"../elsewhere/folder", "../elsewhere/missing"},
               {"../elsewhere/folder/file.txt", "../elsewhere/missing/file.txt"},
               {"../elsewhere/folder/../../game/inside.txt", "../elsewhere/missing/../../game/inside.txt"},
               {rooted + "/secret.txt", rooted + "/missing.txt"},
               {rooted + "/../game/inside.txt", rooted + "/../missing/inside.txt"}};
  // What is seen of the link and of a path through it, and what is told, by the paths within the link.
  const auto seen = [&](BytesView name) {
    std::vector<Text> told;
    const RefusalListener listener([&](TextView path) { told.emplace_back(path.substr(Game(name).size())); });
    std::vector<Bytes> seen = WhatIsSeen(Game(name));
    for (Bytes& more : WhatIsSeen(JoinPath(Game(name), u"file.txt"))) seen.push_back(std::move(more));
    return std::pair(seen, told);
  };
  for (const auto& test : cases) {
    Link("game/there", test.there);
    Link("game/nothing", test.nothing);
    const auto there = seen("there");
    EXPECT_EQ(there, seen("nothing")) << test.there;
    EXPECT_THAT(there.second, testing::Contains(u"")) << test.there;
    EXPECT_THAT(ListFiles(Game("")), ElementsAre(u"inside.txt")) << test.there;
    RemoveFile(Game("there"));
    RemoveFile(Game("nothing"));
  }
  EXPECT_THAT(OutsideNames(), testing::UnorderedElementsAre("secret.txt", "folder"));
  EXPECT_EQ(folder.Read("elsewhere/folder/file.txt"), "private");
}

INSTANTIATE_TEST_SUITE_P(BothWays, GameFolderTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "NameByName" : "Openat2";
});

}  // namespace
}  // namespace vokuna
