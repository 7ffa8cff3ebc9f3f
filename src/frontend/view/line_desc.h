#pragma once

#include <QColor>
#include <memory>
#include <vector>

#include "app/drawing.h"
#include "platform/types.h"

namespace vokuna {

class ConsoleDisplayLine;
class ConsoleImagePart;

// The look of text for which a game has asked nothing else.
struct TextDefaults {
  int FontSize = 0;
  Color FontColor;
  Text FontName;
};

// One unit of a display line, as the view draws it.
struct UnitDesc {
  // Text that follows a picture or a shape goes on where the console has measured it.
  struct Anchor {
    size_t offset;  // In the content.
    double x;       // From the unit's left edge.
  };

  // The text of a part that asked for a bar under it or through it.
  struct Barred {
    size_t begin;  // In the content, tags included.
    size_t end;
    bool underline;
    bool strikeout;
  };

  Text content;   // With tags when `richedit` is set. An empty unit has none.
  Text fontname;  // Empty for the default font.
  Text code;      // What a tap on the button sends.
  int generation = 0;
  int posx = 0;
  double width = 0;  // Of the text alone.
  QColor color;
  std::vector<Anchor> anchors;
  std::vector<Barred> barred;                   // In the order of the content.
  std::vector<const ConsoleImagePart*> images;  // Those that have a sprite. The display line owns them.

  bool isbutton = false;
  bool empty = false;  // No text that can be seen.
  bool richedit = false;
  bool monospaced = true;
};

// A display line at its place in the view. It is converted once, when it is appended.
struct LineDesc {
  // What a line costs the window while its snapshot of the stored lines lives: its pointer to the line.
  static constexpr size_t kShareOfASnapshot = sizeof(std::shared_ptr<const ConsoleDisplayLine>);

  LineDesc(std::shared_ptr<const ConsoleDisplayLine> line, double top, double pitch, const TextDefaults& defaults);

  // The most that the window holds for the line: this and its units, however the line is styled, and the line's share
  // of a snapshot. Found on the thread that stores the line, before the window converts it. What its pictures are
  // drawn from depends on the zoom, and is claimed as the window makes it (SpritePixels).
  static size_t BytesToShow(const ConsoleDisplayLine& line);

  std::shared_ptr<const ConsoleDisplayLine> console_line;
  double position_y;
  double height;
  std::vector<UnitDesc> units;
  double reach = 0;  // How far what it shows goes to the right, which may be past the console's width.
};

}  // namespace vokuna
