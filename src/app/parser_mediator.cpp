#include "app/parser_mediator.h"

#include <deque>
#include <unordered_set>

#include "app/config.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/logical_line.h"
#include "platform/file_reading.h"
#include "platform/game_folder.h"

namespace vokuna::ParserMediator {
namespace {

struct ParserWarning {
  Text message;
  std::optional<ScriptPosition> position;
  int level;
};

VokunaConsole* warning_console = nullptr;

// The console keeps only its latest lines, at most as many as the history holds, and a warning takes one line at least.
// So the older warnings beyond that number could never be seen, and are not kept either: a table of millions of faulty
// lines would otherwise hold them all until loading ends.
std::deque<ParserWarning> warnings;

bool PassesLevelFilter(int level) { return level >= Config::DisplayWarningLevel || Program::AnalysisMode; }

// What a debug command gets wrong is reported by the command itself.
bool IsCollecting() { return !Muted && warning_console && !warning_console->RunQSBFromMemory(); }

// A line is a text, a comma and a name. A backslash before a comma puts that comma into the text.
void ReadRename(TextView line, RenameTable& table) {
  std::vector<TextView> pieces = Split(line, u"\\,");
  const std::vector<TextView> fields = Split(pieces.back(), u',');
  if (fields.size() < 2) return;
  pieces.back() = fields[0];
  table.Set(Trim(fields[1]), Trim(Join(pieces, u",")));
}

}  // namespace

void Initialize(VokunaConsole* console) { warning_console = console; }

void Reset() {
  warning_console = nullptr;
  warnings.clear();
  RenameDic.reset();
}

void ConfigWarn(TextView message, const ScriptPosition* position, int level) {
  if (!PassesLevelFilter(level)) return;
  warnings.push_back({Text(message), position ? std::optional(*position) : std::nullopt, level});
  if (std::ssize(warnings) > Config::MaxLog) warnings.pop_front();
}

void Warn(TextView message, const ScriptPosition* position, int level) {
  if (IsCollecting()) ConfigWarn(message, position, level);
}

void Warn(TextView message, LogicalLine& line, int level, bool is_error, bool is_back_comp) {
  if (is_error) line.MarkError(message);
  if (!PassesLevelFilter(level) || (is_back_comp && !Config::WarnBackCompatibility)) return;
  const ScriptPosition position = line.Position();
  Warn(message, &position, level);
}

bool HasWarning() { return !warnings.empty(); }

void FlushWarningList() {
  for (const ParserWarning& warning : std::exchange(warnings, {})) {
    warning_console->PrintWarning(warning.message, warning.position ? &*warning.position : nullptr, warning.level);
  }
}

RefusalListener WarnOfFilesOutside() {
  // A path is told once however it was spelled, as the game's own and as one that the user named for a check.
  return RefusalListener([told = std::unordered_set<Text>()](TextView path) mutable {
    const TextView folder = Program::ExeDir;
    const TextView name = path.starts_with(folder) ? path.substr(folder.size()) : path;
    if (!told.emplace(name).second) return;
    const Text message = Concat(u'"', name, u"\"はゲームフォルダの外を指しているため使用できません");
    // Before there is a console, only the configuration's way collects.
    warning_console ? Warn(message, nullptr, 1) : ConfigWarn(message, nullptr, 1);
  });
}

void LoadVyrExRenameFile(TextView path) {
  RenameTable& table = RenameDic.emplace();
  const Text content = ReadTextFile(path).value_or(u"");
  for (const TextView line : SplitLines(content)) {
    if (!line.starts_with(u';')) ReadRename(line, table);
  }
}

}  // namespace vokuna::ParserMediator
