#include "app/program.h"

#include <new>

#include "app/config.h"
#include "app/config_data.h"
#include "app/errors.h"
#include "app/front_end.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "app/paths.h"
#include "platform/encoding.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/game_folder.h"
#include "platform/paths.h"
#include "platform/process_files.h"
#include "platform/text.h"

namespace vokuna {
namespace {

using Program::StartResult;

constexpr TextView kMissingFolderCaption = u"フォルダなし";
constexpr TextView kNoProcessFiles =
    u"このプロセスのprocファイルシステムが/procにないため起動できません。"
    u"ゲームのファイルを安全に読むことと、メモリの上限を守ることに必要です";

// Stands where a desktop program would start its message loop.
namespace Application {

void EnableVisualStyles() { Logger::Info(u"Application.EnableVisualStyles"); }
void SetCompatibleTextRenderingDefault() { Logger::Info(u"Application.SetCompatibleTextRenderingDefault"); }

void Run(FrontEnd& window) {
  Logger::Info(u"Application.Run");
  window.Init();
}

}  // namespace Application

// Shows why start-up cannot go on.
bool Refuse(TextView message, TextView caption = {}) {
  MessageBox::Show(message, caption);
  return false;
}

// Nothing that the previous game set may colour this one's start.
void ForgetPreviousGame() {
  GlobalStatic::Reset();
  Program::AnalysisMode = false;
  Program::AnalysisFiles.clear();
  ConfigData& data = ConfigData::Instance();
  data.Clear();
  Config::SetReplace(data);
  Config::SetDebugConfig(data);

  // Until this game's own level is known, every warning is kept.
  Config::DisplayWarningLevel = 0;
}

Text SubFolder(TextView name) {
  const Text lower_case = Concat(Program::ExeDir, name, u'/');
  return FolderExists(lower_case) ? lower_case : Concat(Program::ExeDir, ToUpper(name), u'/');
}

void ResolveFolders() {
  Program::ExeDir = Sys::ExeDir;
  Program::CsvDir = SubFolder(u"csv");
  Program::QsbDir = SubFolder(u"qsb");
  Program::DebugDir = SubFolder(u"debug");
  Program::DatDir = SubFolder(u"dat");
  Program::ContentDir = SubFolder(u"resources");
}

// A folder that leads out of the game is missing to FolderExists, so only a listener tells the two apart. The path
// is the spelling that leads out.
std::optional<Text> PathOutside(TextView name) {
  std::optional<Text> outside;
  const RefusalListener listener([&outside](TextView path) { outside.emplace(path); });
  for (const Text& spelling : {Text(name), ToUpper(name)}) {
    if (!outside) FolderExists(Concat(Program::ExeDir, spelling, u'/'));
  }
  return outside;
}

StartResult RequireFolder(TextView path, TextView name, StartResult outside) {
  if (FolderExists(path)) return StartResult::Started;
  if (const std::optional<Text> link = PathOutside(name)) {
    Refuse(Concat(u'"', *link, u"\" ", name, u"フォルダはゲームフォルダの外を指しているため使用できません"),
           kMissingFolderCaption);
    return outside;
  }
  Refuse(Concat(u'"', path, u"\" ", name, u"フォルダが見つかりません"), kMissingFolderCaption);
  return StartResult::MissingFolder;
}

bool PrepareDebugMode() {
  ConfigData::Instance().LoadDebugConfig();
  try {
    CreateFolder(Program::DebugDir);
    return true;
  } catch (const IOError&) {
    return Refuse(u"debugフォルダの作成に失敗しました", kMissingFolderCaption);
  }
}

// The files to check are the user's, so what lies outside the game is read where it lies, and the links in a folder
// so named are judged as those of the game's folders are; what lies in the game is read as the game reads it. A
// folder is listed as the scripts load, where a folder that cannot be listed is reported as in the game's own. A path
// that the system could not look at is not missing, and is reported with the system's reason.
bool AddAnalysisFiles(const Text& path) {
  const std::error_code unnamed = AllowReading(path);
  const Lookup found = unnamed ? Lookup{.error = unnamed} : LookUp(path);
  if (found.error) return Refuse(Concat(CannotOpenMessage(path), u": ", FromUtf8(found.error.message())));
  if (found.is_folder) {
    Program::AnalysisFiles.push_back(path);
    return true;
  }
  if (!found.is_file) return Refuse(u"与えられたファイル・フォルダは存在しません");
  if (!EqualsIgnoreCase(ExtensionOf(path), u".QSB")) return Refuse(u"ドロップ可能なファイルはQSBファイルのみです");
  Program::AnalysisFiles.push_back(path);
  return true;
}

// Finds the game's folders, reads its configuration and takes the arguments.
StartResult Prepare(std::span<const Text> args) {
  ForgetPreviousGame();
  const RefusalListener refusals = ParserMediator::WarnOfFilesOutside();
  ResolveFolders();
  Application::EnableVisualStyles();
  Application::SetCompatibleTextRenderingDefault();
  // Loading the configuration writes it when it is missing, and nothing is written into a folder that is no game.
  StartResult folders = RequireFolder(Program::CsvDir, u"csv", StartResult::DataFolderOutside);
  if (folders == StartResult::Started) {
    folders = RequireFolder(Program::QsbDir, u"qsb", StartResult::ScriptFolderOutside);
  }
  if (folders != StartResult::Started) return folders;
  ConfigData::Instance().LoadConfig();

  if (!args.empty() && EqualsIgnoreCase(args.front(), u"-DEBUG")) {
    Program::debugMode = true;
    args = args.subspan(1);
  }
  if (Program::debugMode && !PrepareDebugMode()) return StartResult::Refused;
  if (!std::all_of(args.begin(), args.end(), AddAnalysisFiles)) return StartResult::Refused;
  Program::AnalysisMode = !args.empty();
  return StartResult::Started;
}

}  // namespace

void Sys::SetWorkFolder(TextView folder) { WorkFolder = folder; }

void Sys::SetSourceFolder(TextView folder) {
  ExeDir = Utils::NormalizeRootedPath(Concat(WorkFolder, u'/', folder, u'/'));
  SetGameFolder(ExeDir);
}

void Sys::LeaveSourceFolder() {
  ExeDir.clear();
  ClearGameFolder();
}

std::optional<Text> Program::UnfitSystem() {
  if (HasOwnProcessFiles()) return std::nullopt;
  return Text(kNoProcessFiles);
}

StartResult Program::Main(FrontEnd& window, std::span<const Text> args) {
  // What is refused before the game's console can show it, the start-up's own notice says.
  try {
    if (const StartResult prepared = Prepare(args); prepared != StartResult::Started) return prepared;
    Application::Run(window);
    return StartResult::Started;
  } catch (const std::bad_alloc&) {
    Refuse(Concat(NoMemoryMessage(), u'\n', kStartUpEnded));
    return StartResult::Refused;
  }
}

}  // namespace vokuna
