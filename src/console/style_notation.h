#pragma once

#include <optional>

#include "app/drawing.h"
#include "console/display_line.h"
#include "platform/unicode.h"

namespace vokuna {

// How scripts write colours, font styles and alignments.

// None for an unknown name. "Transparent", in any case, is a script error.
std::optional<Color> FindNamedColor(TextView name);
// An unknown name is a script error too, whose message ends with the hint.
Color RequireNamedColor(TextView name, TextView hint = {});

// The bits of FONTSTYLE and GETSTYLE.
FontStyle FontStyleFromBits(Int bits);
Int BitsOf(FontStyle styles);

// The keywords of ALIGNMENT and CURRENTALIGN.
std::optional<DisplayLineAlignment> FindAlignment(TextView keyword, StringComparison comparison);
TextView KeywordOf(DisplayLineAlignment alignment);

}  // namespace vokuna
