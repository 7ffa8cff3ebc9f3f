/*
 * Looks up colours by name, intersects rectangles and tells from a family name whether a font
 * counts as monospaced.
 */
#include "app/drawing.h"

#include "app/desktop_services.h"
#include "platform/text.h"

namespace vokuna {

Color Color::FromName(TextView name) {
  static constexpr std::pair<TextView, Color> kNamedColors[] = {
      {u"White", White}, {u"Gray", Gray}, {u"Red", Red},     {u"Black", Black},
      {u"Grey", Grey},   {u"Blue", Blue}, {u"Green", Green},
  };
  for (const auto& [known_name, color] : kNamedColors) {
    if (name == known_name) return color;
  }
  // The comparison is exact, so "red" ends here too: it is logged and becomes Transparent.
  Logger::Info(Concat(u"Not Match Color '", name, u"'"));
  return Transparent;
}

// With X 0, Width 10 and X 6, Width 10, x is 6 and the width is min(10, 16) - 6 = 4. Rectangles
// that only touch get a width or height of 0 and count as apart.
Rectangle Rectangle::Intersect(const Rectangle& left, const Rectangle& right) {
  const int x = std::max(left.X, right.X);
  const int y = std::max(left.Y, right.Y);
  const Int width = std::min(left.Right(), right.Right()) - x;
  const Int height = std::min(left.Bottom(), right.Bottom()) - y;
  if (width <= 0 || height <= 0) return {};
  // Neither extent can exceed that of the inputs, so the cut to 32 bits loses nothing.
  return {x, y, Low32(width), Low32(height)};
}

bool Font::GetMonospaced(TextView family_name) {
  return family_name != u"ＭＳ Ｐゴシック" && family_name != u"MS PGothic";
}

}  // namespace vokuna
