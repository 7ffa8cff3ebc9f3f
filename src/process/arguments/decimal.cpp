/*
 * Turns a double into a short decimal form and multiplies integers by it without binary rounding.
 * The constructor prints the value in scientific notation and reads digits and exponent back, and
 * Times works on those in 128-bit integers. For 1.15 the fields become 115 and -2, so Times(100)
 * gives 11500, then 1150, then 115, where the product of doubles would be truncated to 114.
 */
#include "process/arguments/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/arithmetic.h"

namespace vokuna {
namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

Decimal::Decimal(double value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  char text[32];
  // The upper bound replaces infinity by the largest finite double, since "inf" has no digits or
  // exponent to read.
  const char* end = std::to_chars(text, text + sizeof text, std::min(std::abs(value), kLargest),
                                  std::chars_format::scientific, kSignificantDigits - 1)
                        .ptr;

  // The text reads "d.dddddddddddddde+xx".
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c != '.') digits_ = digits_ * 10 + (*c - '0');
  }
  // std::from_chars accepts a minus sign but no plus sign, so a plus is stepped over.
  std::from_chars(c[1] == '+' ? c + 2 : c + 1, end, exponent_);
  // The digits were gathered as a whole number, which puts the decimal point 14 places further
  // right than in the text.
  exponent_ -= kSignificantDigits - 1;

  // Dropping trailing zeros keeps the product small. The test for zero ends the loop for a value
  // of 0, which would otherwise divide forever.
  for (; digits_ != 0 && digits_ % 10 == 0; digits_ /= 10) ++exponent_;
  if (value < 0) digits_ = -digits_;
}

Int Decimal::Times(Int value) const {
  // The product has at most 114 bits, and is only scaled up while it has at most 64.
  Int128 product = Int128{value} * digits_;
  const auto fits = [&] { return product >= kMinInt && product <= kMaxInt; };
  // Repeated division truncates to the same result as one division by the whole power of ten: 7
  // times 115 is 805, then 80, then 8.
  for (int i = exponent_; i < 0 && product != 0; ++i) product /= 10;
  for (int i = exponent_; i > 0 && product != 0 && fits(); --i) product *= 10;
  return static_cast<Int>(std::clamp<Int128>(product, kMinInt, kMaxInt));
}

}  // namespace vokuna
