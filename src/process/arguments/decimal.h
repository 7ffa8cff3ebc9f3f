#pragma once

#include "platform/types.h"

namespace vokuna {

// A real number as its author wrote it. The factor 1.15 of TIMES is 115 hundredths, which no binary fraction is.
class Decimal {
 public:
  Decimal() = default;
  // Rounds to 15 significant digits, as many as a double is sure to keep.
  explicit Decimal(double value);

  // The exact product, truncated toward zero. One beyond the 64-bit range stops at the nearest limit.
  Int Times(Int value) const;

 private:
  // The number is digits_ times ten to the power of exponent_.
  Int digits_ = 0;
  int exponent_ = 0;
};

}  // namespace vokuna
