#include "console/image_part.h"

#include <cstdlib>

#include "app/config.h"
#include "console/content/app_contents.h"
#include "console/content/sprite.h"
#include "console/string_measure.h"
#include "platform/arithmetic.h"
#include "platform/text.h"

namespace vokuna {
namespace {

int PercentOfFontSize(int percent) { return ClampToInt32(Int{Config::FontSize} * percent / 100); }

int Magnitude(int pixels) { return ClampToInt32(std::abs(Int{pixels})); }

Text MarkupOf(TextView name, std::optional<TextView> hover_name, int height, int width, int ypos) {
  Text markup = Concat(u"<img src='", name);
  if (hover_name) markup += Concat(u"' srcb='", *hover_name);
  if (height != 0) markup += Concat(u"' height='", height);
  if (width != 0) markup += Concat(u"' width='", width);
  if (ypos != 0) markup += Concat(u"' ypos='", ypos);
  return markup + u"'>";
}

// A sprite whose file does not decode is shown as one that cannot be found.
std::shared_ptr<ASprite> ShownSprite(TextView name) {
  std::shared_ptr<ASprite> sprite = AppContents::GetSprite(name);
  const auto bitmap = dynamic_cast<const ASpriteSingle*>(sprite.get()) ? sprite->Bitmap() : nullptr;
  return !bitmap || bitmap->Decodes() ? sprite : nullptr;
}

}  // namespace

ConsoleImagePart::ConsoleImagePart(TextView name, std::optional<TextView> hover_name, int raw_height, int raw_width,
                                   int raw_ypos)
    : Image(ShownSprite(name)), bottom_(Config::FontSize) {
  if (!Image) {
    Str = MarkupOf(name, hover_name, raw_height, raw_width, raw_ypos);
    return;
  }
  if (hover_name) ImageBackground = ShownSprite(*hover_name);
  LayOut(raw_height, raw_width, raw_ypos);
}

void ConsoleImagePart::LayOut(int raw_height, int raw_width, int raw_ypos) {
  const int height = raw_height != 0 ? PercentOfFontSize(raw_height) : Config::FontSize;

  // The width is a fraction: of the font size when it is given, and else the one that keeps the sprite's proportions.
  const Size size = Image->DestBaseSize;
  const Int numerator = raw_width != 0 ? Int{Config::FontSize} * raw_width : Int{size.Width} * height;
  const Int denominator = raw_width != 0 ? 100 : size.Height;
  int width = 0;
  if (denominator != 0) {
    width = ClampToInt32(numerator / denominator);
    XsubPixel = static_cast<float>(numerator % denominator) / static_cast<float>(denominator);
  }

  // A mirrored side is drawn backwards from its far edge.
  Width = Magnitude(width);
  top_ = PercentOfFontSize(raw_ypos);
  bottom_ = ClampToInt32(Int{top_} + Magnitude(height));
  dest_rect = {width < 0 ? Width : 0, height < 0 ? bottom_ : top_, width, height};
}

void ConsoleImagePart::SetWidth(float sub_pixel) {
  if (Image) return;
  Width = StringMeasure::GetDisplayLength(Str, *Config::Font());
  XsubPixel = sub_pixel;
}

}  // namespace vokuna
