#pragma once

#include "platform/types.h"

// Powers are computed in double precision and truncated, so large ones are rounded. A result that is no 64-bit integer
// is a script error.
namespace vokuna {

Int CheckedPower(Int base, Int exponent);
Int CheckedExp(Int exponent);

}  // namespace vokuna
