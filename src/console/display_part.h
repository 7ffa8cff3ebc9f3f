#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/drawing.h"
#include "console/string_style.h"
#include "platform/types.h"

namespace vokuna {

class ConsoleStyledString;

// The smallest piece of a display line: a run of text, an image or a shape. Parts only describe what is shown; the
// front end does the drawing.
class AConsoleDisplayPart {
 public:
  virtual ~AConsoleDisplayPart() = default;

  // The text that stands for the part, which is empty for shapes and for images that have their sprite.
  const Text& ToString() const { return Str; }

  // The vertical extent, in pixels from the top of the line.
  virtual int Top() const { return 0; }
  virtual int Bottom() const;

  // Null for everything but styled text, which is the only kind of part that can be divided.
  virtual const ConsoleStyledString* AsStyledString() const { return nullptr; }
  bool CanDivide() const { return AsStyledString() && !Error; }

  // Hands text to the drawing surface, which only logs it and so needs neither a place nor a colour.
  void DrawTo() const;

  // Sets Width and XsubPixel, given the fraction of a pixel that the previous part left over.
  virtual void SetWidth(float sub_pixel) = 0;

  Text Str;
  int PointX = 0;
  int Width = 0;
  float XsubPixel = 0;
  bool Error = false;  // Its font could not be made, so it cannot be shown.
};

using PartPtr = std::unique_ptr<AConsoleDisplayPart>;
using PartList = std::vector<PartPtr>;

// A part that has colours of its own.
class AConsoleColoredPart : public AConsoleDisplayPart {
 public:
  vokuna::Color pColor() const { return Color; }

  vokuna::Color Color;
  vokuna::Color ButtonColor;
  bool colorChanged = false;  // The colour was chosen by the script.

 protected:
  AConsoleColoredPart(vokuna::Color color, vokuna::Color button_color, bool color_changed);
};

// A run of text in one style. The style's font name and bits live on in the font, which all such runs share.
class ConsoleStyledString final : public AConsoleColoredPart {
 public:
  ConsoleStyledString(TextView text, const StringStyle& style);

  // A part of the same look that holds `text` and has not been measured.
  ConsoleStyledString(TextView text, const ConsoleStyledString& model);

  const ConsoleStyledString* AsStyledString() const override { return this; }
  void SetWidth(float sub_pixel) override;

  std::shared_ptr<const vokuna::Font> Font;  // Null exactly when Error is set.
};

}  // namespace vokuna
