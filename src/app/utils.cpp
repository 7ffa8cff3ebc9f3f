/*
 * Converts text between ASCII and full-width forms, measures it in half-width units or pixels, and
 * tidies path separators. The measuring functions rest on the width of one character, so totals,
 * bars and substrings agree on what is half-width. The functions keep no state between calls.
 */
#include "app/utils.h"

#include <algorithm>
#include <cmath>

#include "app/config.h"
#include "app/limits.h"
#include "platform/exception.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr Char kWideSpace = 0x3000;

// The distance from an ASCII digit or letter to its full-width form.
constexpr int kWideOffset = u'０' - u'0';

// Takes an int because ToNarrow passes a difference that is negative for characters below the
// offset; as a Char it would wrap round.
bool IsAsciiAlphanumeric(int c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

Text ToNarrow(TextView text) {
  Text out(text);
  for (Char& c : out) {
    if (c == kWideSpace) c = u' ';
    if (IsAsciiAlphanumeric(c - kWideOffset)) c -= kWideOffset;
  }
  return out;
}

// "a-1" becomes "ａ -１": the hyphen has no conversion here and gets a blank before it.
Text ToWide(TextView text) {
  Text out;
  Char previous = 0;
  for (const Char c : text) {
    if (c == u' ') {
      out += kWideSpace;
    } else if (IsAsciiAlphanumeric(c)) {
      out += static_cast<Char>(c + kWideOffset);
    } else {
      // A blank between the halves of a surrogate pair would destroy the character.
      if (!(IsHighSurrogate(previous) && IsLowSurrogate(c))) out += u' ';
      out += c;
    }
    previous = c;
  }
  // The blanks can make the result up to twice as long as the input, so the result is what gets
  // checked.
  CheckStringLength(out.size());
  return out;
}

}  // namespace

bool Utils::IsHalfSizeSymbol(Char c) {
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
  // Three half-width characters at size 15 add up to 22.5 and give 22; truncating each would give
  // 21.
  return TruncateToInt32(width);
}

Text Utils::GetStBar(Char c, float font_size) {
  const float fitting = static_cast<float>(Config::DrawableWidth) / GetDisplayLength(c, font_size);
  const int count = TruncateToInt32(std::floor(fitting));
  if (count < 0) throw ArgumentOutOfRangeError();
  return Text(std::min(count, kMaxBarLength), c);
}

// A run of either slash becomes one "/", and leading ones are dropped, while a trailing one stays:
// "\a\\b/" gives "a/b/".
Text Utils::NormalizePath(TextView path) {
  Text out;
  for (const Char c : path) {
    if (c != u'/' && c != u'\\') {
      out += c;
    } else if (!out.empty() && out.back() != u'/') {
      out += u'/';
    }
  }
  return out;
}

// Puts back the root that NormalizePath drops, but only for a leading "/"; a leading backslash
// does not count as a root.
Text Utils::NormalizeRootedPath(TextView path) {
  return Concat(path.starts_with(u'/') ? u"/" : u"", NormalizePath(path));
}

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

// The conversion is compared whole, not bit by bit, so a combination of flags returns the text
// unchanged.
Text Strings::StrConv(TextView text, VbStrConv conversion) {
  if (conversion == VbStrConv::Narrow) return ToNarrow(text);
  if (conversion == VbStrConv::Wide) return ToWide(text);
  return Text(text);
}

}  // namespace vokuna
