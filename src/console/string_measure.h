#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "app/drawing.h"
#include "platform/types.h"

namespace vokuna {

// Scripts choose sizes freely, so layout is computed in wide types and saturates on its way into 32 bits.
constexpr int ClampPixels(Int pixels) {
  constexpr Int kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::clamp(pixels, -kMax, kMax));
}

// Truncates toward zero and saturates.
constexpr int TruncatePixels(double pixels) {
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::clamp(pixels, -kMax, kMax));
}

// The width of text on the console, in pixels. A TAB is as wide as eight spaces.
namespace StringMeasure {

int GetDisplayLength(TextView text, const Font& font);

// The length of the longest prefix that is at most `room` wide. Reads no further than that prefix.
size_t GetFittingLength(TextView text, const Font& font, Int room);

}  // namespace StringMeasure
}  // namespace vokuna
