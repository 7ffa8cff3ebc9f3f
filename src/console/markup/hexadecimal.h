#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace vokuna {

// The whole text as a hexadecimal number of at most 32 bits, with or without "0x".
std::optional<uint32_t> ParseHexadecimal(TextView text);

}  // namespace vokuna
