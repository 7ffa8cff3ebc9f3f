/*
 * Resolves font names to typefaces and looks up glyphs by character, style and width, keeping both
 * kinds of result. GetFont remembers the last name with its outcome, so LoadFont runs only when
 * the name changes. Both names of a resource lead to one Typeface and therefore to one glyph
 * cache.
 */
#include "frontend/view/font_utils.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include "frontend/headless/qt_values.h"

namespace vokuna {
namespace {

struct FontResource {
  TextView name;
  TextView japanese_name;
  const char* family;  // The installed font that serves it.
};

constexpr FontResource kFontResources[] = {
    {u"MS Gothic", u"ＭＳ ゴシック", "IPAGothic"},
    {u"MS PGothic", u"ＭＳ Ｐゴシック", "IPAPGothic"},
};

constexpr TextView kFallbackName = kFontResources[0].japanese_name;
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";

Glyph LookUp(char32_t code, const QFont& font) {
  QTextLayout layout(QString::fromUcs4(&code, 1), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  Glyph glyph{{}, 0, line.horizontalAdvance()};
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // Without a glyph run the font stays invalid, but the advance measured above is kept, so the
  // character still has a width.
  if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty()) return glyph;
  glyph.font = runs.first().rawFont();
  glyph.index = runs.first().glyphIndexes().first();
  return glyph;
}

}  // namespace

const Glyph& Typeface::GetGlyph(char32_t code, const GlyphStyle& style, int width_percent) {
  // Packs the variant into the upper half of the key and leaves the lower 32 bits to the
  // character. Size 16, bold, at 100 percent gives (64 + 2) * 128 + 100 = 8548. The width must
  // stay below 128 or it would spill into the style bits. Colour is left out, as it does not
  // change the glyph.
  const uint64_t variant = (style.size * 4 + style.bold * 2 + style.italic) * 128 + width_percent;
  const auto [entry, is_new] = glyphs_.try_emplace(variant << 32 | code);
  if (!is_new) return entry->second;

  QFont font(QStringList{family_, kChineseFamily});
  font.setPixelSize(style.size);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  if (width_percent != 100) font.setStretch(width_percent);
  return entry->second = LookUp(code, font);
}

Typeface* FontUtils::GetFont(TextView name) {
  if (name.empty()) return default_font;
  if (name != last_name_) {
    last_name_ = name;
    // A failed search is remembered as null too, and the default is chosen only on return, so a
    // later change of default takes effect for an unknown name.
    last_font_ = LoadFont(name);
  }
  return last_font_ ? last_font_ : default_font;
}

void FontUtils::SetDefaultFont(TextView name) {
  default_fontname = GetFont(name) ? name : kFallbackName;
  default_font = GetFont(default_fontname);
}

Typeface* FontUtils::LoadFont(TextView name) {
  for (const FontResource& resource : kFontResources) {
    if (name != resource.name && name != resource.japanese_name) continue;
    return &font_map_.try_emplace(Text(resource.name), resource.family).first->second;
  }
  return nullptr;
}

}  // namespace vokuna
