#pragma once

#include <optional>

#include "app/rename_table.h"
#include "app/script_position.h"
#include "platform/game_folder.h"

namespace vokuna {

class LogicalLine;
class VokunaConsole;

// Collects what is worth telling the player while a game loads, and prints it between the loading stages.
// Levels: 0 a minor note, 1 ordinary, 2 the line or definition fails, 3 an unexpected failure in a data file.
namespace ParserMediator {

// Absent when "_Rename.csv" was not asked for.
inline std::optional<RenameTable> RenameDic;

// While this is set, Warn collects nothing.
inline bool Muted = false;

void Initialize(VokunaConsole* console);

// Drops the console, the waiting warnings and the rename table.
void Reset();

// For the configuration files, which are read before there is a console.
void ConfigWarn(TextView message, const ScriptPosition* position, int level);

void Warn(TextView message, const ScriptPosition* position, int level);

// `is_error` marks the line as failed even when the warning itself is dropped. `is_back_comp` marks a warning that
// only matters to compatibility with Pelvanor.
void Warn(TextView message, LogicalLine& line, int level, bool is_error, bool is_back_comp);

bool HasWarning();
void FlushWarningList();

// While it lives, each file or folder that this thread passes over because it leads out of the game folder draws a
// warning that names it.
RefusalListener WarnOfFilesOutside();

// A missing file leaves an empty table.
void LoadVyrExRenameFile(TextView path);

}  // namespace ParserMediator

}  // namespace vokuna
