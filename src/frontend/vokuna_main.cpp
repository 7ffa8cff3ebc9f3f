#include "frontend/vokuna_main.h"

#include <QQuickItem>
#include <algorithm>
#include <cmath>

#include "app/config.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "frontend/headless/qt_values.h"
#include "frontend/headless/resource_preparation.h"
#include "frontend/headless/sprite_manager.h"
#include "frontend/main_window.h"
#include "frontend/view/console_surface.h"
#include "frontend/view/vokuna_content.h"
#include "frontend/vokuna_thread.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

// A game may configure any width, and fitting that to the screen must still give something that can be drawn.
constexpr double kSmallestScale = 0.1;
constexpr double kLargestScale = 16;

// A start that fails does so within a frame, and the player must see the busy indicator to know that it was tried.
constexpr double kShortestRestartSeconds = 0.6;

bool IsStartFailure(VokunaMain::Ending ending) {
  using Ending = VokunaMain::Ending;
  return ending == Ending::StartFailed || ending == Ending::DataFolderOutside || ending == Ending::ScriptFolderOutside;
}

}  // namespace

VokunaMain::VokunaMain(const Services& services, QQuickItem& canvas, ConsoleSurface& surface)
    : app_(services), canvas_(canvas), surface_(surface) {}

VokunaMain::~VokunaMain() {
  app_.textures.ReleaseWaiters();
  app_.thread.End();
  Sys::LeaveSourceFolder();
}

void VokunaMain::Run(Text root, Text folder) { Begin(RunSequence(std::move(root), std::move(folder))); }

void VokunaMain::Restart() { Begin(RestartSequence()); }

void VokunaMain::Clear() { Begin(ClearSequence()); }

bool VokunaMain::CanLoseProgress() const {
  const VokunaConsole* console = app_.thread.Console();
  return console && !console->IsInitializing() && ending_ == Ending::None;
}

void VokunaMain::Begin(FrameTask sequence) {
  if (!in_sequence_) app_.tasks.Start(std::move(sequence));
}

// The frame in between lets the busy indicator be seen before the images are measured.
FrameTask VokunaMain::RunSequence(Text root, Text folder) {
  const ScopedValue exclusive(in_sequence_, true);
  failed_starts_ = 0;
  emit GameEntered(ToQString(folder));
  emit BusyChanged(true);
  co_await NextFrame();

  app_.textures.Init(app_.device.SystemMemoryMegabytes());
  Sys::SetWorkFolder(root);
  Sys::SetSourceFolder(folder);
  StartInterpreter();
}

// The textures stay cached.
FrameTask VokunaMain::RestartSequence() {
  const ScopedValue exclusive(in_sequence_, true);
  tell_from_ = app_.tasks.Now() + kShortestRestartSeconds;
  emit BusyChanged(true);
  while (!app_.thread.EndIfIdle()) co_await NextFrame();
  TearDown();
  co_await NextFrame();
  StartInterpreter();
}

FrameTask VokunaMain::ClearSequence() {
  const ScopedValue exclusive(in_sequence_, true);
  while (!app_.thread.EndIfIdle()) co_await NextFrame();
  TearDown();
  app_.textures.ForceClear();
  app_.device.ReclaimMemory();
  Sys::LeaveSourceFolder();
  emit BusyChanged(false);
  emit GameLeft();
}

// The prepared lines last only through one start-up, so a restart needs them anew if it is to load the same sprites.
void VokunaMain::StartInterpreter() {
  app_.resources.ResourcePrepare();
  app_.device.ReclaimMemory();
  app_.view.SetNoReady();
  start_told_ = false;
  window_ = std::make_unique<MainWindow>(app_.textures, app_.resources, app_.view,
                                         [this](bool busy) { emit BusyChanged(busy); });
  window_->SetScreenSize({app_.device.ScreenSize().width(), app_.device.ScreenSize().height()});
  app_.thread.Start(*window_, canvas_.property("debug").toBool(), canvas_.property("runOnMainThread").toBool());
}

void VokunaMain::TearDown() {
  app_.view.Clear();
  window_.reset();
}

