#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <iostream>

#include "app/desktop_services.h"
#include "app/program.h"
#include "frontend/desktop_device.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/qt_values.h"
#include "frontend/main_entry.h"
#include "platform/encoding.h"

namespace {

// The interpreter is talkative: its notes show only with QT_LOGGING_RULES="vokuna.info=true".
Q_LOGGING_CATEGORY(AppLog, "vokuna", QtWarningMsg)

// A start that cannot begin ends as the replay driver's does.
constexpr int kUnstarted = 2;

void AttachLog() {
  using vokuna::TextView;
  vokuna::Logger::info = [](TextView text) { qCInfo(AppLog).noquote() << QStringView(text); };
  vokuna::Logger::warn = [](TextView text) { qCWarning(AppLog).noquote() << QStringView(text); };
  vokuna::Logger::error = [](TextView text) { qCCritical(AppLog).noquote() << QStringView(text); };
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<vokuna::Text> unfit = vokuna::Program::UnfitSystem()) {
    std::cerr << vokuna::ToUtf8(*unfit) << '\n';
    return kUnstarted;
  }
  // The view's glyphs belong to the thread that looked them up, so the main thread does the drawing too.
  qputenv("QSG_RENDER_LOOP", "basic");
  const QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationName("vokuna");
  AttachLog();
  if (!QOpenGLContext().create()) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

  QQuickWindow window;
  window.setTitle("Vokuna");
  window.setColor(Qt::black);
  vokuna::DesktopDevice device(window);
  vokuna::Preferences preferences(std::make_unique<QSettings>("vokuna", "vokuna"));
  try {
    vokuna::MainEntry entry(device, preferences, VOKUNA_RELEASE_PAGE);
    entry.Show(window);
    return QGuiApplication::exec();
  } catch (const std::exception& error) {
    qCCritical(AppLog, "%s", error.what());
    return EXIT_FAILURE;
  }
}
