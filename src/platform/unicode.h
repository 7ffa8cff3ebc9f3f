#pragma once

#include <optional>
#include <utility>

#include "platform/types.h"

// Character classes, case and order. Classes and case work on single code units, so mapping keeps a text's length.
namespace vokuna {

constexpr bool IsWhiteSpace(Char c) {
  if (c < 0x85) return c == u' ' || (c >= u'\t' && c <= u'\r');
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// A decimal digit of any script.
bool IsDigit(Char c);

// A decimal digit, or any other character that stands for a number, such as a fraction or a Roman numeral.
bool IsNumber(Char c);

// A letter, a non-spacing mark, a decimal digit or a connecting punctuation such as "_": what a pattern's "\w" takes.
bool IsWordCharacter(Char c);

Char ToUpper(Char c);
Text ToUpper(TextView text);
Text ToLower(TextView text);

// The order of the upper-cased code units: negative, zero or positive.
int CompareIgnoreCase(TextView a, TextView b);
bool EqualsIgnoreCase(TextView a, TextView b);

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

inline bool Equals(TextView a, TextView b, StringComparison comparison) {
  return comparison == StringComparison::Ordinal ? a == b : EqualsIgnoreCase(a, b);
}

// The first and last code unit of the Unicode block of that name, where the whole block lies among the code units.
// The name is matched as Unicode allows, ignoring case, spaces, hyphens and underscores.
std::optional<std::pair<Char, Char>> UnitBlock(TextView name);

// The dictionary order, the same on every machine: negative, zero or positive. It is a strict weak order.
int CompareByCulture(TextView a, TextView b);

// The first place at or after `start` where `text` holds something equal to `part` in the dictionary order.
// An empty part is found at `start`, which must not exceed the text's length.
std::optional<size_t> FindByCulture(TextView text, TextView part, size_t start = 0);

}  // namespace vokuna
