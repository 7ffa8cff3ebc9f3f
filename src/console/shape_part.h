#pragma once

#include <span>

#include "app/drawing.h"
#include "console/display_part.h"
#include "platform/types.h"

namespace vokuna {

// A figure inside a line. Shapes have no text, and their widths need not be whole pixels.
class ConsoleShapePart : public AConsoleColoredPart {
 public:
  // The parameters are percentages of the font size. An unknown type or unusable parameters give an error shape.
  static PartPtr CreateShape(TextView type, std::span<const int> parameters, vokuna::Color color,
                             vokuna::Color button_color, bool color_changed);

  void SetWidth(float sub_pixel) override;

  float WidthF;

 protected:
  explicit ConsoleShapePart(float width);
};

// A filled rectangle. It takes up the line from its own start to the rectangle's right edge.
class ConsoleRectangleShapePart final : public ConsoleShapePart {
 public:
  explicit ConsoleRectangleShapePart(const RectangleF& area);

  int Top() const override;
  int Bottom() const override;
  void SetWidth(float sub_pixel) override;

  Rectangle rect;  // What is filled, relative to the part.
  bool visible = false;

 private:
  float offset_x_;
};

// A blank of a given width.
class ConsoleSpacePart final : public ConsoleShapePart {
 public:
  explicit ConsoleSpacePart(float width) : ConsoleShapePart(width) {}
};

// Stands, invisibly, for a shape that could not be made.
class ConsoleErrorShapePart final : public ConsoleShapePart {
 public:
  ConsoleErrorShapePart() : ConsoleShapePart(0) {}

  void SetWidth(float sub_pixel) override { XsubPixel = sub_pixel; }
};

}  // namespace vokuna
