/*
 * Drives the app's window through synthetic mouse and key events and reads the results back from
 * its scene and view. Taps by name first wait for the object to be visible, then click its centre
 * in scene coordinates. Waits go through one polling function that throws, with the view's lines
 * in the message, when its time runs out. Frames are passed by hand, and checking whether the view
 * has settled passes one too.
 */
#include "frontend/app_driver.h"

#include <QTest>
#include <stdexcept>

#include "console/vokuna_console.h"
#include "frontend/generic_utils.h"
#include "frontend/headless/qt_values.h"
#include "frontend/pointer_area.h"
#include "frontend/view/console_surface.h"

namespace vokuna {
namespace {

// Only a failing test waits this long.
constexpr int kPatienceMilliseconds = 60'000;

}  // namespace

AppDriver::AppDriver(QQuickWindow& window, Device& device, Preferences& preferences, const QString& release_page)
    : window_(window), app_(device, preferences, release_page) {
  window.resize(device.ScreenSize());
  app_.Show(window);
  // On a display with no window manager, nothing else gives the window the keyboard.
  window.requestActivate();
  WaitUntil("the window", [&] { return window.isActive() && app_.Scene().size() == device.ScreenSize(); });
}

QQuickItem* AppDriver::Find(const QString& names) {
  QQuickItem* object = &app_.Scene();
  // "Menu2.exit" finds Menu2 under the scene, then exit under Menu2. Once a name is missing, the
  // result stays null through the remaining names.
  for (const QString& name : names.split('.')) object = object ? GenericUtils::FindChildByName(*object, name) : nullptr;
  return object;
}

QQuickItem& AppDriver::Object(const QString& names) {
  QQuickItem* object = Find(names);
  if (!object) GenericUtils::ThrowMissingObject(names);
  return *object;
}

bool AppDriver::IsVisible(const QString& names) { return Find(names) && Find(names)->isVisible(); }

QString AppDriver::Lines() {
  QString lines;
  const VokunaContent& view = app_.View();
  for (int i = view.GetMinLineNo(); i < view.GetMaxLineNo(); ++i)
    lines += ToQString(view.GetLine(i)->ToString()) + '\n';
  return lines;
}

void AppDriver::WaitUntil(const QString& what, const std::function<bool()>& condition) {
  // The condition runs repeatedly while Qt handles events between the tries, so it must bear being
  // called many times.
  if (QTest::qWaitFor(condition, kPatienceMilliseconds)) return;
  throw std::runtime_error(("Waited in vain for " + what + ". The view holds:\n" + Lines()).toStdString());
}

void AppDriver::PassFrames(int count) {
  while (count-- > 0) app_.Frame(1.0 / kFramesPerSecond);
}

bool AppDriver::IsSettled() {
  const VokunaThread& thread = app_.Thread();
  if (thread.CurrentPhase() != VokunaThread::Phase::Listening || thread.Running()) return false;
  // The frame lets the view take up new output and scroll on, so repeated polling is what brings
  // it to rest. Without it, IsMoving() would be asked about a view that nothing here advances.
  PassFrames(1);
  return !app_.View().IsMoving();
}

void AppDriver::Settle() {
  WaitUntil("the game to wait for input", [this] { return IsSettled(); });
}

void AppDriver::WaitForText(const QString& text) {
  WaitUntil(text, [&] { return IsSettled() && Lines().contains(text); });
}

QPoint AppDriver::CentreOf(const QQuickItem& item) { return item.mapToScene(item.boundingRect().center()).toPoint(); }

// Rows and columns place their children only before they are drawn.
void AppDriver::Tap(const QString& names) {
  WaitUntil(names, [&] { return IsVisible(names); });
  // Grabbing renders the window, so the layout is done before the centre is read.
  window_.grabWindow();
  TapAt(CentreOf(Object(names)));
}

void AppDriver::TapAt(QPoint point) { QTest::mouseClick(&window_, Qt::LeftButton, {}, point); }

void AppDriver::TapBackground() { TapAt({window_.width() - 2, window_.height() / 3}); }

QPoint AppDriver::ButtonPosition(const QString& label) {
  const auto& views = app_.View().TextViews().Visible();
  const auto& surface = static_cast<ConsoleSurface&>(Object("VokunaContent"));
  // Walking the ordered views backwards meets the highest key first, so the newest of several
  // matching buttons wins.
  for (auto it = views.rbegin(); it != views.rend(); ++it) {
    const VokunaLine& view = *it->second;
    if (!view.unit_desc().isbutton || !ToQString(view.unit_desc().content).contains(label)) continue;
    // With a centre of (110, 520), an origin of (10, 500) and a scale of 0.5, the point is (50,
    // 10) on the surface.
    return surface.mapToScene((view.Bounds().center() - app_.View().Origin()) * surface.ContentScale()).toPoint();
  }
  throw std::runtime_error(("No button in sight holds " + label + ". The view holds:\n" + Lines()).toStdString());
}

void AppDriver::TapButton(const QString& label) {
  // A view still scrolling would move the button away from the position computed next.
  Settle();
  TapAt(ButtonPosition(label));
  Settle();
}

void AppDriver::Type(const QString& text) {
  // The text must keep to Latin-1, as toLatin1() turns other characters into 0.
  for (const QChar character : text) QTest::keyClick(&window_, character.toLatin1());
}

void AppDriver::Press(Qt::Key key) { QTest::keyClick(&window_, key); }

void AppDriver::Choose(const QString& entry) {
  Tap("option_button");
  Tap("Menu2." + entry);
}

void AppDriver::ChooseAndConfirm(const QString& entry) {
  Choose(entry);
  Tap("MessageBox.confirm");
}

}  // namespace vokuna
