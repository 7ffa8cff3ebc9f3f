#pragma once

#include "app/drawing.h"
#include "platform/types.h"

// Scripts and the console measure text as a fixed-pitch East Asian terminal lays it out: a half-width code unit
// counts 1 and any other 2.
namespace vokuna {

namespace Utils {

// The 41 block elements, squares and other symbols that are half-width all lie in this range.
inline constexpr Char kFirstHalfSizeSymbol = 0x252E;
inline constexpr Char kLastHalfSizeSymbol = 0x28EE;
bool IsHalfSizeSymbol(Char c);

inline bool CheckHalfSize(Char c) {
  return c < 0x127 || (c >= kFirstHalfSizeSymbol && c <= kLastHalfSizeSymbol && IsHalfSizeSymbol(c));
}

// The width in half-width units.
inline int GetByteCount(Char c) { return CheckHalfSize(c) ? 1 : 2; }
int GetByteCount(TextView text);

// The width in pixels. A text's is summed in single precision and truncated once.
inline float GetDisplayLength(Char c, float font_size) { return CheckHalfSize(c) ? font_size * 0.5F : font_size; }
int GetDisplayLength(TextView text, float font_size);
inline int GetDisplayLength(TextView text, const Font& font) { return GetDisplayLength(text, font.Size()); }

// The configuration may ask for a window of any width, and the bar is made at every start. No screen shows this much.
inline constexpr int kMaxBarLength = 1'000'000;

// As many of `c` as fit the drawable width, which must not be negative.
Text GetStBar(Char c, float font_size);
inline Text GetStBar(Char c, const Font& font) { return GetStBar(c, font.Size()); }

}  // namespace Utils

// Length, index and substring in half-width units.
namespace LangManager {

inline int GetStrlenLang(TextView text) { return Utils::GetByteCount(text); }

// The number of code units it takes to reach or pass the width.
int GetUFTIndex(TextView text, int lang_index);

// A wide character that straddles the start is skipped; one that straddles the end is taken. A negative length
// reaches to the end. The view points into `text`.
TextView GetSubStringLang(TextView text, int start, int length);

}  // namespace LangManager

}  // namespace vokuna
