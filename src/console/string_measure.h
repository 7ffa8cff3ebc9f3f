#pragma once

#include <cstddef>

#include "app/drawing.h"
#include "platform/types.h"

// The width of text on the console, in pixels. A TAB is as wide as eight spaces.
namespace vokuna::StringMeasure {

int GetDisplayLength(TextView text, const Font& font);

// The length of the longest prefix that is at most `room` wide. Reads no further than that prefix.
size_t GetFittingLength(TextView text, const Font& font, Int room);

}  // namespace vokuna::StringMeasure
