#include "functions/powers.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "app/errors.h"
#include "platform/arithmetic.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// Fifteen significant digits: 9.22337203685478E+18.
Text FormatDouble(double value) {
  char digits[32];
  char* const end = std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::general, 15).ptr;
  return ToUpper(Text(digits, end));
}

// The two nouns are what the messages call a result that is not finite and one that is too large.
Int Truncate(double result, TextView value_noun, TextView result_noun) {
  if (std::isnan(result)) ThrowCodeVE(value_noun, u"が非数値です");
  if (std::isinf(result)) ThrowCodeVE(value_noun, u"が無限大です");
  if (!FitsInt(std::abs(result))) {
    ThrowCodeVE(result_noun, u'(', FormatDouble(result), u")が64ビット符号付き整数の範囲外です");
  }
  return static_cast<Int>(result);
}

}  // namespace

Int CheckedPower(Int base, Int exponent) {
  return Truncate(std::pow(static_cast<double>(base), static_cast<double>(exponent)), u"累乗結果", u"累乗結果");
}

Int CheckedExp(Int exponent) { return Truncate(std::exp(static_cast<double>(exponent)), u"計算値", u"計算結果"); }

}  // namespace vokuna
