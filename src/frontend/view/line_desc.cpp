#include "frontend/view/line_desc.h"

#include <algorithm>

#include "app/config.h"
#include "app/text_width.h"
#include "console/display_line.h"
#include "console/image_part.h"
#include "frontend/headless/qt_values.h"
#include "frontend/view/unit_views.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// What the allocator takes for each block beside what was asked for.
constexpr size_t kBlockOverhead = 16;

// A text of up to this many code units is held inside its object.
constexpr size_t kUnitsInPlace = 7;

// The tags that Wrap adds, in code units: "<b>" and "</b>", the same for italic, and those of a size of up to twenty
// digits and of a colour of eight.
constexpr size_t kStyleTagUnits = 7;
constexpr size_t kSizeTagUnits = 34;
constexpr size_t kColorTagUnits = 25;

size_t BlockBytes(size_t count, size_t item_bytes) { return count == 0 ? 0 : count * item_bytes + kBlockOverhead; }

// A text or a list that grows may hold up to twice what it needs.
size_t GrownBytes(size_t count, size_t item_bytes) { return BlockBytes(count == 1 ? 1 : 2 * count, item_bytes); }

// A text that outgrows its object takes at least twice the room that it had there.
size_t TextBytes(size_t units) {
  return units <= kUnitsInPlace ? 0 : BlockBytes(std::max(units, 2 * kUnitsInPlace) + 1, sizeof(Char));
}

// The tags that AppendText may wrap the part's text in.
size_t TagUnitsOf(const AConsoleDisplayPart& part) {
  size_t units = 0;
  const ConsoleStyledString* styled = part.AsStyledString();
  if (const Font* font = styled ? styled->Font.get() : nullptr) {
    if (HasStyle(font->Style(), FontStyle::Bold)) units += kStyleTagUnits;
    if (HasStyle(font->Style(), FontStyle::Italic)) units += kStyleTagUnits;
    if (font->Size() != static_cast<float>(Config::FontSize)) units += kSizeTagUnits;
  }
  const auto* colored = dynamic_cast<const AConsoleColoredPart*>(&part);
  if (colored && colored->pColor() != Config::ForeColor) units += kColorTagUnits;
  return units;
}

bool IsBarred(const AConsoleDisplayPart& part) {
  const ConsoleStyledString* styled = part.AsStyledString();
  const Font* font = styled ? styled->Font.get() : nullptr;
  return font && (HasStyle(font->Style(), FontStyle::Underline) || HasStyle(font->Style(), FontStyle::Strikeout));
}

void Wrap(Text& text, TextView tag, TextView value, UnitDesc& unit) {
  text = Concat(u'<', tag, value, u'>', text, u"</", tag, u'>');
  unit.richedit = true;
}

void ApplyFont(const Font& font, Text& text, UnitDesc& unit, const TextDefaults& defaults) {
  unit.monospaced = font.Monospaced();
  unit.fontname = font.FamilyName() == defaults.FontName ? Text() : font.FamilyName();
  if (HasStyle(font.Style(), FontStyle::Bold)) Wrap(text, u"b", {}, unit);
  if (HasStyle(font.Style(), FontStyle::Italic)) Wrap(text, u"i", {}, unit);
  if (font.Size() != static_cast<float>(defaults.FontSize)) {
    Wrap(text, u"size", Concat(u'=', static_cast<Int>(font.Size())), unit);
  }
}

// When only one part can be seen, its colour is the unit's and needs no tag.
void AppendText(const AConsoleDisplayPart& part, bool only_visible, UnitDesc& unit, const TextDefaults& defaults) {
  Text text = part.Str;
  const ConsoleStyledString* styled = part.AsStyledString();
  const Font* font = styled ? styled->Font.get() : nullptr;
  if (font) ApplyFont(*font, text, unit, defaults);

  const auto* colored = dynamic_cast<const AConsoleColoredPart*>(&part);
  if (colored && colored->pColor() != defaults.FontColor) {
    if (!only_visible) {
      Wrap(text, u"color", u"=#" + GenericUtils::GetColorCode(colored->pColor()), unit);
    } else if (!Trim(part.Str).empty()) {
      unit.color = GenericUtils::ToToolkitColor(colored->pColor());
    }
  }
  const size_t begin = unit.content.size();
  unit.content += text;
  const bool underline = font && HasStyle(font->Style(), FontStyle::Underline);
  const bool strikeout = font && HasStyle(font->Style(), FontStyle::Strikeout);
  if (underline || strikeout) unit.barred.push_back({begin, unit.content.size(), underline, strikeout});
  unit.width += Utils::GetDisplayLength(part.Str, font ? font->Size() : static_cast<float>(defaults.FontSize));
}

