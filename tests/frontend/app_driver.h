#pragma once

#include <QQuickWindow>
#include <functional>
#include <ostream>

#include "frontend/main_entry.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vokuna {

// Uses the app as a player does: it looks at what the window shows, and sends it pointer and key events. Whatever it
// waits for in vain ends the test with an exception that tells what was shown instead.
class AppDriver {
 public:
  AppDriver(QQuickWindow& window, Device& device, Preferences& preferences, const QString& release_page = {});

  MainEntry& App() { return app_; }

  // An object of the scene, by the dotted names of itself and of some of the objects above it.
  QQuickItem& Object(const QString& names);
  QString TextOf(const QString& names) { return Object(names).property("text").toString(); }
  bool IsVisible(const QString& names);

  // The text of the lines that the view holds, one a line.
  QString Lines();

  void WaitUntil(const QString& what, const std::function<bool()>& condition);
  void PassFrames(int count);

  // Until the game listens and the view has come to rest on all that it printed.
  void Settle();

  // Until the lines hold the text, and the view has settled.
  void WaitForText(const QString& text);

  void Tap(const QString& names);
  void TapAt(QPoint point);
  void TapBackground();

  // The centre of the newest visible button of the console whose text holds the label.
  QPoint ButtonPosition(const QString& label);

  // Taps that button, and settles.
  void TapButton(const QString& label);

  void Type(const QString& text);
  void Press(Qt::Key key);

  // Taps an entry of the game's menu, and perhaps confirms the box that it opens.
  void Choose(const QString& entry);
  void ChooseAndConfirm(const QString& entry);

  static QPoint CentreOf(const QQuickItem& item);

 private:
  QQuickItem* Find(const QString& names);
  bool IsSettled();

  QQuickWindow& window_;
  MainEntry app_;
};

}  // namespace vokuna
