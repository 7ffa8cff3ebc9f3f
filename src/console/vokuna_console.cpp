#include "console/vokuna_console.h"

#include "app/config.h"
#include "app/front_end.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/program.h"
#include "console/content/app_contents.h"
#include "console/key_macro.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "process/process.h"

namespace vokuna {

VokunaConsole::VokunaConsole(FrontEnd& window) : window_(window), background_rgb_(Config::BackColor.ToRgb()) {
  // The window may have shown another game before.
  window_.Title.clear();
  window_.ScrollBar = {};
  input_timer_.SetInterval(kTimerInterval);
  redraw_timer_.SetInterval(kTimerInterval);
}

VokunaConsole::~VokunaConsole() {
  // A game that has filled its memory must still be left.
  const MemoryBudget::Granted granted;
  Dispose();
  process_.reset();
  if (GlobalStatic::Console != this) return;
  AppContents::UnloadContents();
  KeyMacro::Reset();
  GlobalStatic::Reset();
}

void VokunaConsole::Initialize() {
  GlobalStatic::Console = this;
  GlobalStatic::MainWindow = &window_;
  try {
    process_ = std::make_unique<Process>(*this);
    GlobalStatic::Process = process_.get();
    ClearDisplay();
    game_loaded_ = process_->Initialize();
  } catch (const std::bad_alloc&) {
    // Loading reports its own refusals with the warnings that led to them; these come before it could.
    game_loaded_ = false;
    PrintSystemLine(kNoMemory);
    PrintSystemLine(kStartUpEnded);
  }
  if (game_loaded_) {
    callVokunaProgram({});
  } else {
    state_ = ConsoleState::Error;
    OutputLog();
    PrintFlush(false);
  }
  RefreshStrings(true);
}

void VokunaConsole::Dispose() {
  input_timer_.Dispose();
  redraw_timer_.Dispose();
}

void VokunaConsole::GotoTitle() {
  if (!game_loaded_) return;
  try {
    // What the title resets is given back before anything else is done: a game that has filled its memory could not
    // take even the few bytes that clearing the screen asks for.
    process_->BeginTitle();
    input_timer_.SetEnabled(false);
    ClearDisplay();
    UseUserStyle = false;
    redraw_ = ConsoleRedraw::Normal;
    user_style_ = default_style_;
    window_.ResourcePrepareSimple();
    ReadAnyKey();
    callVokunaProgram({});
  } catch (const std::bad_alloc& error) {
    ReportRefusal(error);
  }
  RefreshStrings(true);
}

void VokunaConsole::callVokunaProgram(TextView input) {
  try {
    if (doInputToVokunaProgram(input) && !IsError()) RunScript();
  } catch (const std::bad_alloc& error) {
    ReportRefusal(error);
  }
}

void VokunaConsole::RunScript() {
  // Skipping through an endless series of waits makes runs too short for the run loop ever to ask.
  if (window_.StopRequested()) return Quit();
  try {
    state_ = ConsoleState::Running;
    process_->DoScript();
    if (state_ == ConsoleState::Running) {
      state_ = ConsoleState::Error;
      PrintError(u"vokunaのエラー：プログラムの状態を特定できません");
    }
    if (IsError() && !noOutputLog) OutputLog();
    PrintFlush(false);
    if (IsWaitingInput() && request_.NeedValue()) {
      Generations.newGeneration(request_.InputType, process_->getCurrentLine());
    }
  } catch (const std::bad_alloc& error) {
    ReportRefusal(error);
  }
}

// What the console does around the script, such as echoing an input or ending a line, takes memory too. A refusal
// there ends the game as one in the script would, at the line where the script stands.
void VokunaConsole::ReportRefusal(const std::bad_alloc& error) {
  process_->ReportErrorBesideScript(error);
  if (!noOutputLog) OutputLog();
  PrintFlush(false);
}

void VokunaConsole::Await() {
  if (state_ != ConsoleState::Running) return Quit();
  RefreshStrings(true);
  state_ = ConsoleState::Sleep;
  process_->UpdateCheckInfiniteLoopState();
  state_ = ConsoleState::Running;
}

void VokunaConsole::ThrowError(bool play_sound) {
  if (play_sound) Hand::Play();
  Generations.forceUpdateGeneration();
  UseUserStyle = false;
  PrintFlush(false);
  RefreshStrings(false);
  state_ = ConsoleState::Error;
}

void VokunaConsole::SetWindowTitle(TextView title) {
  if (Program::debugMode) debug_title_ = Text(title);
  window_.Title = Concat(title, Program::debugMode ? u" (Debug Mode)" : u"");
}

const Text& VokunaConsole::GetWindowTitle() const { return debug_title_ ? *debug_title_ : window_.Title; }

void VokunaConsole::SetVokunaVersionInfo(TextView text) { window_.TextBox.Text = text; }

int VokunaConsole::ClientWidth() const { return window_.ScreenSize().Width; }

int VokunaConsole::ClientHeight() const { return window_.ScreenSize().Height; }

bool VokunaConsole::IsWaitingEnterKey() const {
  return state_ == ConsoleState::Quit || IsError() || IsWaitingFor(vokuna::InputType::EnterKey) || IsWaitAnyKey();
}

bool VokunaConsole::IsWaitingInputSomething() const {
  return IsWaitingFor(vokuna::InputType::IntValue) || IsWaitingFor(vokuna::InputType::StrValue);
}

}  // namespace vokuna
