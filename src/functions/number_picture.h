#pragma once

#include "platform/types.h"

namespace vokuna {

// Writes a number by a custom pattern of TOSTR and MONEYSTR; every such pattern is accepted.
//
// "0" is a digit that always shows and "#" one that shows when it is significant. The first "." is the decimal point.
// A "," between placeholders groups the integer digits by threes, and each "," just left of the point (or of where it
// would be) divides the number by 1,000. "%" multiplies it by 100 and "‰" by 1,000, and both are written. "E0", "E+0"
// and "E-0" (or "e"), with as many zeros as the exponent's least digits, write it as digits times a power of ten.
// Text in single or double quotes is copied without them, and a backslash copies the unit after it. Up to three
// sections separated by ";" are for positive values, negative values and zero; a negative value written by the first
// section gets a minus sign. The number is rounded half away from zero to the placeholders, and one that rounds to
// zero is written by the zero section, without a sign.
Text FormatPicture(Int value, TextView pattern);

}  // namespace vokuna
