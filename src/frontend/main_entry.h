#pragma once

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <functional>
#include <memory>

#include "frontend/first_window.h"
#include "frontend/headless/resource_preparation.h"
#include "frontend/headless/sprite_manager.h"
#include "frontend/headless/task_host.h"
#include "frontend/multi_language.h"
#include "frontend/overlay/option_window.h"
#include "frontend/resolution_helper.h"
#include "frontend/view/vokuna_content.h"
#include "frontend/vokuna_main.h"
#include "frontend/vokuna_thread.h"

class QQuickWindow;

namespace vokuna {

// The app: it loads the scene, owns every part of the front end and gives them their frames. Only one may exist at a
// time, since a process has room for one game.
class MainEntry {
 public:
  // Opens the chooser, and above it the language box when no language was ever chosen.
  MainEntry(Device& device, Preferences& preferences, const QString& release_page = {});
  ~MainEntry();

  // Puts the scene into the window and starts the frame timer. Without this, frames come only from Frame. The window's
  // close button is from then on the menu's Exit, which asks first where a game could lose progress, and so the window
  // never closes by itself.
  void Show(QQuickWindow& window);

  void Frame(double frame_seconds);

  QQuickItem& Scene() { return *scene_; }
  VokunaThread& Thread() { return thread_; }
  VokunaContent& View() { return view_; }

 private:
  class CloseRequests final : public QObject {
   public:
    explicit CloseRequests(std::function<void()> exit) : exit_(std::move(exit)) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    std::function<void()> exit_;
  };

  // A member may refer to those before it, so their order matters.
  TaskHost tasks_;
  SpriteManager textures_{tasks_};
  ResourcePreparation resources_;
  VokunaThread thread_{tasks_};
  ResolutionHelper resolution_;

  QQmlEngine engine_;
  std::unique_ptr<QQuickItem> scene_;
  ConsoleSurface& surface_;
  VokunaContent view_;
  MultiLanguage language_;
  VokunaMain vokuna_main_;
  OptionWindow option_window_;
  FirstWindow first_window_;

  CloseRequests close_requests_{[this] { option_window_.Exit(); }};
  QTimer frame_timer_;
  QElapsedTimer frame_clock_;
};

}  // namespace vokuna
