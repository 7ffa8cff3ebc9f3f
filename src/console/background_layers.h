#pragma once

#include <memory>
#include <vector>

#include "app/drawing.h"
#include "platform/types.h"

namespace vokuna {

class ASprite;
class GraphicsImage;

// A sprite at a fixed place of the client area, behind or in front of the text.
struct ClientBackGroundImage {
  std::shared_ptr<ASprite> Img;   // Null for the text layer, and for a button whose sprite is missing.
  std::shared_ptr<ASprite> ImgB;  // Shown while a button layer is hovered.
  int x = 0;
  int y = 0;
  int zdepth = 0;  // 0 is the text layer's.
  bool isButton = false;
  int buttonValue = 0;
  Text tooltipString;
};

// The layers of the client background and the button map, an image whose colours name buttons. They are kept as the
// scripts set them; the view does not draw them.
class BackgroundLayers {
 public:
  BackgroundLayers() : layers_(1) {}

  // These answer whether a layer was added, and throw for the depth 0.
  bool CBG_SetImage(std::shared_ptr<ASprite> image, int x, int y, int zdepth);
  bool CBG_SetGraphics(std::shared_ptr<GraphicsImage> graphics, int x, int y, int zdepth);
  bool CBG_SetButtonImage(int button_value, std::shared_ptr<ASprite> image, std::shared_ptr<ASprite> hover_image, int x,
                          int y, int zdepth, TextView tooltip);

  // False when the buffer is not created or is the map already.
  bool CBG_SetButtonMap(std::shared_ptr<GraphicsImage> graphics);

  void CBG_ClearBMap() { button_map_.reset(); }
  void CBG_ClearButton();
  void CBG_ClearRange(int zmin, int zmax);
  void CBG_Clear();

  // The deepest comes first.
  const std::vector<ClientBackGroundImage>& Layers() const { return layers_; }

  // The value of the button at a point whose y is measured from the bottom of the screen, or -1.
  int ButtonAt(Point point) const;

 private:
  void Add(ClientBackGroundImage layer);

  std::vector<ClientBackGroundImage> layers_;
  std::shared_ptr<GraphicsImage> button_map_;
};

}  // namespace vokuna
