#pragma once

#include <algorithm>
#include <cstdint>

#include "functions/number_format.h"
#include "platform/arithmetic.h"
#include "platform/types.h"

namespace vokuna {

// Places are counted from the decimal point and may lie as far from it as a pattern is long, which is more than an
// int holds only for an absurd pattern; a wide type keeps even that one well defined.
using Place = std::int64_t;

// A number as 0.DIGITS times ten to the power of `scale`, with no trailing zero in DIGITS; zero has no digits.
struct DecimalDigits {
  explicit DecimalDigits(Int value)
      : digits(value == 0 ? Text() : DigitsInRadix(WrappingAbs(value), 10)), negative(value < 0) {
    scale = static_cast<Place>(digits.size());
    Round(scale);
  }

  bool IsZero() const { return digits.empty(); }

  // Keeps the first `kept` digits, rounding half away from zero. A number that rounds to zero loses its sign.
  void Round(Place kept) {
    const size_t whole = digits.size();
    size_t end = static_cast<size_t>(std::clamp<Place>(kept, 0, static_cast<Place>(whole)));
    if (kept >= 0 && static_cast<Place>(end) == kept && end < whole && digits[end] >= u'5') {
      while (end > 0 && digits[end - 1] == u'9') --end;
      if (end > 0) {
        ++digits[end - 1];
      } else {
        digits[0] = u'1';
        end = 1;
        ++scale;
      }
    } else {
      while (end > 0 && digits[end - 1] == u'0') --end;
    }
    digits.resize(end);
    if (IsZero()) {
      negative = false;
      scale = 0;
    }
  }

  Text digits;
  Place scale = 0;
  bool negative;
};

}  // namespace vokuna
