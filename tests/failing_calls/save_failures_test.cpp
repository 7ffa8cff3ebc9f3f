#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "app/config.h"
#include "app/errors.h"
#include "failing_calls/failing_calls.h"
#include "platform/file_writing.h"
#include "platform/game_folder.h"
#include "variables/save/save_test.h"

namespace vokuna {
namespace {

// A game that holds the state typed last: "old" is a short text, "new" one that is larger than a file's buffer,
// so that saving it takes several writes, and "broken" adds to that a line end, which the text format cannot carry.
class SavingGame : public SaveTest {
 protected:
  void Begin(bool binary) {
    if (binary) folder.Write("vokuna.config", "SystemSaveInBinary:YES\n");
    Start(
        "@SYSTEM_TITLE\n"
        "ADDVOIDCHARA\n"
        "DO\n"
        "\tINPUTS\n"
        "\tLOCALS = %RESULTS%\n"
        "\tIF RESULTS != \"old\"\n"
        "\t\tLOCALS = 語😀\n"
        "\t\tFOR LOCAL, 0, 18\n"
        "\t\t\tLOCALS += LOCALS\n"
        "\t\tNEXT\n"
        "\tENDIF\n"
        "\tSAVESTR:0 = %LOCALS%\n"
        "\tGLOBALS:0 = %LOCALS%\n"
        "\tCSTR:0:0 = %LOCALS%\n"
        "\tSAVESTR:5 =\n"
        "\tSIF RESULTS == \"broken\"\n"
        "\t\tSAVESTR:5 = %UNICODE(10)%\n"
        "LOOP 1\n");
  }

