#include "frontend/view/monospaced.h"

#include <algorithm>
#include <cmath>

#include "app/text_width.h"
#include "frontend/view/font_utils.h"
#include "frontend/view/line_desc.h"
#include "frontend/view/rich_text.h"

namespace vokuna {
namespace {

// A glyph that is more than this many cells wide keeps its own width.
constexpr double kWideGlyph = 1.3;

// Bold type may overhang its cell a little. Anything wider is condensed.
constexpr double kOverhang = 1.15;

// Text that is condensed further cannot be read.
constexpr int kNarrowestPercent = 50;

// The share of the size that lies above the baseline in both of the app's fonts.
constexpr double kAscent = 0.88;

// The rasteriser counts in fixed point, and no screen reaches further.
constexpr double kMaxInkDistance = 30'000;

bool LeavesNoInk(char32_t code) { return code <= U' '; }

// Japanese fonts draw some half-width characters, such as blocks and signs, a full cell wide.
const Glyph& GlyphForCell(const StyledCharacter& character, Typeface& font, const Monospaced& cells) {
  const Glyph& glyph = font.GetGlyph(character.code, character.style);
  const double room = cells.Advance(character.code, glyph.width);
  if (glyph.width <= room * kOverhang) return glyph;
  return font.GetGlyph(character.code, character.style, qRound(100 * room / glyph.width));
}

// A bar goes on from the room of one character to the next, unless something sets the two apart.
void Bar(TextLayout& layout, const UnitDesc::Barred& part, const QColor& color, QPointF from, double to) {
  BarredRun* last = layout.barred.empty() ? nullptr : &layout.barred.back();
  if (last && last->right == from.x() && last->top == from.y() && last->color == color &&
      last->underline == part.underline && last->strikeout == part.strikeout) {
    last->right = to;
  } else {
    layout.barred.push_back({from.x(), to, from.y(), color, part.underline, part.strikeout});
  }
}

TextLayout LayOut(const UnitDesc& unit, Typeface& font, int font_size, int width_percent) {
  const Monospaced cells(font_size);
  TextLayout layout{{}, {}, QSizeF(0, font_size)};
  const double ascent = std::round(font_size * kAscent);
  QPointF pen(0, ascent);
  auto anchor = unit.anchors.begin();
  auto barred = unit.barred.begin();

  for (const StyledCharacter& character : ReadRichText(unit.content, unit.richedit, {font_size, unit.color})) {
    for (; anchor != unit.anchors.end() && anchor->offset <= character.offset; ++anchor) pen.setX(anchor->x);
    while (barred != unit.barred.end() && barred->end <= character.offset) ++barred;
    const QPointF start = pen;
    if (character.code == U'\n') {
      pen = {0, pen.y() + font_size};
      layout.size.rheight() += font_size;
      continue;
    }
    if (LeavesNoInk(character.code)) {
      pen.rx() += cells.CellWidth(character.code) * width_percent / 100;
    } else {
      const Glyph& glyph = unit.monospaced ? GlyphForCell(character, font, cells)
                                           : font.GetGlyph(character.code, character.style, width_percent);
      const double advance = unit.monospaced ? cells.Advance(character.code, glyph.width) : glyph.width;
      if (glyph.font.isValid() && pen.manhattanLength() < kMaxInkDistance) {
        layout.glyphs.push_back({&glyph, pen + QPointF((advance - glyph.width) / 2, 0), character.style.color});
      }
      pen.rx() += advance;
    }
    const bool is_barred = barred != unit.barred.end() && barred->begin <= character.offset;
    if (is_barred && pen.manhattanLength() < kMaxInkDistance) {
      Bar(layout, *barred, character.style.color, start - QPointF(0, ascent), pen.x());
    }
    layout.size.setWidth(std::max(layout.size.width(), pen.x()));
  }
  return layout;
}

}  // namespace

Monospaced::Monospaced(int font_size) : cell_(std::max<double>(widthsize, font_size)) {}

double Monospaced::CellWidth(char32_t code) const {
  if (QChar::requiresSurrogates(code)) return cell_ * 2;
  return Utils::CheckHalfSize(static_cast<Char>(code)) ? cell_ / 2 : cell_;
}

double Monospaced::Advance(char32_t code, double glyph_width) const {
  const double width = CellWidth(code);
  return glyph_width > cell_ * kWideGlyph ? std::max(glyph_width, width) : width;
}

// The console gives proportional text the room of fixed-width text. What needs more is condensed, or it would run into
// the next unit.
TextLayout LayOutText(const UnitDesc& unit, Typeface& font, int font_size) {
  TextLayout layout = LayOut(unit, font, font_size, 100);
  if (unit.monospaced || !unit.anchors.empty() || layout.size.width() <= unit.width) return layout;
  const int percent = static_cast<int>(100 * unit.width / layout.size.width());
  return LayOut(unit, font, font_size, std::max(percent, kNarrowestPercent));
}

}  // namespace vokuna
