#pragma once

#include <memory>
#include <optional>

#include "app/drawing.h"
#include "console/display_part.h"
#include "platform/types.h"

namespace vokuna {

class ASprite;

// A sprite shown inside a line. Without its sprite it shows, as text, the markup that asked for it.
class ConsoleImagePart final : public AConsoleDisplayPart {
 public:
  // The sizes are percentages of the font size; 0 leaves one unspecified, and a negative one mirrors the image.
  ConsoleImagePart(TextView name, std::optional<TextView> hover_name, int raw_height, int raw_width, int raw_ypos);

  int Top() const override { return top_; }
  int Bottom() const override { return bottom_; }
  void SetWidth(float sub_pixel) override;

  std::shared_ptr<ASprite> Image;            // Null when there is no such sprite, or its file does not decode.
  std::shared_ptr<ASprite> ImageBackground;  // The hover sprite, or null.
  Rectangle dest_rect;                       // Where the sprite is drawn, relative to the part.

 private:
  void LayOut(int raw_height, int raw_width, int raw_ypos);

  int top_ = 0;
  int bottom_;
};

}  // namespace vokuna
