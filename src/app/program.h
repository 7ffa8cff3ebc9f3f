#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/types.h"

namespace vokuna {

class FrontEnd;

// The folder that the host chose. It is set before the interpreter starts.
namespace Sys {

// The storage root, and the game's folder below it, which ends in "/".
inline Text WorkFolder;
inline Text ExeDir;

void SetWorkFolder(TextView folder);

// Also bounds every file access to the game's folder (platform/game_folder.h), until the game is left.
void SetSourceFolder(TextView folder);
void LeaveSourceFolder();

}  // namespace Sys

// The interpreter's entry point, and the folders and modes of the game that it started.
namespace Program {

// Each ends in "/".
inline Text ExeDir;
inline Text CsvDir;
inline Text QsbDir;
inline Text DebugDir;
inline Text DatDir;
inline Text ContentDir;

// The host sets this before each start; the argument "-DEBUG" also turns it on.
inline bool debugMode = false;
inline bool DebugMode() { return debugMode; }

// In analysis mode only these scripts, and those of these folders, are loaded, and they are checked instead of played.
inline bool AnalysisMode = false;
inline std::vector<Text> AnalysisFiles;

// How far start-up came. Each but the first stops it before the window is asked to make a console, with a message
// box that says why; the host may say it better in words of its own.
enum class StartResult { Started, MissingFolder, DataFolderOutside, ScriptFolderOutside, Refused };

// Why no game can be played on this system, or none. Each host asks first, before it writes anything, and ends with
// status 2 when there is a reason: game files are read, and the memory budget is kept, through the system's files of
// the process (platform/process_files.h).
std::optional<Text> UnfitSystem();

// Loads the game in Sys::ExeDir and runs it up to its first wait for input. The previous game must have been
// destroyed.
StartResult Main(FrontEnd& window, std::span<const Text> args = {});

}  // namespace Program

}  // namespace vokuna
