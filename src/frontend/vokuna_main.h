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
  // Why a game takes no more input.
  enum class Ending { None, StartFailed, Quit, Error };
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

  // The long and the short side of the canvas, in content units at a wanted scale of 1.
  double default_display_width() const;
  double default_display_height() const;

 signals:
  void GameEntered(const QString& folder);
  void GameLeft();
  void BusyChanged(bool busy);

  // The game has stopped taking input, or taken it up again after a restart or a return to the title. With an error,
  // the log is the file that holds its report, or empty when none could be written.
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
  double next_scale_value_ = 1;
  DeviceOrientation last_orientation_ = DeviceOrientation::Unknown;
};

}  // namespace vokuna