void VokunaMain::Update() {
  if (canvas_.property("restart").toBool()) {
    canvas_.setProperty("restart", false);
    Restart();
  }
  UpdateEnding();
  if (!window_) return;

  window_->SetScreenSize({app_.device.ScreenSize().width(), app_.device.ScreenSize().height()});
  window_->Update(app_.thread.IsSkipFlag());
  UpdateOrientation();
  const double wanted = next_scale_value_ < 0 ? 1 : std::clamp(next_scale_value_, kSmallestScale, kLargestScale);
  surface_.SetContentScale(ScreenScale() * wanted);
}

// The console's log is the interpreter's to write, so it is read under the interpreter lock; a worker that holds the
// lock at that moment is asked again at the next frame. While a sequence is under way, and for a moment after a
// restart, the busy indicator speaks for it, and the notice of the last ending stays.
void VokunaMain::UpdateEnding() {
  if (in_sequence_ || app_.tasks.Now() < tell_from_) return;
  if (app_.thread.Console()) failed_starts_ = 0;
  const Ending ending = CurrentEnding();
  const bool failed_again = IsStartFailure(ending) && !start_told_;
  if (ending == ending_ && !failed_again) return;
  QString log;
  const auto read_log = [&log](const VokunaConsole& console) { log = ToQString(console.LastLog().value_or(Text())); };
  if (ending == Ending::Error && !app_.thread.ReadIfIdle(read_log)) return;
  if (IsStartFailure(ending)) {
    start_told_ = true;
    ++failed_starts_;
  }
  ending_ = ending;
  emit EndingChanged(ending, log);
}

// A console that is at work may be on its way to any state, so only one that rests has ended.
VokunaMain::Ending VokunaMain::CurrentEnding() const {
  if (app_.thread.CurrentPhase() == VokunaThread::Phase::StartFailed) {
    switch (app_.thread.StartFailure()) {
      case Program::StartResult::DataFolderOutside:
        return Ending::DataFolderOutside;
      case Program::StartResult::ScriptFolderOutside:
        return Ending::ScriptFolderOutside;
      default:
        return Ending::StartFailed;
    }
  }
  const VokunaConsole* console = app_.thread.Console();
  if (!console || console->IsInProcess()) return Ending::None;
  switch (console->State()) {
    case ConsoleState::Quit:
      return Ending::Quit;
    case ConsoleState::Error:
      return Ending::Error;
    default:
      return Ending::None;
  }
}

void VokunaMain::UpdateOrientation() {
  const DeviceOrientation orientation = app_.device.Orientation();
  if (orientation != DeviceOrientation::Portrait && orientation != DeviceOrientation::Landscape) return;
  if (std::exchange(last_orientation_, orientation) != orientation) app_.view.SetDirty();
}

// The pixels that a content unit takes at a wanted scale of 1: the screen is measured against the reference
// resolution, by its width and by its height in the proportion of the match factor.
double VokunaMain::ScreenScale() const {
  const QSizeF screen = canvas_.parentItem()->size().expandedTo({1, 1});
  const QSizeF reference = default_resolution();
  return std::pow(screen.width() / reference.width(), 1 - match_factor()) *
         std::pow(screen.height() / reference.height(), match_factor());
}

QSizeF VokunaMain::default_resolution() const { return canvas_.property("referenceResolution").toSizeF(); }

double VokunaMain::match_factor() const { return canvas_.property("matchFactor").toDouble(); }

double VokunaMain::default_display_width() const { return std::max(canvas_.width(), canvas_.height()) / ScreenScale(); }

double VokunaMain::default_display_height() const {
  return std::min(canvas_.width(), canvas_.height()) / ScreenScale();
}

// The configuration is the worker's to write until there is a console.
void VokunaMain::AutoFit() {
  if (!app_.thread.Console()) return;
  const double side = canvas_.width() > canvas_.height() ? default_display_width() : default_display_height();
  SetScaleValue(side / std::max(1.0, Config::DrawableWidth + 3.0));
}

}  // namespace vokuna
