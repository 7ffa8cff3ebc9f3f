/*
 * Adds up the widths of single characters into totals for a text, and walks the same widths to
 * turn a half-width column into an index of code units.
 */
#include "app/text_width.h"

#include <algorithm>
#include <cmath>

#include "app/config.h"
#include "platform/exception.h"
#include "platform/text.h"

namespace vokuna {

bool Utils::IsHalfSizeSymbol(Char c) {
  // The ranges hold 22 and 8 characters and this list 11. CheckHalfSize asks only between its two
  // bounds, so a symbol outside them would also need the bounds moved.
  constexpr TextView kSingles = u"\u252E\u256E\u25AE\u25EE\u266E\u276E\u27EE\u282E\u286E\u28AE\u28EE";
  return (c >= 0x2580 && c <= 0x2595) || (c >= 0x25A4 && c <= 0x25AB) || Contains(kSingles, c);
}

int Utils::GetByteCount(TextView text) {
  Int width = 0;
  for (const Char c : text) width += GetByteCount(c);
  return ClampToInt32(width);
}

int Utils::GetDisplayLength(TextView text, float font_size) {
  float width = 0;
  for (const Char c : text) width += GetDisplayLength(c, font_size);
  return TruncateToInt32(width);
}

Text Utils::GetStBar(Char c, float font_size) {
  const float fitting = static_cast<float>(Config::DrawableWidth) / GetDisplayLength(c, font_size);
  const int count = TruncateToInt32(std::floor(fitting));
  if (count < 0) throw ArgumentOutOfRangeError();
  return Text(std::min(count, kMaxBarLength), c);
}

// For "aあb" and 2 the width goes 1, then 3, so the answer is 2 units: あ is counted whole.
int LangManager::GetUFTIndex(TextView text, int lang_index) {
  int units = 0;
  for (Int width = 0; width < lang_index && units < std::ssize(text); ++units) {
    width += Utils::GetByteCount(text[units]);
  }
  return units;
}

TextView LangManager::GetSubStringLang(TextView text, int start, int length) {
  text.remove_prefix(GetUFTIndex(text, start));
  return length < 0 ? text : text.substr(0, GetUFTIndex(text, length));
}

}  // namespace vokuna
