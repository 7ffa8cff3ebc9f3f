// Loading scripts again while the game waits.

#include "app/config.h"
#include "app/desktop_services.h"
#include "console/vokuna_console.h"
#include "platform/scope_guard.h"
#include "process/process.h"

namespace vokuna {

void VokunaConsole::ReloadQsb() {
  Reload([this] { process_->ReloadQsb(); });
}

void VokunaConsole::ReloadPartialQsb(const std::vector<Text>& paths) {
  Reload([&] { process_->ReloadPartialQsb(paths); });
}

void VokunaConsole::ReloadFolder(TextView folder) {
  std::vector<Text> paths;
  for (Config::ListedFile& file : Config::GetScriptFiles(folder)) paths.push_back(std::move(file.path));
  ReloadPartialQsb(paths);
}

void VokunaConsole::Reload(const std::function<void()>& load) {
  if (IsInitializing() || IsError()) {
    MessageBox::Show(IsError() ? u"エラー発生時はこの機能は使えません" : u"初期化中はこの機能は使えません");
    return;
  }
  // Forces refreshing on for the notices, even if the game has switched it off, and restores the
  // game's setting on return.
  const ScopedValue refreshing(redraw_, ConsoleRedraw::Normal);
  // Must be recorded before the next two lines, or ReloadQsbFinished would bring back a stopped
  // timer and the initializing state.
  suspended_ = {State(), request_, input_timer_.Enabled()};
  input_timer_.SetEnabled(false);
  state_ = ConsoleState::Initializing;

  PrintTemporaryLine(u"QSB再読み込み中……");
  {
    const ScopedValue temporary(force_temporary_, true);
    load();
  }
  PrintTemporaryLine(u"再読み込み完了");
  RefreshStrings(true);
  Generations.KeepButtons();
}

// Puts the recorded wait back by SetRequest and not by WaitInput, so the time limit is not armed a
// second time.
void VokunaConsole::ReloadQsbFinished() {
  SetRequest(suspended_.request);
  state_ = suspended_.state;
  PrintSingleLine(u" ");
  input_timer_.SetEnabled(suspended_.timer_was_running);
}

}  // namespace vokuna
