#pragma once

#include <functional>

#include "app/drawing.h"
#include "platform/exception.h"

// What a desktop window system would offer. On a phone these do the least that keeps the interpreter working.
namespace vokuna {

class Process;
class VokunaConsole;

// Silent until the host attaches hooks, which it does before any game starts. Both threads call them.
namespace Logger {

using Hook = std::function<void(TextView)>;
inline Hook info, warn, error;

void Info(TextView content);
void Warn(TextView content);
void Error(TextView content);

}  // namespace Logger

enum class MessageBoxButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class DialogResult { None, OK, Cancel, Abort, Retry, Ignore, Yes, No };

namespace MessageBox {

// Logs the text and answers None at once, so every question takes its "no" path.
DialogResult Show(TextView text, TextView caption = {}, MessageBoxButtons buttons = MessageBoxButtons::OK);

}  // namespace MessageBox

// The error sound.
struct Hand {
  static void Play() { Logger::Info(u"uVokuna.Media.SystemSounds.Hand.Play"); }
};

// The notice sound.
struct Asterisk {
  static void Play() { Logger::Info(u"uVokuna.Media.SystemSounds.Asterisk.Play"); }
};

// There is no keyboard to ask, so no key is ever down or toggled.
struct WinInput {
  static int16_t GetKeyState(int /*key*/) { return 0; }
};

struct Control {
  static inline Point MousePosition;
};

struct ScrollBar {
  int Value = 0;
  int Maximum = 0;
  int Minimum = 0;
  bool Enabled = false;
};

struct TextBox {
  vokuna::Text Text;
  Color ForeColor;
  Color BackColor;
};

struct PictureBox {
  static Point PointToClient(Point /*on_screen*/) { return {}; }
  int Width() const { return ClientRectangle.Width; }
  int Height() const { return ClientRectangle.Height; }

  Rectangle ClientRectangle;
};

struct ToolTip {
  [[noreturn]] static void SetToolTip(const PictureBox&, TextView /*title*/) { throw NotImplementedError(); }
  [[noreturn]] static void RemoveAll() { throw NotImplementedError(); }

  Color ForeColor;
  Color BackColor;
  int InitialDelay = 0;
};

struct DebugDialog {
  static constexpr bool Created = true;

  [[noreturn]] static void SetParent(VokunaConsole&, Process&) { throw NotImplementedError(); }
  [[noreturn]] static void Show() { throw NotImplementedError(); }
  [[noreturn]] static void Focus() { throw NotImplementedError(); }
};

}  // namespace vokuna
