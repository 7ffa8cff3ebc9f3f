// The commands that are typed behind "@", and what debug mode keeps for the author of a game.

#include "app/config.h"
#include "app/front_end.h"
#include "app/program.h"
#include "console/debug_statement.h"
#include "console/vokuna_console.h"
#include "loader/line_store.h"
#include "loader/logical_line.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "process/process.h"

namespace vokuna {

// Expects the "@" still in front. The command is echoed and flushed before it runs, so its own
// output comes below it, and a lone "@" is only echoed.
void VokunaConsole::doSystemCommand(TextView command) {
  if (input_timer_.Enabled()) {
    PrintError(u"タイマー系命令の待ち時間中はコマンドを入力できません");
  } else if (IsInProcess()) {
    PrintError(u"スクリプト実行中はコマンドを入力できません");
  } else {
    Print(command);
    PrintFlush(false);
    RefreshStrings(true);
    if (command.size() > 1) RunNamedCommand(command.substr(1));
  }
  RefreshStrings(true);
}

void VokunaConsole::RunNamedCommand(TextView name) {
  const auto is = [name](TextView keyword) { return Equals(name, keyword, Config::SCVariable); };
  if (is(u"REBOOT")) return FrontEnd::Reboot();
  if (is(u"QUIT") || is(u"EXIT")) return FrontEnd::Close();
  if (is(u"CONFIG")) return FrontEnd::ShowConfigDialog();

  if (is(u"OUTPUT") || is(u"OUTPUTLOG")) {
    OutputLog();
  } else if (is(u"DEBUG")) {
    OpenDebugDialog();
  } else if (!Config::UseDebugCommand) {
    PrintError(u"デバッグコマンドを使用できない設定になっています");
  } else {
    // A name that is none of the fixed words is run as a script statement. The flush behind it
    // stores text that the statement printed without ending its line.
    DebugCommand(name, Config::ChangeMasterNameIfDebug, false);
    PrintFlush(false);
  }
}

// There is no debug window, so what it would show goes to the host's log.
void VokunaConsole::OpenDebugDialog() {
  if (!Program::debugMode) return PrintError(u"デバッグウインドウは-Debug引数付きで起動したときのみ使えます");
  Logger::Info(GetDebugTraceLog());
  Logger::Info(debug_log_);
}

// Runs one statement in the middle of a wait and then puts the game back where it was. The parsed
// line is held by reference, so the store has to live until the statement has run.
void VokunaConsole::DebugCommand(TextView command, bool munchkin, bool output_debug_console) {
  LineStore store;
  process_->saveCurrentState();
  running_debug_command_ = true;
  // The state is captured here, before the statement can change it, and put back on every way out,
  // so the game goes on waiting as before even after a failure.
  const ScopeExit restore([this, state = State()] {
    process_->loadPrevState();
    state_ = state;
    running_debug_command_ = false;
  });

  try {
    InstructionLine& line = ParseDebugStatement(store, command, output_debug_console);
    process_->DoDebugNormalFunction(line, munchkin);
    // Reached only when the statement has run without throwing, so a failed assignment is not
    // shown.
    if (line.FunctionCode() == FunctionCode::SET && !output_debug_console) PrintSingleLine(command);
  } catch (const std::exception& error) {
    if (output_debug_console) {
      DebugPrint(MessageOf(error));
      DebugNewLine();
    } else {
      PrintError(MessageOf(error));
    }
    // The guard fires only when the function ends, so the calls that the failed statement left are
    // cleared before the saved state is loaded.
    process_->clearMethodStack();
  }
}

void VokunaConsole::DebugPrint(TextView text) {
  if (!Program::debugMode) return;
  debug_log_ += text;
  // Cutting only at twice the length keeps the cost of a print constant.
  if (debug_log_.size() > 2 * kDebugLogLength) debug_log_.erase(0, debug_log_.size() - kDebugLogLength);
}

// The trace is the game's, so the calls that a debug command makes stay out of it.
bool VokunaConsole::IsTracing() const { return Program::debugMode && !RunQSBFromMemory(); }

void VokunaConsole::DebugAddTraceLog(TextView entry) {
  if (IsTracing()) trace_.emplace_back(entry);
}

void VokunaConsole::DebugRemoveTraceLog() {
  // The trace can already be empty when a call returns, for instance after it has been cleared.
  if (IsTracing() && !trace_.empty()) trace_.pop_back();
}

void VokunaConsole::DebugClearTraceLog() {
  if (IsTracing()) trace_.clear();
}

Text VokunaConsole::GetDebugTraceLog() const {
  Text log = u"*実行中の行\n";
  const LogicalLine* line = process_->GetScaningLine();
  // A line that belongs to no label is reported like no line at all, since there would be no
  // function name to show.
  if (line && line->ParentLabelLine) {
    log += Concat(u"ファイル名:", line->Filename(), u"\n行番号:", line->LineNo(), u" 関数名:",
                  line->ParentLabelLine->LabelName(), u'\n');
  } else {
    log += u"ファイル名:なし\n行番号:なし 関数名:なし\n";
  }
  log += u"\n*スタックトレース\n";
  // Calls are added at the back, so walking backwards puts the innermost one first.
  for (auto entry = trace_.rbegin(); entry != trace_.rend(); ++entry) log += Concat(*entry, u'\n');
  return log;
}

}  // namespace vokuna
