/*
 * Builds and measures runs of styled text. A run looks up its font when it is made; if there is
 * none it sets Error, which then gives it zero width and keeps DrawTo from passing its text on.
 */
#include "console/display_part.h"

#include "app/config.h"
#include "app/drawing_surface.h"
#include "console/string_measure.h"

namespace vokuna {

int AConsoleDisplayPart::Bottom() const { return Config::FontSize; }

void AConsoleDisplayPart::DrawTo() const {
  if (AsStyledString() && !Error) Graphics::DrawString(Str);
}

AConsoleColoredPart::AConsoleColoredPart(vokuna::Color color, vokuna::Color button_color, bool color_changed)
    : Color(color), ButtonColor(button_color), colorChanged(color_changed) {}

// A colour that differs from the default counts as changed even when the style does not say so.
ConsoleStyledString::ConsoleStyledString(TextView text, const StringStyle& style)
    : AConsoleColoredPart(style.Color, style.ButtonColor, style.ColorChanged || style.Color != Config::ForeColor),
      Font(Config::GetFont(style.Fontname, style.FontStyle)) {
  Str = text;
  Error = Font == nullptr;
}

ConsoleStyledString::ConsoleStyledString(TextView text, const ConsoleStyledString& model)
    : AConsoleColoredPart(model.Color, model.ButtonColor, model.colorChanged), Font(model.Font) {
  Str = text;
  Error = model.Error;
}

void ConsoleStyledString::SetWidth(float sub_pixel) {
  Width = Error ? 0 : StringMeasure::GetDisplayLength(Str, *Font);
  XsubPixel = sub_pixel;
}

}  // namespace vokuna
