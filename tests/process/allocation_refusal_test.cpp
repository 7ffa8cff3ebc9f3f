// Refuses the first allocation of a game's run, then the second, the third and so on, until a run completes, and shows
// that each refusal is safe: the run ends in the memory error, the player can go back to the title and play on, the
// next game starts clean, and the saves from before the run are whole. After each step the pictures of the lines are
// drawn as the window draws them, and their decodes are refused in turn with the rest: the game goes on without them.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>

#include "app/desktop_services.h"
#include "console/vokuna_console.h"
#include "platform/encoding.h"
#include "platform/memory.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "support/headless_game.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

namespace fs = std::filesystem;

// What every report of a refused allocation says, whether the budget or a table of the game ran out.
constexpr std::string_view kNoRoom = "領域を確保できませんでした";
constexpr std::string_view kCallStack = "関数呼び出しスタック：";
constexpr std::string_view kLogNotice = "※※※ログファイルを";
constexpr std::string_view kStartUpEnded = "初期化中に致命的なエラーが発生したため処理を終了しました";

// A sweep that goes wrong goes wrong at most allocations after the first; the rest would only repeat it.
constexpr int kMostFaultsShown = 20;

// A game for the sweep: a script case, or a folder played with these inputs.
struct SweptGame {
  std::string name;
  // Every how many allocations one is refused when the sweep is sampled; the first is a fixed offset below that.
  uint64_t stride;
};

// The games reach every family of instructions and of built-in functions, saves and loads of both formats, the
// menus, the game flow, markup, sprites, expression functions nested as deep as they may go, and the start-up of the
// sample game.
const SweptGame kGames[] = {
    {"moonpost", 97},
    {"sweep/binary_saves", 13},
    {"sweep/text_saves", 13},
    {"sweep/functions", 11},
    {"sweep/pictures", 3},
    {"sweep/shown_pictures", 3},
    {"instructions/arithmetic", 7},
    {"instructions/arrays", 7},
    {"instructions/assignment", 7},
    {"instructions/characters", 7},
    {"instructions/input_defaults", 7},
    {"instructions/print", 7},
    {"instructions/print_data", 7},
    {"instructions/reports", 7},
    {"instructions/texts", 7},
    {"blocks/branches", 7},
    {"blocks/counted_loops", 7},
    {"calls/arguments", 7},
    {"calls/returns", 7},
    {"calls/expression_depth", 7},
    {"calls/try_forms", 7},
    {"calls/events", 7},
    {"calls/deep_recursion", 13},
    {"flow/shop", 7},
    {"flow/training", 7},
    {"flow/ability_up", 7},
    {"variables/dynamic", 7},
    {"variables/references", 7},
    {"variables/locals", 7},
    {"console/styles_read_back", 7},
    {"console/commands", 7},
};

// The sections of a script case that make its game: the files, in text or in hex, and the input. The other ways in
// which a case can make a game, such as links, pipes, arguments and memory limits, are the case runner's; a case that
// uses one is not swept here. What a case expects is left out: the sweep compares runs with each other.
struct CaseGame {
  std::map<Bytes, Bytes> files;
  std::vector<Text> inputs;
};

