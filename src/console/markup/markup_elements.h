#pragma once

#include <optional>

#include "app/drawing.h"
#include "console/display_line.h"
#include "console/display_part.h"
#include "platform/types.h"

// The elements that have attributes, and the reading of those from their opening tags.
namespace vokuna {

class MarkupTag;

// What a "font" element and those around it say.
struct FontElement {
  std::optional<Color> color;
  std::optional<Color> button_color;
  std::optional<Text> face;
};

// A "button" or a "nonbutton" element.
struct ButtonElement {
  bool is_button_tag = false;
  std::optional<Text> value;  // Without one, even a "button" cannot be tapped.
  std::optional<Text> title;
  std::optional<int> position;
};

// What the tag leaves out is taken from the enclosing element.
FontElement ReadFontTag(MarkupTag& tag, const FontElement& enclosing);

ButtonElement ReadButtonTag(MarkupTag& tag);
DisplayLineAlignment ReadParagraphTag(MarkupTag& tag);
PartPtr ReadImageTag(MarkupTag& tag);
PartPtr ReadShapeTag(MarkupTag& tag);

}  // namespace vokuna
