#pragma once

#include <QColor>
#include <vector>

#include "platform/types.h"

// The view's own small markup: b, i, size and color. A game's text goes through this reader alone and never through
// the toolkit's, which would load the files and addresses that a text names.
namespace vokuna {

// Larger text is drawn at this size.
inline constexpr int kMaxGlyphSize = 1024;

struct GlyphStyle {
  int size = 0;
  QColor color;
  bool bold = false;
  bool italic = false;
};

struct StyledCharacter {
  char32_t code;
  size_t offset;  // Where it stands in the text, tags included.
  GlyphStyle style;
};

// The first index at or after `index` that is not part of a recognised tag.
size_t GetNextValidIndex(TextView content, size_t index);

// The characters that are shown. Unless `rich` is set, tags are characters like any others.
std::vector<StyledCharacter> ReadRichText(TextView content, bool rich, const GlyphStyle& base);

Text WithoutTags(TextView content);

}  // namespace vokuna
