// Display lines back to markup.

#include <iterator>

#include "app/config.h"
#include "console/markup/html_manager.h"
#include "console/markup/markup_tag.h"
#include "console/style_notation.h"
#include "platform/text.h"

namespace vokuna::HtmlManager {
namespace {

// Names only what differs from the configured font and colors. An empty result tells
// WriteStyledString to leave out the font element.
Text FontAttributes(const ConsoleStyledString& part) {
  Text attributes;
  const Text& face = part.Font->FamilyName();
  if (face != Config::FontName) attributes += Concat(u" face='", Escape(face), u'\'');
  if (part.colorChanged) attributes += Concat(u" color='", GetColorToString(part.Color), u'\'');
  if (part.ButtonColor != Config::FocusColor) {
    attributes += Concat(u" bcolor='", GetColorToString(part.ButtonColor), u'\'');
  }
  return attributes;
}

void WriteStyledString(Text& out, const ConsoleStyledString& part) {
  const Text font_attributes = FontAttributes(part);
  const FontStyle style = part.Font->Style();
  if (!font_attributes.empty()) out += Concat(u"<font", font_attributes, u'>');
  // Opening tags run through the table backwards and closing tags forwards, which keeps them
  // nested: bold italic text comes out as `<i><b>text</b></i>`.
  for (auto tag = std::rbegin(kStyleTags); tag != std::rend(kStyleTags); ++tag) {
    if (HasStyle(style, tag->style)) out += Concat(u'<', tag->name, u'>');
  }
  out += Escape(part.Str);
  for (const StyleTag& tag : kStyleTags) {
    if (HasStyle(style, tag.style)) out += Concat(u"</", tag.name, u'>');
  }
  if (!font_attributes.empty()) out += u"</font>";
}

Text UnitAttributes(const ConsoleButtonString& unit) {
  Text attributes;
  // A button gets this attribute even when its input is empty, so WriteUnit writes an element for
  // every button. Other units get one only for a title or a locked position.
  if (unit.IsButton) attributes += Concat(u" value='", Escape(unit.Inputs), u'\'');
  if (unit.Title && !unit.Title->empty()) attributes += Concat(u" title='", Escape(*unit.Title), u'\'');
  if (unit.PointXisLocked) attributes += Concat(u" pos='", unit.RelativePointX, u'\'');
  return attributes;
}

void WriteUnit(Text& out, const ConsoleButtonString& unit) {
  const TextView element = unit.IsButton ? u"button" : u"nonbutton";
  const Text attributes = UnitAttributes(unit);
  if (!attributes.empty()) out += Concat(u'<', element, attributes, u'>');
  for (const PartPtr& part : unit.StrArray) {
    // Only parts that can be divided are styled strings. The others supply their own markup, which
    // must not be escaped again.
    if (part->CanDivide()) {
      WriteStyledString(out, *part->AsStyledString());
    } else {
      out += part->ToString();
    }
  }
  if (!attributes.empty()) out += Concat(u"</", element, u'>');
}

}  // namespace

Text DisplayLine2Html(const DisplayLines& lines, bool need_p_and_n) {
  if (lines.empty()) return {};
  Text out;
  if (need_p_and_n) {
    // The first line's alignment stands for all the lines, which is why an empty list has to be
    // turned away above.
    out = Concat(u"<p align='", ToLower(KeywordOf(lines.front()->Align())), u"'><nobr>");
  }
  for (const DisplayLinePtr& line : lines) {
    // Compares addresses to recognise the first line, so three lines get two breaks.
    if (&line != &lines.front()) out += u"<br>";
    for (const ConsoleButtonString& unit : line->Buttons()) WriteUnit(out, unit);
  }
  if (need_p_and_n) out += u"</nobr></p>";
  return out;
}

// The leading `#` is what ColorFromText looks for when the markup is read back.
Text GetColorToString(Color color) { return Concat(u'#', ToHex(static_cast<uint32_t>(color.ToRgb()), 6)); }

}  // namespace vokuna::HtmlManager
