#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <vector>

namespace vokuna {

class Typeface;
struct Glyph;
struct UnitDesc;

// Fixed-width cells: every character takes a full or a half cell, whatever the font's own advance, so that text
// composed for a console lines up in columns.
class Monospaced {
 public:
  // No cell is narrower than this.
  static constexpr double widthsize = 8;

  explicit Monospaced(int font_size);

  // The room that the console has measured for the character.
  double CellWidth(char32_t code) const;

  // The cell, unless the glyph is far too wide for any.
  double Advance(char32_t code, double glyph_width) const;

 private:
  double cell_;
};

struct PlacedGlyph {
  const Glyph* glyph;
  QPointF baseline;  // Of its left edge, from the unit's top-left corner.
  QColor color;
};

// Where one row of a barred part's text runs, from the unit's top-left corner.
struct BarredRun {
  double left;
  double right;
  double top;  // Of the row.
  QColor color;
  bool underline;
  bool strikeout;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<BarredRun> barred;
  QSizeF size;
};

// In fixed-width cells when the unit asks for them, and otherwise by the font's own advances.
TextLayout LayOutText(const UnitDesc& unit, Typeface& font, int font_size);

}  // namespace vokuna