  std::vector<Bytes> Entries(BytesView in) const {
    std::vector<Bytes> names;
    for (const auto& entry : std::filesystem::directory_iterator(ToUtf8(folder.Path(in)))) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

class SaveFailureTest : public SavingGame, public testing::WithParamInterface<bool> {
 protected:
  SaveFailureTest() { Begin(GetParam()); }

  // Saves the new state with each call failing in turn, until a save passes with none failing. Each save either
  // reports its failure and leaves the old file as it was, or reports success and leaves the new one (when only the
  // unnamed file or the last flush of the folder failed); nothing else is ever left beside the file. The old file is
  // private, and so is whichever is left.
  void Sweep(BytesView in, BytesView name, const std::function<bool(bool is_new)>& save, bool unnamed_files) {
    const Bytes path = Bytes(in) + Bytes(name);
    ASSERT_TRUE(save(true));
    const Bytes new_file = folder.Read(path);
    ASSERT_TRUE(save(false));
    const Bytes old_file = folder.Read(path);
    const Bytes native_path = ToUtf8(folder.Path(path));
    ASSERT_EQ(chmod(native_path.c_str(), 0600), 0);
    const auto permissions = [&] {
      Status status{};
      return stat(native_path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
    };
    ASSERT_GT(new_file.size(), FileReplacement::kBufferSize + FileReplacement::kBufferSize / 2);
    const std::vector<Bytes> entries = Entries(in);

    int reported = 0;
    for (int failing = 1;; ++failing) {
      bool saved = false;
      bool failed = false;
      {
        const FailingCalls calls(failing, unnamed_files);
        saved = save(true);
        failed = calls.Failed();
      }
      EXPECT_EQ(permissions(), 0600U) << name << ", failing call " << failing;
      if (!failed) {
        EXPECT_TRUE(saved);
        EXPECT_TRUE(folder.Read(path) == new_file) << name;
        break;
      }
      EXPECT_TRUE(folder.Read(path) == (saved ? new_file : old_file)) << name << ", failing call " << failing;
      EXPECT_EQ(Entries(in), entries) << name << ", failing call " << failing;
      if (saved) {
        ASSERT_TRUE(save(false));
      } else {
        ++reported;
      }
    }
    // The temporary's creation or naming, its writes, its permissions, its flush and its rename at least.
    EXPECT_GE(reported, 5) << name;
  }

  // Makes the game's state the old or the new one, and gives the result of a save that reports failure by throwing.
  bool SaveIn(bool is_new, const std::function<void()>& save) {
    game.Input(is_new ? u"new" : u"old");
    try {
      save();
      return true;
    } catch (const Exception&) {
      return false;
    }
  }
};

TEST_P(SaveFailureTest, EachFailingCallLeavesTheEarlierFileWholeAndIsReported) {
  const Text long_text(3 * FileReplacement::kBufferSize, u'w');
  for (const bool unnamed_files : {true, false}) {
    SCOPED_TRACE(unnamed_files ? "unnamed temporaries" : "named temporaries");
    Sweep(
        "", "save00.sav",
        [this](bool is_new) {
          game.Input(is_new ? u"new" : u"old");
          return Variables().SaveTo(0, u"comment");
        },
        unnamed_files);
    Sweep(
        "", "global.sav", [this](bool is_new) { return SaveIn(is_new, [] { Variables().SaveGlobal(); }); },
        unnamed_files);
    if (GetParam()) {
      const int first[] = {0};
      Sweep(
          "DAT/", "chara_team.dat",
          [&](bool is_new) { return SaveIn(is_new, [&] { Variables().SaveChara(u"team", u"comment", first); }); },
          unnamed_files);
    } else {
      Sweep(
          "", "txt00.txt",
          [&](bool is_new) {
            try {
              ReplaceTextFile(folder.Path("txt00.txt"), is_new ? TextView(long_text) : u"old");
              return true;
            } catch (const IOError&) {
              return false;
            }
          },
          unnamed_files);
    }
  }
}

// The line end is met after the start of the file has been written.
TEST_F(SavingGame, ATextSaveThatFailsOnTheWayLeavesTheEarlierFileWhole) {
  Begin(false);
  game.Input(u"old");
  ASSERT_TRUE(Variables().SaveTo(0, u"comment"));
  const Bytes old_file = folder.Read("save00.sav");
  const std::vector<Bytes> entries = Entries("");
  game.Input(u"broken");
  const FailingCalls counted(std::numeric_limits<int>::max());
  EXPECT_FALSE(Variables().SaveTo(0, u"comment"));
  EXPECT_GE(counted.Calls(), 2);
  EXPECT_EQ(folder.Read("save00.sav"), old_file);
  EXPECT_EQ(Entries(""), entries);
}

// Such a variable can only be declared while saves are binary, and the setting may change after that.
TEST_F(SavingGame, AStateThatTheTextFormatCannotSpellFailsTheSaveAndLeavesTheEarlierFileWhole) {
  folder.Write("qsb/pages.QSH", "#DIMS SAVEDATA PAGES, 2, 2\n");
  Begin(true);
  game.Input(u"old");
  ASSERT_TRUE(Variables().SaveTo(0, u"comment"));
  const Bytes old_file = folder.Read("save00.sav");
  const std::vector<Bytes> entries = Entries("");
  game.Input(u"new");
  Config::SystemSaveInBinary = false;
  EXPECT_FALSE(Variables().SaveTo(0, u"comment"));
  EXPECT_EQ(folder.Read("save00.sav"), old_file);
  EXPECT_EQ(Entries(""), entries);
}

// Whatever step of a save the slot is swapped for a link out of the game folder at, the save either replaces the link
// or fails as it does on a link out, and what the link leads to stays as it was.
TEST_F(SavingGame, ASlotSwappedForALinkOutIsReplacedOrRefused) {
  Begin(false);
  game.Input(u"old");
  const TemporaryFolder outside;
  outside.Write("private.sav", "private");
  // Through a file, so that a call that followed the link would fail in a way of its own.
  const Bytes private_path = ToUtf8(outside.Path("private.sav/slot"));
  const Bytes slot = ToUtf8(folder.Path("save00.sav"));
  for (int chosen = 1;; ++chosen) {
    std::filesystem::remove(slot);
    folder.Write("save00.sav", "old");
    std::vector<Text> refused;
    const RefusalListener listener([&](TextView path) { refused.emplace_back(path); });
    bool saved = false;
    bool came = false;
    {
      const FailingCalls calls(chosen, [&] {
        std::filesystem::remove(slot);
        std::filesystem::create_symlink(private_path, slot);
      });
      saved = Variables().SaveTo(0, u"comment");
      came = calls.Failed();
    }
    if (!came) break;
    EXPECT_EQ(outside.Read("private.sav"), "private") << "swapped before " << chosen;
    if (saved) {
      // A link put there after the rename is the only one that stays.
      if (!std::filesystem::is_symlink(slot)) {
        EXPECT_NE(folder.Read("save00.sav"), "old") << "swapped before " << chosen;
      }
    } else {
      EXPECT_EQ(refused.size(), 1U) << "swapped before " << chosen;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveFailureTest, testing::Values(false, true),
                         [](const auto& format) { return format.param ? "Binary" : "Text"; });

}  // namespace
}  // namespace vokuna
