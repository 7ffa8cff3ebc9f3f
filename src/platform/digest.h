#pragma once

#include "platform/types.h"

namespace vokuna {

// The MD5 digest as 32 upper-case hexadecimal digits.
Text Md5(BytesView bytes);

}  // namespace vokuna
