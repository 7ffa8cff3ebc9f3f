// Loading a game, and loading its scripts again.

#include "app/config.h"
#include "app/config_data.h"
#include "app/desktop_services.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "console/content/app_contents.h"
#include "console/key_macro.h"
#include "console/vokuna_console.h"
#include "loader/constant_data.h"
#include "loader/game_base.h"
#include "loader/header_file_loader.h"
#include "loader/label_dictionary.h"
#include "loader/qsb_loader.h"
#include "platform/file_reading.h"
#include "platform/game_folder.h"
#include "process/error_report.h"
#include "process/flow/game_flow.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// Shows the waiting warnings and the reason why start-up ends. Always false.
bool Abandon(VokunaConsole& console, TextView reason) {
  // The warnings go out first, so the reason stands below them.
  ParserMediator::FlushWarningList();
  console.PrintSystemLine(reason);
  return false;
}

// When a file has drawn warnings, shows them and asks the player whether to quit.
bool GoesOnAfterWarnings(VokunaConsole& console, TextView file, TextView caption) {
  // True means that start-up goes on, so a file without warnings asks nothing.
  if (!ParserMediator::HasWarning()) return true;
  ParserMediator::FlushWarningList();
  const Text question = Concat(file, u"に異常があります\nVokunaを終了しますか");
  // Every answer other than Yes goes on, with the warnings already shown.
  if (MessageBox::Show(question, caption, MessageBoxButtons::YesNo) != DialogResult::Yes) return true;
  return Abandon(console, Concat(file, u"に異常があり、終了が選択されたため処理を終了しました"));
}

void LoadKeyMacros(VokunaConsole& console) {
  const Text path = Program::ExeDir + u"macro.txt";
  // A missing macro file is passed over in silence, unlike a missing _Rename.csv, which is
  // reported.
  if (!Config::UseKeyMacro || Program::AnalysisMode || !FileExists(path)) return;
  if (Config::DisplayReport) console.PrintSystemLine(LoadingMessage(u"macro.txt"));
  KeyMacro::LoadMacroFile(path);
}

bool LoadReplacements(VokunaConsole& console) {
  const Text path = Program::CsvDir + u"_Replace.csv";
  if (Config::UseReplaceFile && !Program::AnalysisMode && FileExists(path)) {
    if (Config::DisplayReport) console.PrintSystemLine(LoadingMessage(u"_Replace.csv"));
    ConfigData::Instance().LoadReplaceFile(path);
    if (!GoesOnAfterWarnings(console, u"_Replace.csv", u"_Replace.csvエラー")) return false;
  }
  // This runs even when no replacement file was read, so the settings are taken over from
  // ConfigData in either case. The line string is passed on afterwards.
  Config::SetReplace(ConfigData::Instance());
  console.setStBar(Config::DrawLineString);
  return true;
}

void LoadRenames(VokunaConsole& console) {
  if (!Config::UseRenameFile) return;
  const Text path = Program::CsvDir + u"_Rename.csv";
  // The missing file is reported because the setting asks for it, but start-up goes on without
  // renames.
  if (!FileExists(path)) return console.PrintError(u"csv\\_Rename.csvが見つかりません");
  if (Config::DisplayReport || Program::AnalysisMode) console.PrintSystemLine(LoadingMessage(u"_Rename.csv"));
  ParserMediator::LoadVyrExRenameFile(path);
}

// The files named for a check, each folder among them in the order that the game's own scripts load in.
std::vector<Text> AnalysisScripts() {
  std::vector<Text> paths;
  for (const Text& named : Program::AnalysisFiles) {
    // A name that is not a folder is passed on as it stands, without a test that the file exists.
    if (!FolderExists(named)) {
      paths.push_back(named);
      continue;
    }
    // A folder's scripts take its place in the list: a file, a folder holding two scripts and
    // another file give four paths in that order.
    for (Config::ListedFile& file : Config::GetScriptFiles(named)) paths.push_back(std::move(file.path));
  }
  return paths;
}

}  // namespace

bool Process::Initialize() {
  // Macros stay off while settings, tables and headers load. LoadScripts sets the flag anew once
  // the headers are in.
  LexicalAnalyzer::UseMacro = false;
  initialiing = true;
  ParserMediator::Initialize(&console_);
  try {
    // The listener has a name so that it lives until the try block ends; an unnamed one would be
    // gone after this statement.
    const RefusalListener refusals = ParserMediator::WarnOfFilesOutside();
    // The order matters, as each stage uses what the earlier ones set up, and the first one to
    // give false keeps the rest from running.
    if (!LoadSettings() || !LoadTables() || !LoadScripts()) return false;
    initialiing = false;
    // This only sets where the game begins; the run loop carries it out later.
    state_->Begin(BeginType::TITLE);
    return true;
  } catch (const std::exception& error) {
    // No script line is running yet, so the report gets a null line.
    ErrorReport(console_, error).handleException(nullptr, *state_);
    console_.PrintSystemLine(kStartUpEnded);
    return false;
  }
}

