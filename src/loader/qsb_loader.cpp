/*
 * Loads script files and then checks the program that they make up. LoadQsbFiles starts from an
 * empty label dictionary, while loadQsbs keeps the labels of other files; both run loadQsb for
 * each file and CheckProgram once at the end. The list of #ONLY names, the line count and the
 * clean flag build up across the files and are not reset, so an object serves one load.
 */
#include "loader/qsb_loader.h"

#include <new>

#include "app/config.h"
#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/function_declaration.h"
#include "loader/label_dictionary.h"
#include "loader/script_checker.h"
#include "loader/script_file_reader.h"
#include "platform/exception.h"
#include "platform/file_reading.h"
#include "platform/heap_reserve.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "script/vyr_stream_reader.h"

namespace vokuna {
namespace {

// Lines and terms take 10 to 30 bytes of memory for each byte of script, the more the shorter the lines are. Expecting
// too much costs only address space.
constexpr size_t kMemoryPerScriptByte = 32;

size_t ExpectedMemory(const std::vector<Config::ListedFile>& files) {
  size_t bytes = 0;
  // A total of 1 MiB of script makes the expected memory 32 MiB.
  for (const Config::ListedFile& file : files) bytes += FileSize(file.path);
  return bytes * kMemoryPerScriptByte;
}

// A file that is loaded again must get the name that the full load gave it, or it would not replace itself.
TextView NameOfScript(TextView path) {
  // With the folder "game/qsb/", the path "Game/QSB/sub/a" gives "sub/a". A path shorter than the
  // folder cannot match and stays whole. The result is a view into the path, which must outlive
  // it.
  const TextView folder = Program::QsbDir;
  const bool is_inside = !Program::AnalysisMode && EqualsIgnoreCase(path.substr(0, folder.size()), folder);
  return is_inside ? path.substr(folder.size()) : path;
}

}  // namespace

bool QsbLoader::LoadQsbFiles(TextView folder, bool report, LabelDictionary& labels) {
  // Cleared first, so a load that fails before the declarations are parsed leaves the labels
  // marked as not ready.
  labels.Initialized = false;
  const std::vector<Config::ListedFile> files = Config::GetScriptFiles(folder);
  // Held until the function returns, so it covers the checks as well as the reading.
  const HeapReserve reserve(ExpectedMemory(files));
  try {
    labels.RemoveAll();
    for (const Config::ListedFile& file : files) {
      if (report) console_.PrintSystemLine(LoadingMessage(file.name));
      loadQsb(file.path, file.name, labels);
    }
    CheckProgram(report, labels);
    return clean_;
  } catch (const std::bad_alloc&) {
    // Lack of memory is left to the caller. This handler must stand before the one for
    // std::exception, from which bad_alloc derives.
    throw;
  } catch (const NoRoomCodeVE&) {
    throw;
  } catch (const std::exception& error) {
    ParserMediator::FlushWarningList();
    Hand::Play();
    console_.PrintError(kUnexpectedErrorHeading);
    console_.PrintError(Describe(error));
    return false;
  }
}

bool QsbLoader::loadQsbs(const std::vector<Text>& paths, LabelDictionary& labels) {
  labels.Initialized = false;
  for (const Text& path : paths) {
    const TextView name = NameOfScript(path);
    if (Program::AnalysisMode) console_.PrintSystemLine(LoadingMessage(name));
    loadQsb(path, name, labels);
  }
  if (Program::AnalysisMode) console_.NewLine();
  CheckProgram(false, labels);
  return clean_;
}

void QsbLoader::loadQsb(TextView path, TextView name, LabelDictionary& labels) {
  labels.AddFilename(name);
  VyrStreamReader reader(Config::UseRenameFile);
  // A file that cannot be opened is reported and passed over; the others still load, and the clean
  // flag stays as it was.
  if (!reader.Open(path, name)) return console_.PrintError(CannotOpenMessage(name));
  ScriptFileReader file(labels, console_, process_, only_names_);
  file.Read(reader);
  line_count_ += file.LineCount();
  clean_ = clean_ && file.Clean();
}

void QsbLoader::CheckProgram(bool report, LabelDictionary& labels) {
  const auto begin_stage = [&](TextView announcement) {
    // Flushing comes first, so that the warnings of the finished stage are not held back into the
    // next one. It happens even when nothing is announced.
    ParserMediator::FlushWarningList();
    if (report) console_.PrintSystemLine(announcement);
  };
  begin_stage(u"ユーザー定義関数のリストを構築中・・・");
  // Runs only after the last file is read, when the labels of all files are registered.
  setLabelsArg(labels, exm_, process_);
  labels.Initialized = true;

  begin_stage(u"スクリプトの構文チェック中・・・");
  ScriptChecker(labels, console_, process_).checkScript(line_count_);
  begin_stage(u"ロード完了");
}

}  // namespace vokuna
