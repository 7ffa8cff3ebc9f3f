/*
 * Turns a 64-bit integer into text by a pattern. FormatNumber sends a letter with an optional
 * precision to FormatStandard and any other pattern to FormatPicture. The standard formats build
 * on the magnitude's decimal digits and put the sign in front, except for hexadecimal, which shows
 * the raw bits.
 */
#include "functions/number_format.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "functions/decimal_digits.h"
#include "functions/number_picture.h"
#include "platform/arithmetic.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// Far more digits than any number has, yet a typed pattern cannot ask for a huge text.
constexpr int kMaxPrecision = 999;
constexpr size_t kGroupSize = 3;

// Everything works on decimal digits, because a double cannot hold every 64-bit value.
Text Magnitude(Int value) { return DigitsInRadix(WrappingAbs(value), 10); }

// Zero digits left is excluded, or every grouped number would end in a comma. In 1234567 a comma
// follows where 6 and 3 digits are left: 1,234,567.
bool EndsGroup(size_t digits_left) { return digits_left > 0 && digits_left % kGroupSize == 0; }

Text Grouped(TextView digits) {
  Text text;
  for (size_t i = 0; i < digits.size(); ++i) {
    text += digits[i];
    if (EndsGroup(digits.size() - 1 - i)) text += u',';
  }
  return text;
}

Text ZeroFraction(size_t places) { return places == 0 ? Text() : u'.' + Text(places, u'0'); }

// A number's magnitude as d.ddd times a power of ten, rounded half away from zero to its significant digits.
struct Scientific {
  Scientific(Int value, size_t significant) {
    DecimalDigits number(value);
    number.Round(static_cast<Place>(significant));
    // Taken after rounding, which can carry: 999 to two digits is 1.0 with exponent 3, not 2.
    exponent = number.IsZero() ? 0 : number.scale - 1;
    digits = std::move(number.digits);
    // Short numbers are filled with zeros, so 5 to three digits is written 5.00.
    digits.resize(significant, u'0');
  }

  Text Write(bool upper_case, int exponent_width) const {
    return Concat(digits.substr(0, 1), digits.size() > 1 ? u"." : u"", digits.substr(1), upper_case ? u"E+" : u"e+",
                  ZeroPadded(exponent, exponent_width));
  }

  Text digits;
  Place exponent = 0;
};

Text General(Int value, const Text& magnitude, size_t significant, bool upper_case) {
  if (significant == 0 || magnitude.size() <= significant) return magnitude;
  Scientific number(value, significant);
  // Trailing zeros go: 12000 to three digits is 1.2E+04. Zero never gets here, so a digit always
  // remains.
  number.digits.erase(number.digits.find_last_not_of(u'0') + 1);
  return number.Write(upper_case, 2);
}

std::optional<Text> FormatStandard(Int value, Char letter, std::optional<size_t> precision) {
  const bool upper_case = letter <= u'Z';
  const TextView sign = value < 0 ? u"-" : u"";
  const Text magnitude = Magnitude(value);
  switch (ToUpper(letter)) {
    case u'D':
      // The padding excludes the sign: -42 with D5 is -00042.
      return Concat(sign, PadLeft(magnitude, precision.value_or(0), u'0'));
    case u'X': {
      // No sign is written, so -1 gives sixteen f digits.
      const Text digits = PadLeft(DigitsInRadix(value, 16), precision.value_or(0), u'0');
      return upper_case ? ToUpper(digits) : digits;
    }
    case u'N':
      return Concat(sign, Grouped(magnitude), ZeroFraction(precision.value_or(2)));
    case u'F':
      return Concat(sign, magnitude, ZeroFraction(precision.value_or(2)));
    case u'G':
      return Concat(sign, General(value, magnitude, precision.value_or(0), upper_case));
    case u'E':
      // The precision counts the digits after the point, hence one more: 12345 with E2 is
      // 1.23E+004.
      return Concat(sign, Scientific(value, precision.value_or(6) + 1).Write(upper_case, 3));
    case u'P':
      // Appending two zeros multiplies by 100 without overflow. Zero is left alone, or it would
      // read 000.
      return Concat(sign, Grouped(value == 0 ? magnitude : magnitude + u"00"), ZeroFraction(precision.value_or(2)),
                    u"%");
    case u'C':
      return Concat(sign, u"¥", Grouped(magnitude), ZeroFraction(precision.value_or(0)));
    default:
      return std::nullopt;
  }
}

// The pattern must not be empty, which FormatNumber rules out first.
bool IsStandardPattern(TextView pattern) {
  return IsAsciiLetter(pattern.front()) && std::all_of(pattern.begin() + 1, pattern.end(), IsAsciiDigit);
}

}  // namespace

std::optional<Text> FormatNumber(Int value, TextView pattern) {
  if (pattern.empty()) return ToText(value);
  if (!IsStandardPattern(pattern)) return FormatPicture(value, pattern);
  if (pattern.size() == 1) return FormatStandard(value, pattern.front(), std::nullopt);
  const std::optional<int> precision = ParseInteger<int>(pattern.substr(1));
  if (!precision || *precision > kMaxPrecision) return std::nullopt;
  return FormatStandard(value, pattern.front(), *precision);
}

Text DigitsInRadix(Int value, int radix) {
  // Radix 2 is the longest case and needs at most 64 digits.
  char digits[64];
  char* const end = std::to_chars(std::begin(digits), std::end(digits), Unsigned(value), radix).ptr;
  return Text(digits, end);
}

}  // namespace vokuna
