#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <span>

#include "app/desktop_services.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "failing_calls/failing_calls.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/folder_listing.h"
#include "platform/game_folder.h"
#include "platform/scope_guard.h"
#include "support/game_test.h"
#include "support/temporary_folder.h"
#include "support/waiting_writer.h"

namespace vokuna {
namespace {

// Two files change places in one step, as renameat2 does with RENAME_EXCHANGE.
void Exchange(const Bytes& one, const Bytes& other) {
  ASSERT_EQ(renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
}

// What another process does to a game's files between two calls of the program, at each call in turn. Each test
// runs with openat2 and with the way that takes its place.
class SwapTest : public testing::TestWithParam<bool> {
 protected:
  SwapTest() { ResolveNameByName(GetParam()); }
  ~SwapTest() override {
    ClearGameFolder();
    ResolveNameByName(false);
  }

  // Runs the action with the swap made before each of its calls in turn, until a run has no such call left, and
  // gives how many runs saw the swap.
  static int AtEachCall(const std::function<void()>& swap, const std::function<void(int chosen)>& action) {
    for (int chosen = 1;; ++chosen) {
      bool came = false;
      {
        const FailingCalls calls(chosen, swap);
        action(chosen);
        came = calls.Failed();
      }
      if (!came) return chosen - 1;
    }
  }

  Text Game(BytesView name) const { return folder.Path(Bytes("game/") + Bytes(name)); }

  // What takes the place of the game's file `name` between two calls, at each call in turn, is never read: each read
  // gives the file, or nothing.
  void ExpectOnlyTheFileRead(BytesView name, const Bytes& other) const {
    const Text path = Game(name);
    const Bytes file = ToUtf8(path);
    const auto reads = [&](const std::function<bool()>& read, const char* what) {
      const int runs = AtEachCall([&] { Exchange(file, other); },
                                  [&](int chosen) {
                                    EXPECT_TRUE(read()) << what << ", swapped before call " << chosen;
                                    // Back, so that the next run starts from the file.
                                    if (!std::filesystem::is_regular_file(file)) Exchange(file, other);
                                  });
      EXPECT_GE(runs, 1) << what;
    };
    reads([&] { return ReadFile(path).value_or("whole text") == "whole text"; }, "ReadFile");
    reads([&] { return ReadTextFile(path).value_or(u"whole text") == u"whole text"; }, "ReadTextFile");
    reads([&] { return FileSize(path) % 10 == 0; }, "FileSize");
  }

  TemporaryFolder folder;
};

// Opening a pipe would release the writer that waits at its other end.
TEST_P(SwapTest, APipePutInAFilesPlaceIsNeverOpened) {
  folder.Write("game/txt07.txt", "whole text");
  SetGameFolder(folder.Path("game"));
  const Bytes pipe = ToUtf8(Game("txt07.pipe"));
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  WaitingWriter writer(pipe);
  if (!writer.Waits()) GTEST_SKIP() << "the system does not show where a process waits";

  ExpectOnlyTheFileRead("txt07.txt", pipe);
  EXPECT_EQ(writer.ReadAtLast(), "w");
}

// A device gives what its driver makes of a read, here endless zeros, and opening one may do anything.
TEST_P(SwapTest, ADevicePutInAFilesPlaceIsNeverRead) {
  folder.Write("game/txt07.txt", "whole text");
  SetGameFolder(folder.Path("game"));
  const Bytes device = ToUtf8(Game("txt07.dev"));
  struct stat zeros {};
  ASSERT_EQ(stat("/dev/zero", &zeros), 0);
  if (mknod(device.c_str(), S_IFCHR | 0600, zeros.st_rdev) != 0) GTEST_SKIP() << "devices cannot be made here";

  ExpectOnlyTheFileRead("txt07.txt", device);
}

// A game whose scripts lie in sub-folders, and a folder of scripts beside it that the user names for a check.
class WalkTest : public SwapTest {
 protected:
  WalkTest() {
    folder.Write("game/vokuna.config", "サブディレクトリを検索する:YES\n");
    folder.Write("game/csv/.keep", "");
    folder.Write("game/qsb/main.QSB", "@SYSTEM_TITLE\nQUIT\n");
    folder.Write("game/qsb/sub/b.QSB", "@B\n");
    folder.Write("game/qsb/sub/deeper/c.QSB", "@C\n");
    folder.Write("named/a.QSB", "@SYSTEM_TITLE\nQUIT\n");
    folder.Write("named/sub/b.QSB", "@B\n");
    folder.Write("named/sub/deeper/c.QSB", "@C\n");
  }

  // Whether the start, or the check of what the arguments name, ended as a start-up does, having reported whatever it
  // met: it never throws.
  bool Starts(std::span<const Text> args) {
    HeadlessGame game;
    try {
      game.Start(folder.Path("game"), args);
      return true;
    } catch (...) {
      return false;
    }
  }

  // The sub-folder of `in` goes, or becomes a file, before each call in turn of the start.
  void ExpectReportedWhenTheSubFolderGoes(BytesView in, std::span<const Text> args) {
    const Bytes sub = ToUtf8(folder.Path(Bytes(in) + "/sub"));
    const Bytes gone = ToUtf8(folder.Path("gone"));
    const int runs = AtEachCall([&] { std::filesystem::rename(sub, gone); },
                                [&](int chosen) {
                                  EXPECT_TRUE(Starts(args)) << in << ", moved before call " << chosen;
                                  if (std::filesystem::exists(gone)) std::filesystem::rename(gone, sub);
                                });
    EXPECT_GE(runs, 3) << in;
    AtEachCall(
        [&] {
          std::filesystem::rename(sub, gone);
          std::ofstream(sub) << "a file";
        },
        [&](int chosen) {
          EXPECT_TRUE(Starts(args)) << in << ", swapped for a file before call " << chosen;
          if (std::filesystem::exists(gone)) {
            std::filesystem::remove(sub);
            std::filesystem::rename(gone, sub);
          }
        });
  }
};

TEST_P(WalkTest, AFolderThatGoesWhileItIsWalkedIsReported) {
  const Text named[] = {folder.Path("named")};
  ExpectReportedWhenTheSubFolderGoes("named", named);
  ExpectReportedWhenTheSubFolderGoes("game/qsb", {});
}

TEST_P(WalkTest, AFolderOfTheSystemIsCheckedWithoutEndingTheProcess) {
  const Text named[] = {u"/dev"};
  EXPECT_TRUE(Starts(named));
}

// Whatever open fails, at each call in turn of the start, a file or folder that the user named is reported as what
// happened to it, and never as missing.
TEST_P(WalkTest, WhatIsNamedAndCannotBeOpenedIsNeverTakenForMissing) {
  folder.Write("alone.QSB", "@SYSTEM_TITLE\nQUIT\n");
  const Text named[] = {folder.Path("named"), folder.Path("alone.QSB")};
  std::vector<Bytes> notices;
  Logger::info = [&](TextView notice) { notices.push_back(ToUtf8(notice)); };
  const ScopeExit quiet([] { Logger::info = nullptr; });
  std::set<Bytes> reported;
  for (int chosen = 1;; ++chosen) {
    notices.clear();
    bool came = false;
    {
      const FailingCalls calls(chosen);
      EXPECT_TRUE(Starts(named)) << "call " << chosen;
      came = calls.Failed();
    }
    if (!came) break;
    EXPECT_THAT(notices, testing::Not(testing::Contains("与えられたファイル・フォルダは存在しません")))
        << "call " << chosen;
    for (const Text& path : named) {
      if (std::ranges::count(notices, ToUtf8(path) + "のオープンに失敗しました: Input/output error")) {
        reported.insert(ToUtf8(path));
      }
    }
  }
  EXPECT_EQ(reported.size(), std::size(named));
}

INSTANTIATE_TEST_SUITE_P(BothWays, SwapTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "NameByName" : "Openat2";
});
INSTANTIATE_TEST_SUITE_P(BothWays, WalkTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "NameByName" : "Openat2";
});

// Two files whose names start with the same 200 bytes and more, one saved at each step of the other's save. Neither
// save may take the other's temporary for its own, with unnamed temporaries and with named ones.
TEST(Temporaries, FilesWhoseLongNamesStartAlikeAreSavedAtOnce) {
  const TemporaryFolder folder;
  const Bytes start(230, 'a');
  const Text one = folder.Path(start + "X.dat");
  const Text other = folder.Path(start + "Y.dat");
  for (const bool unnamed_files : {true, false}) {
    SCOPED_TRACE(unnamed_files ? "unnamed temporaries" : "named temporaries");
    int runs = 0;
    for (int chosen = 1;; ++chosen, ++runs) {
      bool came = false;
      {
        const FailingCalls calls(
            chosen, [&] { ReplaceFile(other, "other " + std::to_string(chosen)); }, unnamed_files);
        EXPECT_NO_THROW(ReplaceFile(one, "one " + std::to_string(chosen))) << "before call " << chosen;
        came = calls.Failed();
      }
      if (!came) break;
      EXPECT_EQ(folder.Read(start + "X.dat"), "one " + std::to_string(chosen));
      EXPECT_EQ(folder.Read(start + "Y.dat"), "other " + std::to_string(chosen));
      EXPECT_THAT(ListFiles(folder.Path(), u".*"), testing::IsEmpty()) << "before call " << chosen;
    }
    EXPECT_GE(runs, 4);
  }
}

}  // namespace
}  // namespace vokuna
