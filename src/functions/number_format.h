#pragma once

#include <optional>

#include "platform/types.h"

namespace vokuna {

// Writes a number by a pattern of TOSTR and MONEYSTR, or gives none when the pattern is not accepted.
//
// A standard pattern is one of the letters D, X, N, F, G, E, P and C, in either case, with an optional precision. Any
// other pattern is a custom one (`FormatPicture`). "," groups and "." is the point whatever the machine's locale.
std::optional<Text> FormatNumber(Int value, TextView pattern);

// The digits of the value's 64 bits in the radix, with lower-case letters and no prefix.
Text DigitsInRadix(Int value, int radix);

}  // namespace vokuna
