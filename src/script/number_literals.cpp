// The lexer's readers of numbers.

#include <charconv>
#include <cmath>

#include "app/errors.h"
#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/unicode.h"
#include "script/lexical_analyzer.h"

namespace vokuna::LexicalAnalyzer {
namespace {

// ReadDigits steps over one sign, and ConvertDigits cuts it off again with this same test, so the
// two must agree on what a sign is.
bool IsSign(Char c) { return c == u'+' || c == u'-'; }

// The value of an ASCII digit or of a letter from a to f; -1 for any other character.
int DigitValue(Char c) {
  // Setting bit 0x20 folds an ASCII capital onto its small letter, so "B" and "b" both give 11.
  if (IsAsciiDigit(c)) return c - u'0';
  const int lower = c | 0x20;
  return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

// The digits of every script belong to a literal, though only the ASCII ones convert.
bool IsDigitOfBase(Char c, unsigned base) {
  // A full-width digit therefore stays in the literal and makes ConvertDigits throw, where
  // otherwise the number would silently end in front of it.
  if (c >= 0x80) return IsDigit(c);
  return base == 16 ? DigitValue(c) >= 0 : IsAsciiDigit(c);
}

bool ConsumeEither(StringStream& stream, Char first, Char second) {
  return stream.Consume(first) || stream.Consume(second);
}

// Steps over "0x" or "0b" in either case. A plain leading zero is left in place and does not mean
// octal: "012" is 12.
unsigned ReadBase(StringStream& stream) {
  if (stream.Current() != u'0') return 10;
  const Char marker = stream.Next();
  const unsigned base = marker == u'x' || marker == u'X' ? 16 : marker == u'b' || marker == u'B' ? 2 : 10;
  if (base != 10) stream.Jump(2);
  return base;
}

// Decimal digits are a signed number. Binary and hexadecimal ones are a pattern of up to 64 bits, and take no minus.
Int ConvertDigits(TextView text, unsigned base) {
  if (text.empty()) ThrowCodeVE(u"数値として認識できる文字が必要です");
  const bool negative = text.front() == u'-';
  const TextView digits = text.substr(IsSign(text.front()) ? 1 : 0);
  const bool all_convert = std::all_of(digits.begin(), digits.end(), [](Char c) { return DigitValue(c) >= 0; });
  if (digits.empty() || !all_convert || (negative && base != 10)) {
    ThrowCodeVE(u'"', text, u"\"は整数値に変換できません");
  }

  // The magnitude of the smallest integer is one more than that of the largest, so the limit
  // depends on the sign. Other bases may fill all 64 bits: 0xFFFFFFFFFFFFFFFF becomes -1.
  const uint64_t limit = base != 10 ? UINT64_MAX : Unsigned(negative ? kMinInt : kMaxInt);
  uint64_t magnitude = 0;
  for (const Char c : digits) {
    // The builtins catch a wrap at 64 bits, which a comparison with the limit alone would miss.
    if (__builtin_mul_overflow(magnitude, base, &magnitude) ||
        __builtin_add_overflow(magnitude, DigitValue(c), &magnitude) || magnitude > limit) {
      ThrowCodeVE(u'"', text, u"\"は64ビット符号付き整数の範囲を超えています");
    }
  }
  // Negating while unsigned is defined even for the magnitude 2^63, which has no positive
  // counterpart in Int.
  return static_cast<Int>(negative ? 0 - magnitude : magnitude);
}

Int ReadDigits(StringStream& stream, unsigned base) {
  const int start = stream.CurrentPosition;
  ConsumeEither(stream, u'+', u'-');
  for (; IsDigitOfBase(stream.Current(), base); stream.ShiftNext()) {
    // Digits from 2 up count as part of a binary literal, so "0b12" is an error and not 1 followed
    // by a stray 2.
    if (base == 2 && stream.Current() > u'1') ThrowCodeVE(u"二進法表記の中で使用できない文字が使われています");
  }
  return ConvertDigits(stream.Since(start), base);
}

void SkipDigitsAndPoints(StringStream& stream) {
  while (IsDigit(stream.Current()) || stream.Current() == u'.') stream.ShiftNext();
}

}  // namespace

Int ReadInt64(StringStream& stream, bool return_zero) {
  const int start = stream.CurrentPosition;
  const unsigned base = ReadBase(stream);
  if (return_zero && !IsSign(stream.Current()) && !IsDigitOfBase(stream.Current(), base)) return 0;
  const Int mantissa = ReadDigits(stream, base);

  const int scale = ConsumeEither(stream, u'p', u'P') ? 2 : ConsumeEither(stream, u'e', u'E') ? 10 : 0;
  // The exponent is read in the base of the mantissa: "0x1p10" is 1 times 2 to the 16th, 65536. In
  // hexadecimal "e" is itself a digit, so only "p" can begin an exponent there.
  const int32_t exponent = scale == 0 ? 0 : Low32(ReadDigits(stream, base));
  // Without an exponent the value never passes through a double, which would round integers above
  // 2^53.
  if (exponent == 0) return mantissa;

  const double product = std::pow(scale, exponent) * static_cast<double>(mantissa);
  // 2^63 is just past the range but is taken as the largest integer: "1p63" gives 2^63 - 1.
  if (product == 0x1p63) return kMaxInt;
  if (!FitsInt(product)) ThrowCodeVE(u'"', stream.Since(start), u"\"は64ビット符号付整数の範囲を超えています");
  // The cast drops the fraction: "15e-1" is 1.5 and gives 1.
  return static_cast<Int>(product);
}

std::optional<double> ReadDouble(StringStream& stream) {
  const bool negative = stream.Current() == u'-';
  ConsumeEither(stream, u'+', u'-');
  // The sign stays out of the converted text because from_chars refuses a leading plus.
  const int start = stream.CurrentPosition;
  SkipDigitsAndPoints(stream);
  bool scaled_down = false;
  if (ConsumeEither(stream, u'e', u'E')) {
    scaled_down = stream.Consume(u'-');
    SkipDigitsAndPoints(stream);
  }

  const Bytes text = ToUtf8(stream.Since(start));
  const char* const end = text.data() + text.size();
  double value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number too small for a double, such as "1e-400", counts as 0, while one too large gives
  // nothing.
  const bool rounds_to_zero = error == std::errc::result_out_of_range && scaled_down;
  // The whole text must convert: "1.2.3" is stepped over entirely, but from_chars stops at the
  // second point, so the result is nothing.
  if (stop != end || (error != std::errc() && !rounds_to_zero)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace vokuna::LexicalAnalyzer
