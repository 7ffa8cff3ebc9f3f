// The lines that the console prints on its own account, and the log file.

#include "app/config.h"
#include "app/desktop_services.h"
#include "app/program.h"
#include "app/script_position.h"
#include "console/vokuna_console.h"
#include "platform/file_writing.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// What a button that points at a place in a script sends. No editor is ever opened for it.
constexpr TextView kErrorButtonInput = u"__openFileWithDebug__";

// Only by the name: what the name leads to is the file system's to check, and then the write fails.
bool IsUnderGameFolder(TextView path) {
  const TextView folder = Program::ExeDir;
  return path.size() >= folder.size() && EqualsIgnoreCase(path.substr(0, folder.size()), folder);
}

bool outputLog(TextView path, const VokunaConsole& console) {
  constexpr TextView kFailureCaption = u"ログ出力失敗";
  if (!IsUnderGameFolder(path)) {
    MessageBox::Show(u"ログファイルは実行ファイル以下のディレクトリにのみ保存できます", kFailureCaption);
    return false;
  }
  try {
    ReplaceTextFile(path, console.GetDisplayStrings());
    return true;
  } catch (const std::exception&) {
    MessageBox::Show(u"ログの出力に失敗しました", kFailureCaption);
    return false;
  }
}

}  // namespace

void VokunaConsole::PrintError(TextView text) {
  if (text.empty()) return;
  DebugPrint(text);
  DebugNewLine();
  PrintFlush(false);
  UseUserStyle = false;
  buffer_.AppendPlainText(text, Style());
  StoreSingleLine(force_temporary_, true);
}

void VokunaConsole::PrintSystemLine(TextView text) {
  PrintFlush(false);
  UseUserStyle = false;
  PrintSingleLine(text);
}

void VokunaConsole::PrintErrorButton(TextView text, const ScriptPosition* position) {
  if (text.empty()) return;
  DebugPrint(text);
  DebugNewLine();
  UseUserStyle = false;
  buffer_.AppendErrButton(text, Style(), kErrorButtonInput, position);
  StoreSingleLine(false, true);
}

void VokunaConsole::PrintWarning(TextView text, const ScriptPosition* position, int level) {
  if (level < Config::DisplayWarningLevel && !Program::AnalysisMode) return;
  const ScopedValue lasting(force_temporary_, false);
  const Text heading = Concat(u"警告Lv", level, u':');
  if (!position) {
    PrintError(Concat(heading, text));
  } else if (position->LineNo < 0) {
    PrintErrorButton(Concat(heading, position->Filename(), u':', text), position);
  } else {
    PrintErrorButton(Concat(heading, position->Filename(), u':', position->LineNo, u"行目:", text), position);
    if (position->RowLine) PrintError(*position->RowLine);
  }
}

bool VokunaConsole::OutputLog(TextView path) {
  const Text full_path = path.empty() ? Program::ExeDir + u"vokuna.log" : Text(path);
  last_log_.reset();
  if (!outputLog(full_path, *this)) return false;
  last_log_ = full_path;
  PrintSystemLine(Concat(u"※※※ログファイルを", full_path, u"に出力しました※※※"));
  RefreshStrings(true);
  return true;
}

}  // namespace vokuna
