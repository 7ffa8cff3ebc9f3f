// Measures the app's own work for a frame while the console view scrolls through 5,000 lines: moving the view, making
// the units that come into sight, and painting all of them.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/config.h"
#include "console/button_generations.h"
#include "console/print_string_buffer.h"
#include "frontend/view/vokuna_content.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr int kLines = 5000;
constexpr int kFrames = 1000;
constexpr double kFlickPerFrame = 80;

// Every line is full: a coloured button, bold text and Japanese text.
void Fill(VokunaContent& view) {
  ButtonGenerations generations;
  PrintStringBuffer buffer(generations);
  for (int i = 0; i < kLines; ++i) {
    StringStyle style = StringStyle::Default();
    buffer.Append(u"吾輩は猫である。名前はまだ無い。 ", style);
    style.FontStyle = FontStyle::Bold;
    buffer.Append(u"The quick brown fox jumps over ", style);
    style.Color = Color::FromRgb(0x4080C0 + i);
    buffer.AppendButton(Concat(u'[', i, u"] the lazy dog"), style, Int{i});
    const DisplayLinePtr line = buffer.FlushSingleLine(false);
    line->LineNo = i;
    view.AddLine(line, true);
  }
}

void Measure(QSize screen, double scale) {
  TaskHost tasks;
  SpriteManager textures(tasks);
  VokunaContent view(textures, [](const PlayerInput&) {});
  view.SetDisplaySize(QSizeF(screen) / scale);
  Fill(view);

  QImage surface(screen, QImage::Format_RGB32);
  std::vector<double> milliseconds;
  for (int frame = 0; frame < kFrames; ++frame) {
    QElapsedTimer clock;
    clock.start();
    view.ScrollBy({0, kFlickPerFrame});
    view.Update(1.0 / 24);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    painter.scale(scale, scale);
    view.Paint(painter);
    milliseconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("%4d x %4d: median %.2f ms, 99th percentile %.2f ms\n", screen.width(), screen.height(),
              milliseconds[kFrames / 2], milliseconds[kFrames * 99 / 100]);
}

}  // namespace
}  // namespace vokuna

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  vokuna::Measure({1280, 720}, 1);
  vokuna::Measure({1920, 1080}, 1.5);
  vokuna::Measure({1080, 1920}, 1.5);
}
