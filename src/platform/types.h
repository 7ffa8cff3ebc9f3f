#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vokuna {

// The integer of the script language. Its arithmetic wraps, so it goes through platform/arithmetic.h.
using Int = std::int64_t;

// Text is UTF-16 everywhere but in files and paths. Lengths count code units, and lone surrogates are kept.
using Char = char16_t;
using Text = std::u16string;
using TextView = std::u16string_view;

// The raw content of a file.
using Bytes = std::string;
using BytesView = std::string_view;

}  // namespace vokuna
