#pragma once

#include <QObject>
#include <QSizeF>
#include <memory>

#include "frontend/device.h"
#include "frontend/headless/task_host.h"
#include "platform/types.h"

class QQuickItem;

namespace vokuna {

class ConsoleSurface;
class MainWindow;
class ResourcePreparation;
class SpriteManager;
class VokunaContent;
class VokunaThread;

// The driver of a game: it starts, restarts and leaves it, and every frame lets its window object update, watches the
// orientation and applies the display scale. Its settings are properties of the scene's canvas object.
class VokunaMain : public QObject {
  Q_OBJECT

 public:
  // Why a game takes no more input. A start fails for want of a folder, or because one leads out of the game.
  enum class Ending { None, StartFailed, DataFolderOutside, ScriptFolderOutside, Quit, Error };
  Q_ENUM(Ending)

  struct Services {
    Device& device;
    TaskHost& tasks;
    SpriteManager& textures;
    ResourcePreparation& resources;
    VokunaThread& thread;
    VokunaContent& view;
  };

  VokunaMain(const Services& services, QQuickItem& canvas, ConsoleSurface& surface);

  // Ends the worker, even in the middle of a script.
  ~VokunaMain() override;

  // Each of these begins a sequence of several frames, unless one is under way. None interrupts a running script.
  void Run(Text root, Text folder);
  void Restart();
  void Clear();

  void Update();

  void OnePerOne() { SetScaleValue(1); }

  // The scale at which the game's lines just fill the width of the screen.
  void AutoFit();

  void SetScaleValue(double scale) { next_scale_value_ = scale; }
  double scale_value() const { return next_scale_value_; }

  // Whether leaving the game now could lose progress: it has loaded and still takes input. A game that could not start,
  // that has quit, or that stopped with an error has nothing left that a save could keep, and one that is loading has
  // nothing yet, so every way out of them goes at once. The notice of an ending shows only while this is false.
  bool CanLoseProgress() const;

  // How many starts of this game in a row have failed, up to its last ending.
  int FailedStarts() const { return failed_starts_; }

  // The long and the short side of the canvas, in content units at a wanted scale of 1.
  double default_display_width() const;
  double default_display_height() const;

 signals:
  void GameEntered(const QString& folder);
  void GameLeft();
  void BusyChanged(bool busy);

  // The game has stopped taking input, or taken it up again after a restart or a return to the title. With an error,
  // the log is the file that holds its report, or empty when none could be written. A start that fails again is told
  // again.
  void EndingChanged(Ending ending, const QString& log);

 private:
  void Begin(FrameTask sequence);
  FrameTask RunSequence(Text root, Text folder);
  FrameTask RestartSequence();
  FrameTask ClearSequence();
  void StartInterpreter();
  void TearDown();

  void UpdateEnding();
  Ending CurrentEnding() const;
  void UpdateOrientation();
  double ScreenScale() const;
  QSizeF default_resolution() const;
  double match_factor() const;

  Services app_;
  QQuickItem& canvas_;
  ConsoleSurface& surface_;
  std::unique_ptr<MainWindow> window_;
  bool in_sequence_ = false;
  Ending ending_ = Ending::None;
  bool start_told_ = true;  // Whether the ending of the last start has been told.
  double tell_from_ = 0;    // The time of the task host before which no ending is told.
  int failed_starts_ = 0;   // In a row, since the game was chosen or last started.
  double next_scale_value_ = 1;
  DeviceOrientation last_orientation_ = DeviceOrientation::Unknown;
};

}  // namespace vokuna
