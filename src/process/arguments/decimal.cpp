#include "process/arguments/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

Decimal::Decimal(double value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, std::min(std::abs(value), kLargest),
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;

  // The text reads "d.dddddddddddddde+xx".
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c != '.') digits_ = digits_ * 10 + (*c - '0');
  }
  std::from_chars(c[1] == '+' ? c + 2 : c + 1, end, exponent_);
  exponent_ -= kSignificantDigits - 1;

  for (; digits_ != 0 && digits_ % 10 == 0; digits_ /= 10) ++exponent_;
  if (value < 0) digits_ = -digits_;
}

Int Decimal::Times(Int value) const {
  // 63 bits by 50 bits leave room for one more digit, so each step below is tested only after it is taken.
  __extension__ using Wide = __int128;
  Wide product = Wide{value} * digits_;
  const auto fits = [&] { return product >= kMinInt && product <= kMaxInt; };
  for (int i = exponent_; i < 0 && product != 0; ++i) product /= 10;
  for (int i = exponent_; i > 0 && product != 0 && fits(); --i) product *= 10;
  return static_cast<Int>(std::clamp<Wide>(product, kMinInt, kMaxInt));
}

Text Decimal::ToScientific() const {
  const Text digits = ToText(WrappingAbs(digits_));
  const int exponent = exponent_ + static_cast<int>(digits.size()) - 1;
  return Concat(digits_ < 0 ? u"-" : u"", digits[0], digits.size() > 1 ? u"." : u"", digits.substr(1),
                exponent < 0 ? u"E" : u"E+", ZeroPadded(exponent, 2));
}

Int FirstDigit(Int value) {
  std::uint64_t digits = Unsigned(WrappingAbs(value));
  while (digits > 9) digits /= 10;
  return static_cast<Int>(digits);
}

}  // namespace vokuna
