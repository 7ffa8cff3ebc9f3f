#pragma once

#include <optional>
#include <vector>

#include "app/drawing.h"
#include "console/display_line.h"
#include "platform/types.h"

// Converts between the console's small HTML-like markup and display lines. Faulty markup raises CodeVE.
namespace vokuna::HtmlManager {

// The lines are wrapped and aligned as the markup says, and together form one logical line.
DisplayLines Html2DisplayLine(TextView markup, ButtonGenerations& generations);

// With `need_p_and_n` the result is enclosed in "p" and "nobr", so that printing it gives the same lines again.
Text DisplayLine2Html(const DisplayLines& lines, bool need_p_and_n);

// Replaces the five characters that have a meaning in markup by character references, and back. The length of the
// escaped text is known before anything is built.
Text Escape(TextView text);
size_t EscapedLength(TextView text);
Text Unescape(TextView text);

// The texts and tags of the markup in order, or nothing when a tag is not closed.
std::optional<std::vector<Text>> HtmlTagSplit(TextView markup);

// The markup without its tags and with its character references resolved.
Text Html2PlainText(TextView markup);

// "#RRGGBB", in upper case.
Text GetColorToString(Color color);

}  // namespace vokuna::HtmlManager
