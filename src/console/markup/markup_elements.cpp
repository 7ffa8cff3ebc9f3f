/*
 * Turns the attributes of an opening tag into the settings or the display part that the tag asks
 * for. Except for the paragraph, which has a single attribute, the readers take attributes one by
 * one in whatever order they are written and fail on a name that they do not know. Gaps are filled
 * and required attributes are checked after the last one has been read, because only then is it
 * certain what was left out.
 */
#include "console/markup/markup_elements.h"

#include <iterator>
#include <vector>

#include "app/config.h"
#include "console/image_part.h"
#include "console/markup/markup_tag.h"
#include "console/shape_part.h"
#include "console/style_notation.h"

namespace vokuna {
namespace {

// Reads the attribute when it has the name. A size of 0 counts as not given, so it may be given again.
bool ReadSize(const MarkupTag& tag, const MarkupAttribute& attribute, TextView name, int& size) {
  if (!attribute.Is(name)) return false;
  tag.RefuseRepeat(attribute, size != 0);
  size = tag.ToInteger(attribute.value, name);
  // True says only that the name matched, which lets the caller try the next name on false.
  return true;
}

}  // namespace

FontElement ReadFontTag(MarkupTag& tag, const FontElement& enclosing) {
  tag.RequireAttributes();
  FontElement font;
  while (const std::optional<MarkupAttribute> attribute = tag.NextAttribute()) {
    if (attribute->Is(u"color")) {
      tag.ReadColor(*attribute, font.color);
    } else if (attribute->Is(u"bcolor")) {
      tag.ReadColor(*attribute, font.button_color);
    } else if (attribute->Is(u"face")) {
      tag.ReadText(*attribute, font.face);
    } else {
      tag.FailUnknown(*attribute);
    }
  }
  // Each field is inherited by itself: a font that sets only a colour keeps the face around it.
  // The enclosing element was completed in the same way, so looking one level up is enough.
  if (!font.color) font.color = enclosing.color;
  if (!font.button_color) font.button_color = enclosing.button_color;
  if (!font.face) font.face = enclosing.face;
  return font;
}

ButtonElement ReadButtonTag(MarkupTag& tag) {
  ButtonElement button;
  // The closing tag must later agree with this, so a button is not ended by a nonbutton.
  button.is_button_tag = tag.Is(u"button");
  while (const std::optional<MarkupAttribute> attribute = tag.NextAttribute()) {
    if (attribute->Is(u"value")) {
      if (!button.is_button_tag) tag.Fail(u"タグにvalue属性が設定されています");
      tag.ReadText(*attribute, button.value);
    } else if (attribute->Is(u"title")) {
      tag.ReadText(*attribute, button.title);
    } else if (attribute->Is(u"pos")) {
      // Unlike the sizes of an image, a position of 0 counts as given.
      tag.RefuseRepeat(*attribute, button.position.has_value());
      button.position = tag.ToInteger(attribute->value, u"pos");
    } else {
      tag.FailUnknown(*attribute);
    }
  }
  return button;
}

DisplayLineAlignment ReadParagraphTag(MarkupTag& tag) {
  const MarkupAttribute attribute = tag.OnlyAttribute();
  if (!attribute.Is(u"align")) ThrowCodeVE(u"<p>タグの属性名", attribute.name, u"は解釈できません");
  if (const auto alignment = FindAlignment(attribute.value, StringComparison::OrdinalIgnoreCase)) return *alignment;
  // An unknown alignment is an error and does not fall back to a default.
  ThrowCodeVE(u"属性値", attribute.written_value, u"は解釈できません");
}

PartPtr ReadImageTag(MarkupTag& tag) {
  tag.RequireAttributes();
  std::optional<Text> source;
  std::optional<Text> hover_source;
  int height = 0;
  int width = 0;
  int ypos = 0;
  while (const std::optional<MarkupAttribute> attribute = tag.NextAttribute()) {
    if (attribute->Is(u"src")) {
      tag.ReadText(*attribute, source);
    } else if (attribute->Is(u"srcb")) {
      tag.ReadText(*attribute, hover_source);
    } else if (!ReadSize(tag, *attribute, u"height", height) && !ReadSize(tag, *attribute, u"width", width) &&
               !ReadSize(tag, *attribute, u"ypos", ypos)) {
      tag.FailUnknown(*attribute);
    }
  }
  if (!source) tag.Fail(u"タグにsrc属性が設定されていません");
  return std::make_unique<ConsoleImagePart>(*source, hover_source, height, width, ypos);
}

PartPtr ReadShapeTag(MarkupTag& tag) {
  tag.RequireAttributes();
  std::optional<Color> color;
  std::optional<Color> button_color;
  std::optional<Text> type;
  std::vector<int> parameters;
  while (const std::optional<MarkupAttribute> attribute = tag.NextAttribute()) {
    if (attribute->Is(u"color")) {
      tag.ReadColor(*attribute, color);
    } else if (attribute->Is(u"bcolor")) {
      tag.ReadColor(*attribute, button_color);
    } else if (attribute->Is(u"type")) {
      tag.ReadText(*attribute, type);
    } else if (attribute->Is(u"param")) {
      // This stands before the loop that fills the list, so the items of one list are not taken
      // for a repeat: "0,50,100" gives three parameters, and a second param attribute is then
      // refused.
      tag.RefuseRepeat(*attribute, !parameters.empty());
      for (const TextView item : Split(attribute->value, u','))
        parameters.push_back(tag.ToInteger(item, attribute->name));
    } else {
      tag.FailUnknown(*attribute);
    }
  }
  if (parameters.empty()) tag.Fail(u"タグにparam属性が設定されていません");
  if (!type) tag.Fail(u"タグにtype属性が設定されていません");
  // Whether a colour was written is passed separately, because after value_or a written colour
  // equal to the default could not be told from a missing one.
  return ConsoleShapePart::CreateShape(*type, parameters, color.value_or(Config::ForeColor),
                                       button_color.value_or(Config::FocusColor), color.has_value());
}

}  // namespace vokuna