UnitDesc Describe(const ConsoleButtonString& source, const TextDefaults& defaults) {
  UnitDesc unit;
  unit.code = source.Inputs;
  unit.generation = source.Generation;
  unit.posx = source.PointX;
  unit.color = GenericUtils::ToToolkitColor(defaults.FontColor);
  unit.isbutton = source.IsButton;

  const PartList& parts = source.StrArray;
  const auto visible = std::count_if(parts.begin(), parts.end(), [](auto& part) { return !Trim(part->Str).empty(); });
  bool after_gap = false;
  for (const PartPtr& part : parts) {
    const auto* image = dynamic_cast<const ConsoleImagePart*>(part.get());
    if (image && image->Image) unit.images.push_back(image);
    if (part->Str.empty()) {
      after_gap |= part->Width > 0;
      continue;
    }
    if (std::exchange(after_gap, false)) {
      unit.anchors.push_back({unit.content.size(), static_cast<double>(part->PointX) - unit.posx});
    }
    AppendText(*part, visible == 1, unit, defaults);
  }
  unit.empty = visible == 0;
  if (unit.empty) unit.content.clear();
  return unit;
}

}  // namespace

// It follows Describe: the units are reserved at once, and the content of a unit is appended a part at a time.
size_t LineDesc::BytesToShow(const ConsoleDisplayLine& line) {
  const UnitList& sources = line.Buttons();
  size_t bytes = sizeof(LineDesc) + kShareOfASnapshot + BlockBytes(sources.size(), sizeof(UnitDesc));
  for (const ConsoleButtonString& source : sources) {
    size_t content = 0;
    size_t texts = 0;
    size_t font_name = 0;
    size_t gaps = 0;
    size_t barred = 0;
    size_t images = 0;
    for (const PartPtr& part : source.StrArray) {
      if (const auto* image = dynamic_cast<const ConsoleImagePart*>(part.get()); image && image->Image) ++images;
      if (part->Str.empty()) {
        ++gaps;
        continue;
      }
      ++texts;
      content += part->Str.size() + TagUnitsOf(*part);
      barred += IsBarred(*part) ? 1 : 0;
      const ConsoleStyledString* styled = part->AsStyledString();
      if (styled && styled->Font) font_name = std::max(font_name, styled->Font->FamilyName().size());
    }
    bytes += texts > 1 ? GrownBytes(content + 1, sizeof(Char)) : TextBytes(content);
    bytes += TextBytes(font_name) + TextBytes(source.Inputs.size());
    bytes += GrownBytes(gaps, sizeof(UnitDesc::Anchor)) + GrownBytes(barred, sizeof(UnitDesc::Barred)) +
             GrownBytes(images, sizeof(void*));  // The pictures are listed by pointer.
  }
  return bytes;
}

LineDesc::LineDesc(std::shared_ptr<const ConsoleDisplayLine> line, double top, double pitch,
                   const TextDefaults& defaults)
    : console_line(std::move(line)), position_y(top), height(pitch) {
  units.reserve(console_line->Buttons().size());
  for (const ConsoleButtonString& source : console_line->Buttons()) {
    const UnitDesc& unit = units.emplace_back(Describe(source, defaults));
    if (!unit.empty) reach = std::max(reach, unit.posx + unit.width);
    if (!unit.images.empty()) reach = std::max(reach, VokunaImage::Extent(*this, unit).right());
  }
}

}  // namespace vokuna
