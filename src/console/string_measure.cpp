/*
 * Adds up character widths as floats and truncates only the sum, so fractions are not lost at each
 * character.
 */
#include "console/string_measure.h"

#include "app/text_width.h"
#include "platform/arithmetic.h"

namespace vokuna::StringMeasure {
namespace {

constexpr float kSpacesPerTab = 8;

float WidthOf(Char c, float font_size) {
  return c == u'\t' ? kSpacesPerTab * Utils::GetDisplayLength(u' ', font_size) : Utils::GetDisplayLength(c, font_size);
}

}  // namespace

int GetDisplayLength(TextView text, const Font& font) {
  float width = 0;
  for (const Char c : text) width += WidthOf(c, font.Size());
  return TruncateToInt32(width);
}

// Truncates the running sum as GetDisplayLength does, so text 10.9 wide fits a room of 10. A
// negative room fits nothing.
size_t GetFittingLength(TextView text, const Font& font, Int room) {
  float width = 0;
  for (size_t length = 0; length < text.size(); ++length) {
    width += WidthOf(text[length], font.Size());
    if (TruncateToInt32(width) > room) return length;
  }
  return text.size();
}

}  // namespace vokuna::StringMeasure
