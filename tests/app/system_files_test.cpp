#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/encoding.h"
#include "support/game_test.h"

namespace vokuna {
namespace {

// Every file and folder below the folder, with what a file holds.
std::map<std::filesystem::path, Bytes> Contents(const std::filesystem::path& folder) {
  std::map<std::filesystem::path, Bytes> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    contents[entry.path()] = entry.is_regular_file() ? Bytes(std::istreambuf_iterator<char>(file), {}) : "folder";
  }
  return contents;
}

// What the command writes to its outputs, and the status it ends with.
std::pair<Bytes, int> RunCommand(const Bytes& command) {
  FILE* const pipe = popen((command + " </dev/null 2>&1").c_str(), "r");
  Bytes output;
  char buffer[4096];
  for (size_t count; pipe && (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
  const int status = pipe ? pclose(pipe) : -1;
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

Bytes Quoted(BytesView text) {
  Bytes quoted = "'";
  for (const char c : text) quoted += c == '\'' ? Bytes("'\\''") : Bytes(1, c);
  return quoted + "'";
}

// Where /proc is not the process's own, the app and the replay driver say why as they start, once, and end with
// status 2 before they write anything: the game and its saves stay as they were, no configuration is written into the
// game, which has none yet, and no preferences for the player.
TEST(SystemFiles, AHostWithoutTheProcessesOwnFilesStopsBeforeItWritesAnything) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer reads its options and its threads under /proc, and fails without it";
#endif
  if (geteuid() != 0 || RunCommand("unshare --mount --propagation private true").second != 0) {
    GTEST_SKIP() << "no private mount namespace";
  }
  const struct {
    const char* what;
    const char* setup;
  } kinds[] = {
      {"unmounted", "umount -l /proc"},
      {"an empty folder over it", "mount -t tmpfs empty /proc"},
      {"the view of another PID namespace", "unshare --pid --fork mount -t proc proc /proc"},
  };
  std::vector<Bytes> hosts = {VOKUNA_REPLAY};
#ifdef VOKUNA_APP
  hosts.emplace_back(VOKUNA_APP);
#endif
  for (const Bytes& host : hosts) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(host + ", /proc " + kind.what);
      const TemporaryFolder folder;
      folder.Write("game/csv/GAMEBASE.CSV", "タイトル,Kept\n");
      folder.Write("game/qsb/main.QSB", "@SYSTEM_TITLE\nSAVEDATA 0, \"written\"\nSAVETEXT \"written\", 1\nQUIT\n");
      folder.Write("game/sav/save01.sav", "kept");
      folder.Write("home/.config/.keep", "");
      const std::filesystem::path base = ToUtf8(folder.Path());
      const auto before = Contents(base);

      const Bytes script = Bytes(kind.setup) + "\nexec \"$@\"";
      const auto [output, status] =
          RunCommand("cd " + Quoted(ToUtf8(folder.Path("game"))) + " && HOME=" + Quoted(ToUtf8(folder.Path("home"))) +
                     " XDG_CONFIG_HOME=" + Quoted(ToUtf8(folder.Path("home/.config"))) +
                     " QT_QPA_PLATFORM=offscreen timeout 60 unshare --mount --propagation private -- sh -e -c " +
                     Quoted(script) + " sh " + Quoted(host) + " " + Quoted(ToUtf8(folder.Path("game"))));
      EXPECT_EQ(status, 2) << output;
      EXPECT_EQ(output,
                "このプロセスのprocファイルシステムが/procにないため起動できません。"
                "ゲームのファイルを安全に読むことと、メモリの上限を守ることに必要です\n");
      EXPECT_EQ(Contents(base), before);
    }
  }
}

}  // namespace
}  // namespace vokuna
