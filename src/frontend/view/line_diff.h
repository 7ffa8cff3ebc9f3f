#pragma once

#include "console/display_line.h"

namespace vokuna {

class VokunaContent;

// Makes the view end with the console's lines, which must not be empty: what follows the newest line that both hold
// is replaced. Lines that the console has already dropped stay in the view. Answers whether any were removed.
bool CarryLines(const DisplayLines& lines, VokunaContent& view);

}  // namespace vokuna
