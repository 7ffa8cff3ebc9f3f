#pragma once

#include <QRawFont>
#include <QString>
#include <cstdint>
#include <unordered_map>

#include "frontend/view/rich_text.h"
#include "platform/text_map.h"

namespace vokuna {

struct Glyph {
  QRawFont font;  // Not valid for a character that leaves no ink.
  quint32 index = 0;
  double width = 0;
};

// One of the app's fonts, with the glyphs that have been looked up in it. Characters that it lacks come from the
// Chinese font, and then from whatever the system has.
class Typeface {
 public:
  explicit Typeface(QString family) : family_(std::move(family)) {}

  const QString& Family() const { return family_; }

  // With less than 100 percent of its width, the glyph is condensed.
  const Glyph& GetGlyph(char32_t code, const GlyphStyle& style, int width_percent = 100);

 private:
  QString family_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Maps the names by which games ask for the desktop gothic fonts to the two fonts of the app, and keeps the default
// font of the running game.
class FontUtils {
 public:
  // An empty or unknown name gives the default font, which is null until one has been set.
  Typeface* GetFont(TextView name);

  void SetDefaultFont(TextView name);

  Text default_fontname;
  Typeface* default_font = nullptr;

 private:
  Typeface* LoadFont(TextView name);

  Text last_name_;
  Typeface* last_font_ = nullptr;
  TextMap<Typeface> font_map_;
};

}  // namespace vokuna
