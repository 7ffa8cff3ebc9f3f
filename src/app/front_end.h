#pragma once

#include <memory>
#include <vector>

#include "app/desktop_services.h"
#include "app/drawing.h"

namespace vokuna {

class ConsoleDisplayLine;
class Texture;

// All that the interpreter needs of its host: a window, the screen, decoded images and prepared resource lines.
// It is called by whoever holds the interpreter lock.
class FrontEnd {
 public:
  // The interpreter's version as scripts and games see it.
  static constexpr TextView InternalVokunaVer = {};

  virtual ~FrontEnd() = default;

  // Creates the console, which the front end owns, and initialises it: the game loads and runs to its first wait.
  virtual void Init() = 0;

  // The display has changed.
  virtual void Refresh() = 0;

  // Asked whenever a script resumes, and then every thousand lines. True ends the run and quits the game: it is the
  // only way to stop a script that loops for ever.
  virtual bool StopRequested() { return false; }

  virtual Size ScreenSize() const = 0;

  // The cached image of a file, decoded on the calling thread if need be. Null when it is missing or unreadable.
  virtual std::shared_ptr<Texture> GetTexture(TextView path) = 0;

  // The same, but a host with a main thread decodes there while the caller waits, and a host with a cache keeps the
  // image only for as long as someone holds it.
  virtual std::shared_ptr<Texture> RequestTexture(TextView path) { return GetTexture(path); }

  // What the window will hold to show a stored line, beside the line itself; 0 for a host that shows nothing. The
  // console promises it towards the game's memory as it stores the line.
  virtual size_t WindowBytesOf(const ConsoleDisplayLine&) const { return 0; }

  // The prepared lines of a resource definition file, or else its own lines with "/" for every backslash.
  virtual std::vector<Text> GetResourceCSVLines(TextView path) = 0;

  // Brings back the prepared lines that an earlier start stored, without decoding anything.
  virtual void ResourcePrepareSimple() = 0;

  // Requests that only a desktop window would act on. The app's own menu leaves and restarts a game.
  static void Close() { Logger::Info(u"MainWindow.Close"); }
  static void Reboot() { Logger::Info(u"MainWindow.Reboot"); }
  static void ShowConfigDialog() { Logger::Info(u"MainWindow.ShowConfigDialog"); }
  static void update_lastinput() { Logger::Info(u"MainWindow.update_lastinput"); }
  static void Focus() {}
  static void clear_richText() {}

  // Window parts in which the console keeps values. Nothing shows them.
  Text Title;
  vokuna::ScrollBar ScrollBar;
  PictureBox MainPicBox;
  vokuna::ToolTip ToolTip;
  vokuna::TextBox TextBox;
};

}  // namespace vokuna