// Hex digits, where "XX*N" stands for N bytes XX and "(XXYY...)*N" for N times the bytes in the brackets.
Bytes FromHex(std::string_view hex) {
  const auto digits = [](std::string_view text) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
      bytes.push_back(static_cast<char>(std::stoi(Bytes(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
  };
  Bytes bytes;
  std::istringstream words{Bytes(hex)};
  for (Bytes word; words >> word;) {
    if (word.starts_with('(')) {
      for (Bytes more; word.find(')') == Bytes::npos && words >> more;) word += more;
    }
    const size_t star = word.find('*');
    if (star == Bytes::npos) {
      bytes += digits(word);
      continue;
    }
    std::string_view unit = std::string_view(word).substr(0, star);
    if (unit.starts_with('(')) unit = unit.substr(1, unit.size() - 2);
    const Bytes repeated = digits(unit);
    for (int count = std::stoi(word.substr(star + 1)); count > 0; --count) bytes += repeated;
  }
  return bytes;
}

Bytes ReadWhole(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

CaseGame ReadCase(const fs::path& path) {
  CaseGame game;
  std::istringstream lines(ReadWhole(path));
  Bytes header;
  Bytes body;
  const auto finish = [&] {
    if (header == "input") {
      std::istringstream input(body);
      for (Bytes line; std::getline(input, line);) game.inputs.push_back(FromUtf8(line));
    } else if (header.starts_with("file ") || header == "expect" || header == "absent" || header == "status") {
      return;
    } else if (header.find('.') == Bytes::npos || header.ends_with(" link") || header.ends_with(" pipe")) {
      throw std::invalid_argument(path.string() + ": the sweep cannot make \"" + header + "\"");
    } else if (header.ends_with(" hex")) {
      game.files[header.substr(0, header.size() - 4)] = FromHex(body);
    } else {
      game.files[header] = body;
    }
  };
  for (Bytes line; std::getline(lines, line);) {
    if (line.starts_with("-- ") && line.ends_with(" --") && line.size() > 6) {
      if (!header.empty()) finish();
      header = line.substr(3, line.size() - 6);
      body.clear();
    } else {
      body += line + '\n';
    }
  }
  if (!header.empty()) finish();
  return game;
}

// The files that hold a player's progress, and what they hold; logs are left out.
std::map<fs::path, Bytes> Progress(const fs::path& folder) {
  std::map<fs::path, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = entry.path().lexically_relative(folder);
    const Bytes name = relative.string();
    if (name.ends_with(".log") || name.starts_with("qsb") || name.starts_with("csv") || name.starts_with("resources")) {
      continue;
    }
    files[relative] = ReadWhole(entry.path());
  }
  return files;
}

void RestoreProgress(const fs::path& folder, const std::map<fs::path, Bytes>& progress) {
  for (const auto& [name, content] : Progress(folder)) {
    if (!progress.contains(name)) fs::remove(folder / name);
  }
  for (const auto& [name, content] : progress) {
    fs::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << content;
  }
}

// What one run showed.
struct Outcome {
  bool refused = false;
  bool escaped = false;  // std::bad_alloc left HeadlessGame::Start or an input
  bool started = false;
  bool loaded = false;
  bool error = false;
  std::vector<Bytes> lines;
  Bytes notice;  // the last words of a start that failed
};

bool Shows(const std::vector<Bytes>& lines, std::string_view text) {
  return std::any_of(lines.begin(), lines.end(), [&](const Bytes& line) { return line.find(text) != Bytes::npos; });
}

std::vector<Bytes> WithoutLogNotice(std::vector<Bytes> lines) {
  std::erase_if(lines, [](const Bytes& line) { return line.starts_with(kLogNotice); });
  return lines;
}

// A refusal that left a loop running for ever would hang the sweep: the host stops any run that lasts far longer than
// these games do, which the run's lines then show.
class BoundedGame : public HeadlessGame {
 public:
  static constexpr int kPollsPerRun = 10'000;

  bool StopRequested() override { return ++polls_ > kPollsPerRun; }
  void StartRun() { polls_ = 0; }

 private:
  int polls_ = 0;
};

class Sweep {
 public:
  explicit Sweep(const SweptGame& game) : name_(game.name) {
    if (name_ == "moonpost") {
      fs::copy(fs::path(VOKUNA_EXAMPLES) / "moonpost", ToUtf8(folder_.Path()), fs::copy_options::recursive);
      inputs_ = {u"0"};
      return;
    }
    const CaseGame script = ReadCase(fs::path(VOKUNA_TEST_CASES) / (name_ + ".case"));
    fs::create_directories(ToUtf8(folder_.Path("csv")));
    fs::create_directories(ToUtf8(folder_.Path("qsb")));
    for (const auto& [name, content] : script.files) folder_.Write(name, content);
    inputs_ = script.inputs;
  }

  // Plays the game with the `refused`th allocation from its start refused, or with none for 0. Each run has a thread
  // of its own, as each game has in the app, so that its stack grows from nothing again and each new deepest point of
  // it is an allocation that the sweep refuses.
  Outcome Play(uint64_t refused) {
    Outcome run;
    Text notice;
    const ScopedValue notices(Logger::info, [&](TextView text) { notice = text; });
    game_.Enter(folder_.Path());
    game_.StartRun();
    RunOnLargeStack([&] {
      MemoryBudget::RefuseAllocation(refused);
      try {
        run.started = game_.Launch();
        if (run.started) game_.DrawPictures();
        for (size_t i = 0; run.started && i < inputs_.size() && game_.IsWaiting(); ++i) {
          game_.Input(inputs_[i]);
          game_.DrawPictures();
        }
      } catch (const std::bad_alloc&) {
        run.escaped = true;
      }
      run.refused = refused != 0 && !MemoryBudget::RefusalPending();
      MemoryBudget::RefuseAllocation(0);
    });
    run.notice = ToUtf8(notice);
    if (run.started && !run.escaped) {
      run.loaded = game_.Console().IsGameLoaded();
      run.error = game_.Console().IsError();
      run.lines = game_.Utf8Lines();
    }
    return run;
  }

  // Goes back to the title and plays the game's input from there.
  std::vector<Bytes> PlayFromTheTitle() {
    game_.StartRun();
    game_.Console().GotoTitle();
    for (size_t i = 0; i < inputs_.size() && game_.IsWaiting(); ++i) {
      game_.Input(inputs_[i]);
      game_.DrawPictures();
    }
    return game_.Utf8Lines();
  }

  fs::path Folder() const { return ToUtf8(folder_.Path()); }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  TemporaryFolder folder_;
  std::vector<Text> inputs_;
  BoundedGame game_;
};

// A full sweep refuses every allocation; the tests' own sweep refuses every `stride`th, from an offset that is fixed
// for each game, so that every run of the tests refuses the same ones.
bool FullSweep() { return std::getenv("VOKUNA_FULL_REFUSAL_SWEEP") != nullptr; }

uint64_t OffsetOf(const SweptGame& game) { return 1 + std::hash<std::string>{}(game.name) % game.stride; }

void PrintTo(const SweptGame& game, std::ostream* out) { *out << game.name; }

class AllocationRefusal : public testing::TestWithParam<SweptGame> {};

TEST_P(AllocationRefusal, EndsInTheMemoryErrorAndLeavesTheGamePlayable) {
  const SweptGame& swept = GetParam();
  Sweep sweep(swept);

  // A first run brings the saves into the state from which every run starts, and a second one shows that state to
  // hold: whatever a run saves, it saves as it found it.
  const Outcome first = sweep.Play(0);
  ASSERT_TRUE(first.started && first.loaded);
  const std::map<fs::path, Bytes> progress = Progress(sweep.Folder());
  const Outcome clean = sweep.Play(0);
  ASSERT_EQ(Progress(sweep.Folder()), progress);
  const std::vector<Bytes> from_the_title = sweep.PlayFromTheTitle();
  RestoreProgress(sweep.Folder(), progress);

  const uint64_t stride = FullSweep() ? 1 : swept.stride;
  uint64_t refused = FullSweep() ? 1 : OffsetOf(swept);
  int faults = 0;
  int refusals = 0;
  for (;; refused += stride) {
    const Outcome run = sweep.Play(refused);
    if (!run.refused) break;
    ++refusals;
    const auto fault = [&](const Bytes& what, const std::vector<Bytes>* lines = nullptr) {
      ++faults;
      Bytes shown;
      for (const Bytes& line : lines ? *lines : run.lines) shown += "  | " + line + '\n';
      ADD_FAILURE() << sweep.Name() << ", allocation " << refused << ": " << what << '\n' << shown;
    };
    if (run.escaped) {
      fault("std::bad_alloc escaped the console");
    } else if (!run.started) {
      if (run.notice.find(kNoRoom) == Bytes::npos) fault("the start failed, but not for memory: " + run.notice);
    } else if (!run.loaded) {
      if (!Shows(run.lines, kNoRoom) || !Shows(run.lines, kStartUpEnded)) fault("loading ended, but not for memory");
    } else if (!run.error) {
      // A refusal that was answered in full, such as that of a buffer that only makes work quicker.
      if (WithoutLogNotice(run.lines) != WithoutLogNotice(clean.lines)) {
        fault("the run went on after a refusal, and showed other lines");
      }
    } else if (!Shows(run.lines, kNoRoom)) {
      // A game that has already failed may be refused the log of its failure, which it then does without.
      if (!clean.error || WithoutLogNotice(run.lines) != WithoutLogNotice(clean.lines)) {
        fault("the run ended in an error other than the memory error");
      }
    } else if (Shows(run.lines, "行目で") && !Shows(run.lines, kCallStack)) {
      fault("the memory error came without the call stack");
    }
    if (const auto after = Progress(sweep.Folder()); after != progress) {
      Bytes changed;
      for (const auto& [name, content] : after) {
        if (!progress.contains(name) || progress.at(name) != content) changed += " " + name.string();
      }
      for (const auto& [name, content] : progress) {
        if (!after.contains(name)) changed += " -" + name.string();
      }
      fault("the saves differ from those before the run:" + changed);
    }
    RestoreProgress(sweep.Folder(), progress);

    if (run.started && run.loaded && !run.escaped) {
      const std::vector<Bytes> played_on = sweep.PlayFromTheTitle();
      if (played_on != from_the_title) fault("playing on from the title showed other lines", &played_on);
      RestoreProgress(sweep.Folder(), progress);
    }
    if (faults > kMostFaultsShown) break;
  }

  // Should allocations stop being counted, the sweep would pass without refusing any.
  EXPECT_GT(refusals, 0) << "no allocation was refused";

  // The games that the refused runs left behind left nothing to this one.
  const Outcome last = sweep.Play(0);
  EXPECT_EQ(last.lines, clean.lines);
  EXPECT_EQ(Progress(sweep.Folder()), progress);
}

INSTANTIATE_TEST_SUITE_P(Games, AllocationRefusal, testing::ValuesIn(kGames), [](const auto& info) {
  Bytes name = info.param.name;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
}  // namespace vokuna
