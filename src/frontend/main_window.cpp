/*
 * Carries one game's console over to the view. The interpreter's side fetches textures and
 * resources here and marks the display as dirty; once a frame, Update takes a snapshot of the
 * lines and hands it on with the background colour and the button generation. Init must have run
 * before Update has anything to do, and the state that both sides touch is held in atomics.
 */
#include "frontend/main_window.h"

#include "app/config_data.h"
#include "app/global_static.h"
#include "app/timer.h"
#include "console/content/app_contents.h"
#include "console/vokuna_console.h"
#include "frontend/headless/resource_preparation.h"
#include "frontend/headless/sprite_manager.h"
#include "frontend/view/line_desc.h"
#include "frontend/view/line_diff.h"
#include "frontend/view/vokuna_content.h"
#include "frontend/vokuna_thread.h"
#include "platform/thread.h"

namespace vokuna {

MainWindow::MainWindow(SpriteManager& textures, ResourcePreparation& resources, VokunaContent& view,
                       std::function<void(bool)> show_busy)
    : textures_(textures), resources_(resources), view_(view), show_busy_(std::move(show_busy)) {}

// Freeing a game's terms recurses as deeply as evaluating them.
MainWindow::~MainWindow() {
  RunOnLargeStack([this] { console_.reset(); });
  GlobalStatic::Reset();
  AppContents::UnloadContents();
  ConfigData::Instance().Clear();
  ResourceClear();
}

void MainWindow::Init() {
  if (console_) return;
  console_ = std::make_unique<VokunaConsole>(*this);
  // Published before Initialize runs, so that the main thread can already see the console, find it
  // initializing and show the busy indicator.
  published_console_ = console_.get();
  console_->Initialize();
}

std::shared_ptr<Texture> MainWindow::GetTexture(TextView path) { return textures_.GetTextureInfo(path); }

// Any caller but the worker is one that the main thread waits for, so it would never be served.
std::shared_ptr<Texture> MainWindow::RequestTexture(TextView path) {
  constexpr auto kKeep = SpriteManager::Keep::WhileHeld;
  return VokunaThread::IsWorker() ? textures_.GetTextureInfoOtherThread(path, kKeep)
                                  : textures_.GetTextureInfo(path, kKeep);
}

size_t MainWindow::WindowBytesOf(const ConsoleDisplayLine& line) const { return LineDesc::BytesToShow(line); }

std::vector<Text> MainWindow::GetResourceCSVLines(TextView path) { return resources_.GetResourceCSVLines(path); }

void MainWindow::ResourcePrepareSimple() { resources_.ResourcePrepareSimple(); }

void MainWindow::ResourceClear() { resources_.ResourceClear(); }

void MainWindow::FollowAnswer() { view_.FollowAnswer(); }

void MainWindow::Update(bool skipping) {
  const VokunaConsole* console = Console();
  if (!console) return;
  if (console->IsInitializing()) {
    // No return follows, so lines that are printed during start-up reach the view. A running
    // script, in contrast, holds them back until it stops or the player skips.
    ShowProcess();
  } else if (console->IsInProcess()) {
    CheckProcess();
    if (!skipping) return;
  }

  // The flag is cleared before the lines are read, so a refresh that comes meanwhile survives for the next frame.
  if (!dirty_.exchange(false)) return;
  Logger::Info(u"MainWindow.Update Dirty");
  view_.SetBackgroundColor(console->bgColor());
  const DisplayLines lines = console->SnapshotDisplayLines();
  // An empty display only clears the text: the button generation, the busy indicator and the start
  // time of the run stay as they were.
  if (lines.empty()) return view_.ClearText();

  const bool removed_lines = CarryLines(lines, view_);
  const bool offers_buttons = !console->IsWaitingEnterKey() && !console->IsInProcess();
  // While the console waits for Enter or a script runs, no buttons are on offer, and -1 is passed
  // in place of a generation.
  view_.SetLastButtonGeneration(offers_buttons ? console->LastButtonGeneration() : -1);
  if (removed_lines) view_.Update(0);
  show_busy_(false);
  // The next run of a script is timed afresh.
  last_process_tic_.reset();
}

void MainWindow::CheckProcess() {
  const uint32_t now = WinmmTimer::TickCount();
  if (!last_process_tic_) last_process_tic_ = now;
  // Unsigned subtraction stays right when the tick count wraps: from 4294967000 to 1300 it gives
  // 1596, which is over the limit of 1500.
  if (now - *last_process_tic_ > kBusyAfterMilliseconds) ShowProcess();
}

}  // namespace vokuna
