#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "variables/save/save_test.h"

namespace vokuna {
namespace {

// A mask that takes away more than most do, so that what a save keeps of the old file shows apart from it.
constexpr mode_t kMask = 027;

// A group of which this process may make a file, other than its own; none where it has no other.
std::optional<gid_t> AnotherGroup() {
  if (geteuid() == 0) return getegid() + 1;
  std::vector<gid_t> groups(getgroups(0, nullptr));
  groups.resize(getgroups(static_cast<int>(groups.size()), groups.data()));
  for (const gid_t group : groups) {
    if (group != getegid()) return group;
  }
  return std::nullopt;
}

// Each kind of file that holds a player's progress, written by the line of a script that writes it.
struct SavedFile {
  const char* kind;
  Bytes path;
  Bytes line;

  friend void PrintTo(const SavedFile& file, std::ostream* out) { *out << file.kind; }
};

Bytes InOctal(mode_t mode) {
  std::ostringstream out;
  out << std::oct << mode;
  return out.str();
}

class KeptPermissionsTest : public SaveTest, public testing::WithParamInterface<SavedFile> {
 protected:
  KeptPermissionsTest() : usual_mask_(umask(kMask)) {
    folder.Write("vokuna.config", "SystemSaveInBinary:YES\n");
    Start("@SYSTEM_TITLE\nADDVOIDCHARA\nDO\n\tINPUTS\n\t" + GetParam().line + "\nLOOP 1\n");
  }
  ~KeptPermissionsTest() override { umask(usual_mask_); }

  // Saves over what is there, and gives the status of the file that the save leaves.
  Status Save() {
    game.Input(u"");
    const Bytes path = ToUtf8(folder.Path(GetParam().path));
    Status status{};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_NE(folder.Read(GetParam().path), "old");
    return status;
  }

 private:
  mode_t usual_mask_;
};

TEST_P(KeptPermissionsTest, ASaveIsOpenToWhomTheFileThatItReplacesWas) {
  const std::optional<gid_t> another_group = AnotherGroup();
  struct Before {
    const char* what;
    std::optional<mode_t> mode;  // None when there is no file yet.
    bool of_another_group;
    mode_t after;
  };
  const Before befores[] = {
      {"no file", std::nullopt, false, 0666 & ~kMask},
      {"a private file", 0600, false, 0600},
      {"a file that the mask would narrow", 0666, false, 0666},
      {"a file with its set-id and sticky bits", 07750, false, 0750},
      // Only what everyone had of the old file is given to the writer's group.
      {"a private file of another group", 0660, true, 0600},
      {"a file that everyone reads, of another group", 0664, true, 0644},
  };
  const Bytes path = ToUtf8(folder.Path(GetParam().path));
  for (const Before& before : befores) {
    SCOPED_TRACE(before.what);
    if (before.of_another_group && !another_group) continue;
    unlink(path.c_str());
    if (before.mode) {
      folder.Write(GetParam().path, "old");
      ASSERT_EQ(chmod(path.c_str(), *before.mode), 0);
      // A file of another owner too, where this process may give one away.
      if (before.of_another_group) {
        ASSERT_EQ(chown(path.c_str(), geteuid() == 0 ? 1 : static_cast<uid_t>(-1), *another_group), 0);
      }
    }
    const Status status = Save();
    EXPECT_EQ(InOctal(status.st_mode & 07777), InOctal(before.after));
    EXPECT_EQ(status.st_uid, geteuid());
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, KeptPermissionsTest,
                         testing::Values(SavedFile{"BinarySave", "save00.sav", "SAVEDATA 0, \"comment\""},
                                         SavedFile{"TextSlot", "txt00.txt", "LOCAL = SAVETEXT(\"words\", 0)"},
                                         SavedFile{"CharacterFile", "DAT/chara_party.dat",
                                                   "SAVECHARA \"party\", \"\", 0"}),
                         [](const auto& saved) { return saved.param.kind; });

}  // namespace
}  // namespace vokuna
