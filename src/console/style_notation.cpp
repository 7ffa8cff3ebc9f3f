/*
 * Translates colours, font styles and alignments between script notation and the program's own
 * values. Styles and alignments each have one table that serves both directions, so reading and
 * writing stay in step.
 */
#include "console/style_notation.h"

#include <iterator>

#include "app/errors.h"

namespace vokuna {
namespace {

// From the lowest bit up. Scripts number strikeout before underline, FontStyle the other way round.
constexpr FontStyle kStyleBits[] = {FontStyle::Bold, FontStyle::Italic, FontStyle::Strikeout, FontStyle::Underline};

// In the order of DisplayLineAlignment.
constexpr TextView kAlignmentKeywords[] = {u"LEFT", u"CENTER", u"RIGHT"};

}  // namespace

std::optional<Color> FindNamedColor(TextView name) {
  // Zero alpha counts as no colour, so "transparent" must then be told apart from an unknown name.
  if (const Color color = Color::FromName(name); color.A() != 0) return color;
  if (EqualsIgnoreCase(name, u"transparent")) ThrowCodeVE(u"無色透明(Transparent)は色として指定できません");
  return std::nullopt;
}

Color RequireNamedColor(TextView name, TextView hint) {
  const std::optional<Color> color = FindNamedColor(name);
  if (!color) ThrowCodeVE(u"指定された色名\"", name, u"\"は無効な色名です", hint);
  return *color;
}

// Bits beyond the table are ignored. For example, 5 has bits 0 and 2 set and gives bold with
// strikeout.
FontStyle FontStyleFromBits(Int bits) {
  FontStyle styles = FontStyle::Regular;
  for (size_t bit = 0; bit < std::size(kStyleBits); ++bit) {
    if ((bits >> bit & 1) != 0) styles |= kStyleBits[bit];
  }
  return styles;
}

Int BitsOf(FontStyle styles) {
  Int bits = 0;
  for (size_t bit = 0; bit < std::size(kStyleBits); ++bit) {
    if (HasStyle(styles, kStyleBits[bit])) bits |= Int{1} << bit;
  }
  return bits;
}

std::optional<DisplayLineAlignment> FindAlignment(TextView keyword, StringComparison comparison) {
  for (size_t index = 0; index < std::size(kAlignmentKeywords); ++index) {
    if (Equals(keyword, kAlignmentKeywords[index], comparison)) return static_cast<DisplayLineAlignment>(index);
  }
  return std::nullopt;
}

// The alignment is itself the index, so it must be one that the table covers.
TextView KeywordOf(DisplayLineAlignment alignment) { return kAlignmentKeywords[static_cast<size_t>(alignment)]; }

}  // namespace vokuna
