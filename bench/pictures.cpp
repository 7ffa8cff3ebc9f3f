// Measures the app's own work for each frame while the console view zooms and scrolls with pictures in sight: forty
// scenes, full-HD JPEGs that the game shows four lines high, ten to a screen of 1280 x 720. Once every scene has been
// shown, the view zooms from 1x to 3x and back as a slider drags it, a step of 0.1 a frame, from rest each time, and
// then scrolls back up over all forty scenes and down again, 40 pixels a frame. What the window's toolkit adds to a
// frame is not measured.

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "console/vokuna_console.h"
#include "frontend/view/line_diff.h"
#include "frontend/view/vokuna_content.h"
#include "platform/encoding.h"
#include "platform/text.h"
#include "support/headless_game.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

constexpr int kScenes = 40;
constexpr int kBlankLinesAfterAScene = 3;
constexpr QSize kScreen(1280, 720);
constexpr double kZoomStep = 0.1;
constexpr int kZooms = 5;
constexpr double kScrollPerFrame = 40;
constexpr double kFrameSeconds = 1.0 / 24;
constexpr int kRestFrames = 48;

// A photograph's worth of detail, so that decoding takes what it takes for a real one: soft colours and grain.
Bytes SceneFile(int seed) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  std::mt19937 grain(seed);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const auto channel = [&](double phase) {
        const double wave = std::sin((x + seed * 37) / (60.0 + seed) + phase) * std::cos(y / 45.0 - phase);
        return std::clamp(static_cast<int>(128 + 100 * wave) + noise(grain), 0, 255);
      };
      row[x] = qRgb(channel(0), channel(2), channel(4));
    }
  }
  QBuffer file;
  image.save(&file, "jpeg", 85);
  return file.data().toStdString();
}

class Bench {
 public:
  Bench() {
    std::filesystem::create_directories(ToUtf8(folder_.Path("csv")));
    folder_.Write("vokuna.config", "FontSize:18\nLineHeight:18\n");
    folder_.Write("qsb/main.QSB", "@SYSTEM_TITLE\nINPUT\nQUIT\n");
    Bytes table;
    for (int i = 0; i < kScenes; ++i) {
      const std::string name = "S" + std::to_string(i);
      folder_.Write("resources/" + name + ".jpg", SceneFile(i));
      table += ToUtf8(Concat(u'S', i, u",S", i, u".jpg\n"));
    }
    folder_.Write("resources/list.csv", table);
    if (!game_.Start(folder_.Path())) std::abort();
    VokunaConsole& console = game_.Console();
    console.ClearDisplay();
    for (int i = 0; i < kScenes; ++i) {
      console.PrintHtml(Concat(u"<img src='S", i, u"' height='400'>"));
      for (int blank = 0; blank < kBlankLinesAfterAScene; ++blank) console.NewLine();
    }
    CarryLines(console.SnapshotDisplayLines(), view_);
    view_.SetDisplaySize(QSizeF(kScreen));
    view_.ToBottom();
  }

  // Every scene is shown once, as a player who taps through the game sees it, and the view ends at the newest one.
  void ShowAll() {
    Scroll(-1, 1);
    for (int i = 0; i < 200; ++i) Frame();  // The files are read on another thread.
    Scroll(1, 1);
  }

  void Zoom() {
    std::vector<double> in;
    std::vector<double> out;
    for (int zoom = 0; zoom < kZooms; ++zoom) {
      Rest();
      for (double scale = 1 + kZoomStep; scale < 3 + kZoomStep / 2; scale += kZoomStep) in.push_back(Frame(scale));
      for (double scale = 3 - kZoomStep; scale > 1 - kZoomStep / 2; scale -= kZoomStep) out.push_back(Frame(scale));
    }
    Report("zoom in", in, static_cast<int>(in.size()) / kZooms);
    Report("zoom out", out, static_cast<int>(out.size()) / kZooms);
  }

  void ScrollBackAndForth() {
    Report("scroll up", Scroll(-1, 1), 0);
    Report("scroll down", Scroll(1, 1), 0);
  }

 private:
  // One frame: the view moves, shows what comes into sight, and is painted as the window paints it.
  double Frame(double scale = 1) {
    QElapsedTimer clock;
    clock.start();
    if (scale != scale_) {
      scale_ = scale;
      view_.SetDisplaySize(QSizeF(kScreen) / scale, 1 / scale);
    }
    tasks_.Step(kFrameSeconds);
    view_.Update(kFrameSeconds);
    surface_.fill(Qt::black);
    QPainter painter(&surface_);
    painter.scale(scale, scale);
    view_.Paint(painter);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }

  // The player looks at the screen for a couple of seconds: time passes, and nothing is drawn.
  void Rest() {
    for (int i = 0; i < kRestFrames; ++i) {
      tasks_.Step(kFrameSeconds);
      view_.Update(kFrameSeconds);
    }
  }

  // Scrolls to the top (-1) or the bottom (1) at a steady pace, and returns the time of each frame.
  std::vector<double> Scroll(int direction, double scale) {
    std::vector<double> frames;
    for (;;) {
      const double before = view_.Origin().y();
      view_.ScrollBy({0, -direction * kScrollPerFrame});
      frames.push_back(Frame(scale));
      if (view_.Origin().y() == before) break;
    }
    return frames;
  }

  // The total and the longest frame of each run of `run` frames, and how many frames took longer than one at 24 a
  // second.
  static void Report(const char* what, std::vector<double> frames, int run) {
    std::printf("%-12s", what);
    if (run > 0) {
      for (size_t first = 0; first + run <= frames.size(); first += run) {
        double total = 0;
        for (int i = 0; i < run; ++i) total += frames[first + i];
        std::printf(" %6.1f", total);
      }
      std::printf(" ms a zoom of %d frames;", run);
    }
    const auto late = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000 * kFrameSeconds; });
    std::sort(frames.begin(), frames.end());
    std::printf(" median %.1f ms, longest %.1f ms, %td of %zu frames over %.0f ms\n", frames[frames.size() / 2],
                frames.back(), late, frames.size(), 1000 * kFrameSeconds);
  }

  TemporaryFolder folder_;
  HeadlessGame game_;
  TaskHost tasks_;
  SpriteManager textures_{tasks_};
  VokunaContent view_{textures_, [](const PlayerInput&) {}};
  QImage surface_{kScreen, QImage::Format_RGB32};
  double scale_ = 1;
};

}  // namespace
}  // namespace vokuna

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  vokuna::Bench bench;
  bench.ShowAll();
  bench.Zoom();
  bench.ScrollBackAndForth();
}
