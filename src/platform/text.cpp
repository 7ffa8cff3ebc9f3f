/*
 * Turns integers into UTF-16 text and back, and trims, splits, joins and replaces text. Integers
 * are written by one digit writer that appends to the caller's text, and Replace is a Split
 * followed by a Join. Trimming and splitting return views, so the characters must outlive the
 * results. No state is kept between calls.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

template <unsigned kBase>
void AppendDigits(Text& out, uint64_t magnitude, int min_digits) {
  // The largest uint64_t has 20 decimal digits, and fewer in base 16. Digits come lowest first, so
  // the buffer fills from its end, and the loop runs at least once so that 0 gives a digit.
  Char buffer[20];
  Char* first = std::end(buffer);
  do {
    *--first = u"0123456789ABCDEF"[magnitude % kBase];
    magnitude /= kBase;
  } while (magnitude != 0);
  const auto count = std::end(buffer) - first;
  if (count < min_digits) out.append(min_digits - count, u'0');
  out.append(first, count);
}

void AppendDecimal(Text& out, Int value, int min_digits) {
  // The sign goes out before any padding: -5 with three digits gives "-005".
  if (value < 0) out += u'-';
  AppendDigits<10>(out, Unsigned(WrappingAbs(value)), min_digits);
}

}  // namespace

void AppendInteger(Text& out, Int value) { AppendDecimal(out, value, 1); }

Text ToText(Int value) { return ZeroPadded(value, 1); }

Text ZeroPadded(Int value, int digits) {
  Text out;
  AppendDecimal(out, value, digits);
  return out;
}

Text PadLeft(Text text, size_t width, Char fill) {
  // The test also keeps the unsigned subtraction from wrapping when the text is already wider.
  if (text.size() < width) text.insert(0, width - text.size(), fill);
  return text;
}

Text RightAligned(Int value, size_t width) { return PadLeft(ToText(value), width, u' '); }

Text ToHex(uint64_t value, int digits) {
  Text out;
  AppendDigits<16>(out, value, digits);
  return out;
}

TextView TrimStart(TextView text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  return text;
}

TextView TrimEnd(TextView text) {
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

TextView Trim(TextView text) { return TrimEnd(TrimStart(text)); }

std::vector<TextView> Split(TextView text, Char separator) { return Split(text, TextView(&separator, 1)); }

std::vector<TextView> Split(TextView text, TextView separator) {
  std::vector<TextView> fields;
  // An empty separator would be found at 0 forever. "a,,b," split at "," gives "a", "", "b" and,
  // after the loop, "".
  while (!separator.empty()) {
    const size_t end = text.find(separator);
    if (end == TextView::npos) break;
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  fields.push_back(text);
  return fields;
}

std::vector<TextView> SplitLines(TextView text) {
  std::vector<TextView> lines;
  while (!text.empty()) lines.push_back(TakeLine(text));
  return lines;
}

Text Join(std::span<const TextView> pieces, TextView separator) {
  Text out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

// What was put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
Text Replace(TextView text, TextView from, TextView to) { return Join(Split(text, from), to); }

template <typename T>
std::optional<T> ParseInteger(TextView text) {
  text = Trim(text);
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  T value = 0;
  for (const Char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    // A negative number is summed from negative digits, because the lowest value has no positive
    // counterpart: for int32_t, "-2147483648" passes through -214748364 and -2147483640 without
    // overflow.
    const int digit = negative ? u'0' - c : c - u'0';
    if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, digit, &value)) return std::nullopt;
  }
  return value;
}

template std::optional<int32_t> ParseInteger(TextView text);
template std::optional<Int> ParseInteger(TextView text);

std::optional<uint32_t> ParseHexadecimal(TextView text) {
  if (text.starts_with(u"0x") || text.starts_with(u"0X")) text.remove_prefix(2);
  const Bytes digits = ToUtf8(text);
  const char* const end = digits.data() + digits.size();
  uint32_t value = 0;
  const std::from_chars_result result = std::from_chars(digits.data(), end, value, 16);
  // Having no digits or more than 32 bits sets ec, while a stray character, as in "12G", stops ptr
  // before the end.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace vokuna
