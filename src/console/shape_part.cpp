/*
 * Makes the figures that stand in a line from a type name and percentages of the font size, and
 * works out their pixels. CreateShape chooses the class through MakeShape and then sets the
 * colors. Vertical extent is settled in the constructor, but horizontal extent only in SetWidth,
 * which takes a fraction of a pixel and stores the new remainder in XsubPixel. Until SetWidth has
 * run, a rectangle stays invisible.
 */
#include "console/shape_part.h"

#include <algorithm>
#include <cmath>

#include "app/config.h"
#include "platform/arithmetic.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// A rectangle at least this high is drawn as one pixel, where truncating would make it vanish.
constexpr float kThinnestVisibleHeight = 0.001F;

// At font size 20, 150 percent gives 30 pixels. One number makes a rectangle as high as the font;
// four are x, y, width and height, where y may be negative. The counts are tested first, as
// `pixels` does not check its index.
std::unique_ptr<ConsoleShapePart> MakeShape(TextView type, std::span<const int> percents) {
  const auto font_size = static_cast<float>(Config::FontSize);
  const auto pixels = [&](size_t index) { return font_size * static_cast<float>(percents[index]) / 100; };

  if (type == u"space" && percents.size() == 1 && percents[0] >= 0) {
    return std::make_unique<ConsoleSpacePart>(pixels(0));
  }
  if (type == u"rect" && percents.size() == 1 && percents[0] > 0) {
    return std::make_unique<ConsoleRectangleShapePart>(RectangleF{0, 0, pixels(0), font_size});
  }
  if (type == u"rect" && percents.size() == 4 && percents[0] >= 0 && percents[2] > 0 && percents[3] > 0) {
    return std::make_unique<ConsoleRectangleShapePart>(RectangleF{pixels(0), pixels(1), pixels(2), pixels(3)});
  }
  return std::make_unique<ConsoleErrorShapePart>();
}

}  // namespace

PartPtr ConsoleShapePart::CreateShape(TextView type, std::span<const int> parameters, vokuna::Color color,
                                      vokuna::Color button_color, bool color_changed) {
  std::unique_ptr<ConsoleShapePart> shape = MakeShape(ToLower(type), parameters);
  shape->Color = color;
  shape->ButtonColor = button_color;
  shape->colorChanged = color_changed || color != Config::ForeColor;
  return shape;
}

ConsoleShapePart::ConsoleShapePart(float width) : AConsoleColoredPart({}, {}, false), WidthF(width) {}

// A width of 10.5 with 0.75 carried in gives 11 whole pixels and leaves 0.25.
void ConsoleShapePart::SetWidth(float sub_pixel) {
  const float exact = WidthF + sub_pixel;
  Width = TruncateToInt32(exact);
  XsubPixel = exact - std::trunc(exact);
}

ConsoleRectangleShapePart::ConsoleRectangleShapePart(const RectangleF& area)
    : ConsoleShapePart(area.Right()), offset_x_(area.X) {
  rect.Y = TruncateToInt32(area.Y);
  rect.Height = TruncateToInt32(area.Height);
  if (rect.Height == 0 && area.Height >= kThinnestVisibleHeight) rect.Height = 1;
}

int ConsoleRectangleShapePart::Top() const { return std::min(0, rect.Y); }

int ConsoleRectangleShapePart::Bottom() const { return std::max(Config::FontSize, ClampToInt32(rect.Bottom())); }

// The base call must come first, as it sets Width. Both edges are shifted by the fraction before
// truncation: offset 2.5, right edge 12.5 and fraction 0.75 give edges 3 and 13, so 10 pixels are
// filled. The configured shift moves the rectangle without changing its width.
void ConsoleRectangleShapePart::SetWidth(float sub_pixel) {
  ConsoleShapePart::SetWidth(sub_pixel);
  const Int left = TruncateToInt32(offset_x_ + sub_pixel);
  rect.Width = ClampToInt32(Width - left);
  rect.X = ClampToInt32(left + Config::DrawingParam_ShapePositionShift);
  visible = rect.X >= 0 && rect.Width > 0;
}

}  // namespace vokuna
