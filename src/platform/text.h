#pragma once

#include <algorithm>
#include <concepts>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/types.h"

// Building, cutting and reading text. Nothing here depends on the process's locale.
namespace vokuna {

constexpr bool IsAsciiDigit(Char c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsAsciiLetter(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

constexpr bool IsHighSurrogate(Char c) { return (c & 0xFC00) == 0xD800; }
constexpr bool IsLowSurrogate(Char c) { return (c & 0xFC00) == 0xDC00; }
constexpr bool IsSurrogate(Char c) { return IsHighSurrogate(c) || IsLowSurrogate(c); }
constexpr bool StartsWithSurrogatePair(TextView text) {
  return text.size() > 1 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
}

// Calls `use` with the text in consecutive pieces of about `size` units, none of which parts a surrogate pair, so
// that a long text can be converted a piece at a time with the result of converting it whole.
template <typename Use>
void ForEachPiece(TextView text, size_t size, Use use) {
  while (!text.empty()) {
    size_t length = std::min(size, text.size());
    if (length < text.size() && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length])) ++length;
    use(text.substr(0, length));
    text.remove_prefix(length);
  }
}

// As ==, which compares UTF-16 one code unit at a time.
inline bool SameText(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Char)) == 0);
}

constexpr bool Contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }
constexpr bool Contains(TextView text, Char c) { return text.find(c) != TextView::npos; }

void AppendInteger(Text& out, Int value);
Text ToText(Int value);

// Decimal digits padded with zeros to `digits`; a minus sign stands before the padding and is not counted.
Text ZeroPadded(Int value, int digits);

// Puts `fill` before a text that is shorter than `width`.
Text PadLeft(Text text, size_t width, Char fill);

// Decimal digits, with blanks before them up to `width` characters.
Text RightAligned(Int value, size_t width);

// Upper-case hexadecimal digits padded with zeros to `digits`.
Text ToHex(uint64_t value, int digits = 1);

inline void AppendPiece(Text& out, TextView piece) { out += piece; }
inline void AppendPiece(Text& out, Char piece) { out += piece; }
template <std::integral Number>
requires(sizeof(Number) >= sizeof(int32_t)) void AppendPiece(Text& out, Number piece) {
  AppendInteger(out, static_cast<Int>(piece));
}

// Joins texts, code units and integers: Concat(u"line ", 3, u':').
template <typename... Pieces>
Text Concat(const Pieces&... pieces) {
  Text out;
  (AppendPiece(out, pieces), ...);
  return out;
}

// These remove Unicode white space, which includes TAB and the full-width space. The views point into `text`.
TextView Trim(TextView text);
TextView TrimStart(TextView text);
TextView TrimEnd(TextView text);

// Empty fields are kept, a trailing one too, so there is always at least one. An empty separator does not split.
// The views point into `text`.
std::vector<TextView> Split(TextView text, Char separator);
std::vector<TextView> Split(TextView text, TextView separator);

// Lines end at CR, LF or CR LF. A line end at the very end starts no further line.
std::vector<TextView> SplitLines(TextView text);

// Where the first line ends. A text is looked at four units at a time, which are passed over together where none of
// them lies below 14: a line end is 10 or 13, and loading a game splits every script this way.
template <typename Unit>
size_t LineEnd(std::basic_string_view<Unit> text) {
  const auto ends_line = [](Unit unit) { return unit == '\n' || unit == '\r'; };
  size_t end = 0;
  if constexpr (sizeof(Unit) == 2) {
    for (;;) {
      for (uint64_t word; end + 4 <= text.size(); end += 4) {
        std::memcpy(&word, text.data() + end, sizeof word);
        if ((word - 0x000E'000E'000E'000E) & ~word & 0x8000'8000'8000'8000) break;
      }
      const size_t stop = std::min(end + 4, text.size());
      for (; end < stop; ++end) {
        if (ends_line(text[end])) return end;
      }
      if (end == text.size()) return end;
    }
  }
  while (end < text.size() && !ends_line(text[end])) ++end;
  return end;
}

// Removes the first line and its line end from `rest` and returns that line.
template <typename Unit>
std::basic_string_view<Unit> TakeLine(std::basic_string_view<Unit>& rest) {
  size_t end = LineEnd(rest);
  const auto line = rest.substr(0, end);
  if (end + 1 < rest.size() && rest[end] == '\r' && rest[end + 1] == '\n') ++end;
  rest.remove_prefix(end < rest.size() ? end + 1 : end);
  return line;
}

Text Join(std::span<const TextView> pieces, TextView separator);

// Replaces every occurrence, from the left. An empty `from` occurs nowhere.
Text Replace(TextView text, TextView from, TextView to);

// The whole text must be white space, an optional sign, ASCII digits and white space, and the number must fit.
// T is int32_t or Int.
template <typename T>
std::optional<T> ParseInteger(TextView text);

// The whole text as a hexadecimal number of at most 32 bits, with or without "0x".
std::optional<uint32_t> ParseHexadecimal(TextView text);

// Lets unordered containers keyed by Text be searched with a view: std::unordered_map<Text, T, TextHash,
// std::equal_to<>>.
struct TextHash {
  using is_transparent = void;
  size_t operator()(TextView text) const { return std::hash<TextView>()(text); }
};

}  // namespace vokuna