bool Process::LoadSettings() {
  if (!GoesOnAfterWarnings(console_, u"コンフィグファイル", u"コンフィグエラー")) return false;
  if (!AppContents::LoadContents()) {
    return Abandon(console_, u"リソースフォルダ読み込み中に異常が発見されたため処理を終了します");
  }
  ParserMediator::FlushWarningList();

  LoadKeyMacros(console_);
  if (!LoadReplacements(console_)) return false;
  LoadRenames(console_);

  if (!Config::DisplayReport) {
    // With the reports off, this one label stands in for the separate loading messages.
    console_.PrintSingleLine(Config::LoadLabel);
    console_.RefreshStrings(true);
  }
  return true;
}

bool Process::LoadTables() {
  // Each object is built from earlier ones: the evaluator takes the game base and the constants,
  // the identifiers take the evaluator's data, and the mediator takes the evaluator. The global
  // pointers do not own anything; each is set as soon as its object exists, and the members keep
  // the objects alive.
  gamebase_ = std::make_unique<GameBase>();
  if (!gamebase_->LoadGameBaseCsv(Program::CsvDir + u"GAMEBASE.CSV")) {
    return Abandon(console_, u"GAMEBASE.CSVの読み込み中に問題が発生したため処理を終了しました");
  }
  // A game base without a window title gives an empty one.
  console_.SetWindowTitle(gamebase_->ScriptWindowTitle.value_or(Text()));
  GlobalStatic::GameBaseData = gamebase_.get();

  constant_ = std::make_unique<ConstantData>();
  constant_->LoadData(Program::CsvDir, console_, Config::DisplayReport);
  GlobalStatic::ConstantData = constant_.get();

  evaluator_ = std::make_unique<VariableEvaluator>(*gamebase_, *constant_);
  GlobalStatic::VEvaluator = evaluator_.get();
  identifiers_ = std::make_unique<IdentifierDictionary>(evaluator_->VariableData());
  GlobalStatic::IdentifierDictionary = identifiers_.get();
  exm_ = std::make_unique<ExpressionMediator>(this, evaluator_.get(), &console_);
  GlobalStatic::EMediator = exm_.get();
  label_dictionary_ = std::make_unique<LabelDictionary>();
  GlobalStatic::LabelDictionary = label_dictionary_.get();
  return true;
}

bool Process::LoadScripts() {
  // Headers come before scripts because they fill the identifiers that the script loader reaches
  // through the mediator and the globals.
  if (!HeaderFileLoader::LoadHeaderFiles(Program::QsbDir, Config::DisplayReport, console_, *identifiers_)) {
    return Abandon(console_, u"QSHの読み込み中にエラーが発生したため処理を終了しました");
  }
  // Whether macros are needed is known only after the headers have been read.
  LexicalAnalyzer::UseMacro = identifiers_->UseMacro();

  QsbLoader loader(console_, *exm_, *this);
  bool clean = false;
  if (Program::AnalysisMode) {
    const std::vector<Text> scripts = AnalysisScripts();
    // What the walk passed over is told before what the scripts hold.
    ParserMediator::FlushWarningList();
    clean = loader.loadQsbs(scripts, *label_dictionary_);
  } else {
    clean = loader.LoadQsbFiles(Program::QsbDir, Config::DisplayReport, *label_dictionary_);
  }
  // A load that was not clean does not stop start-up: the flow receives the flag, and the stage
  // still succeeds.
  flow_ = std::make_unique<GameFlow>(*exm_, *gamebase_, clean);
  return true;
}

void Process::ReloadQsb() {
  const RefusalListener refusals = ParserMediator::WarnOfFilesOutside();
  // The state is saved before loading, so the reload works on a clone and the interrupted state is
  // kept.
  BeginReload();
  // The existing label dictionary is passed in again, while the tables and the header files are
  // not reloaded.
  QsbLoader(console_, *exm_, *this).LoadQsbFiles(Program::QsbDir, /*report=*/false, *label_dictionary_);
  console_.ReadAnyKey();
}

void Process::ReloadPartialQsb(const std::vector<Text>& paths) {
  const RefusalListener refusals = ParserMediator::WarnOfFilesOutside();
  BeginReload();
  // Only the given paths are loaded, into the same label dictionary.
  QsbLoader(console_, *exm_, *this).loadQsbs(paths, *label_dictionary_);
  console_.ReadAnyKey();
}

void Process::BeginReload() {
  // Saving has to come first: the reload code then lands in the clone, and loadPrevState can bring
  // back the interrupted state with its own code.
  saveCurrentState();
  state_->SystemState = SystemStateCode::System_Reloadqsb;
}

}  // namespace vokuna
