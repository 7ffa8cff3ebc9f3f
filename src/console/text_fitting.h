#pragma once

#include "platform/types.h"

// Texts made to fill a width.
namespace vokuna {

// Pads the text with spaces to a cell of PrintCLength columns, or one more when it is aligned left. A longer text
// stays as it is.
Text CreateTypeCString(TextView text, bool align_right);

// Repeats the pattern, which must not be empty, as far as the drawable width allows. A pattern of one character throws
// ArgumentOutOfRangeError when that width is negative.
Text CreateBarText(TextView pattern);

}  // namespace vokuna
