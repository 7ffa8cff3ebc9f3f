/*
 * Assembles the front end and drives it frame by frame. The constructor fills the members in their
 * declared order, loads the scene and connects the parts that refer to each other; Show then ties
 * the scene to a window and starts a timer whose ticks call Frame. Frame updates the game first,
 * then the suspended tasks, and last the view and the menus, which get a capped time step.
 */
#include "frontend/main_entry.h"

#include <QEvent>
#include <QQmlComponent>
#include <QQuickWindow>
#include <algorithm>
#include <stdexcept>

#include "frontend/generic_utils.h"
#include "frontend/headless/config_maps.h"
#include "frontend/headless/qt_values.h"
#include "frontend/pointer_area.h"
#include "frontend/view/console_surface.h"

namespace vokuna {
namespace {

using GenericUtils::Require;

// Inertia slows by the frame's time, so one late frame would otherwise swallow a whole flick.
constexpr double kLongestMotionSeconds = 2.0 / kFramesPerSecond;

std::unique_ptr<QQuickItem> LoadScene(QQmlEngine& engine) {
  // The static array is filled once per process, so loading another scene does not register the
  // types again. It stands before the component because QML can use a type only after its
  // registration.
  [[maybe_unused]] static const int kTypes[] = {qmlRegisterType<PointerArea>("Vokuna", 1, 0, "PointerArea"),
                                                qmlRegisterType<ConsoleSurface>("Vokuna", 1, 0, "ConsoleSurface")};
  QQmlComponent component(&engine, QUrl("qrc:/scene/Scene.qml"));
  std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem*>(component.create()));
  if (!scene) throw std::runtime_error(component.errorString().toStdString());
  return scene;
}

// Called from the initialiser list, this applies the stored resolution before the scene is loaded
// and before the constructor's body asks the device for its screen size.
ResolutionHelper AppliedResolution(Device& device, Preferences& preferences) {
  ResolutionHelper resolution(device, preferences);
  resolution.Apply();
  return resolution;
}

}  // namespace

bool MainEntry::CloseRequests::eventFilter(QObject* /*watched*/, QEvent* event) {
  // Returning true keeps the event from the window, and ignoring it marks the closing as refused.
  // Other events pass through untouched.
  if (event->type() != QEvent::Close) return false;
  event->ignore();
  exit_();
  return true;
}

MainEntry::MainEntry(Device& device, Preferences& preferences, const QString& release_page)
    : resources_(preferences),
      resolution_(AppliedResolution(device, preferences)),
      scene_(LoadScene(engine_)),
      surface_(Require<ConsoleSurface>(*scene_, "VokunaContent")),
      view_(
          textures_, [this](PlayerInput input) { thread_.Input(std::move(input)); },
          ViewOf(surface_.property("defaultFontName").toString())),
      language_(*scene_, preferences),
      vokuna_main_({device, tasks_, textures_, resources_, thread_, view_}, Require(*scene_, "VokunaMain"), surface_),
      option_window_(Require(*scene_, "Options"),
                     {device, preferences, resolution_, language_, thread_, vokuna_main_, view_, surface_},
                     release_page),
      first_window_(
          *scene_, device, language_, [this](const GameFolder& game) { vokuna_main_.Run(game.root, game.name); },
          [this] { option_window_.ShowMenu(); }) {
  scene_->setSize(device.ScreenSize());
  surface_.Show(view_, &Require<PointerArea>(*scene_, "background"));
  // A player who reads the report of an error swipes from the bottom, where the notice lies.
  surface_.ScrollFrom(Require<PointerArea>(*scene_, "Notice"));
  LoadConfigMaps();
  if (!language_.SetLanguage()) option_window_.ShowLanguageBox();
  first_window_.Show();
  QObject::connect(&vokuna_main_, &VokunaMain::GameLeft, [this] { first_window_.Show(); });
}

// The scene's listeners and the suspended tasks refer to the other members, so they go first.
MainEntry::~MainEntry() {
  tasks_.Clear();
  scene_.reset();
}

void MainEntry::Show(QQuickWindow& window) {
  window.installEventFilter(&close_requests_);
  scene_->setParentItem(window.contentItem());
  frame_timer_.setTimerType(Qt::PreciseTimer);
  // restart returns the milliseconds since the previous tick, so 16 becomes 0.016 seconds. The
  // clock has to be started before the timer for the first tick to have a start to measure from.
  frame_timer_.callOnTimeout([this] { Frame(static_cast<double>(frame_clock_.restart()) / 1000); });
  frame_clock_.start();
  frame_timer_.start(qRound(1000.0 / kFramesPerSecond));
  window.show();
}

void MainEntry::Frame(double frame_seconds) {
  vokuna_main_.Update();
  tasks_.Step(frame_seconds);
  // Tasks get the real time, so their waits keep to the clock, while motion is capped at two
  // frames. At 60 frames a second, a frame that comes after 0.2 seconds moves the view by only
  // about 0.033.
  const double motion_seconds = std::min(frame_seconds, kLongestMotionSeconds);
  view_.Update(motion_seconds);
  option_window_.Update(motion_seconds);
}

}  // namespace vokuna
