/*
 * Keeps the background layers in one list sorted by falling depth, with the text layer at depth 0
 * among them. New layers go through Add, which guards that order and keeps depth 0 for the text.
 * The button map is separate from the list: ButtonAt reads a pixel of it and never looks at the
 * button layers.
 */
#include "console/background_layers.h"

#include <algorithm>
#include <utility>

#include "app/limits.h"
#include "console/content/sprite.h"
#include "platform/exception.h"
#include "platform/memory.h"

namespace vokuna {

// The image is tested before the depth, so a missing image at depth 0 answers false and does not
// throw.
bool BackgroundLayers::CBG_SetImage(std::shared_ptr<ASprite> image, int x, int y, int zdepth) {
  if (!image || !image->IsCreated()) return false;
  Add({std::move(image), nullptr, x, y, zdepth, false, 0, {}});
  return true;
}

// The sprite has no name and belongs to the layer alone, so it goes when the layer does.
bool BackgroundLayers::CBG_SetGraphics(std::shared_ptr<GraphicsImage> graphics, int x, int y, int zdepth) {
  if (!graphics) return false;
  // The size must be read before the next line moves the pointer away.
  const Rectangle whole{0, 0, graphics->Width(), graphics->Height()};
  return CBG_SetImage(std::make_shared<SpriteG>(Text(), std::move(graphics), whole), x, y, zdepth);
}

bool BackgroundLayers::CBG_SetButtonImage(int button_value, std::shared_ptr<ASprite> image,
                                          std::shared_ptr<ASprite> hover_image, int x, int y, int zdepth,
                                          TextView tooltip) {
  // Unlike CBG_SetImage, this adds the layer even when the sprite is null.
  Add({std::move(image), std::move(hover_image), x, y, zdepth, true, button_value, Text(tooltip)});
  return true;
}

bool BackgroundLayers::CBG_SetButtonMap(std::shared_ptr<GraphicsImage> graphics) {
  if (!graphics || !graphics->IsCreated() || graphics == button_map_) return false;
  button_map_ = std::move(graphics);
  return true;
}

void BackgroundLayers::CBG_ClearButton() {
  std::erase_if(layers_, [](const ClientBackGroundImage& layer) { return layer.isButton; });
  CBG_ClearBMap();
}

void BackgroundLayers::CBG_ClearRange(int zmin, int zmax) {
  std::erase_if(layers_, [=](const ClientBackGroundImage& layer) {
    return layer.zdepth != 0 && layer.zdepth >= zmin && layer.zdepth <= zmax;
  });
}

// Assigning a fresh object drops the map and brings back the single text layer, which emptying the
// list would lose.
void BackgroundLayers::CBG_Clear() { *this = {}; }

int BackgroundLayers::ButtonAt(Point point) const {
  if (!button_map_ || !button_map_->IsCreated()) return -1;
  const Rectangle area{0, -button_map_->Height(), button_map_->Width(), button_map_->Height()};
  if (!area.Contains(point)) return -1;
  // The area lies above the bottom edge, at negative y: with a map 480 high, y -480 reads row 0
  // and y -1 reads row 479.
  const Color color = button_map_->GGetColor(point.X, point.Y - area.Y);
  return color.A() == Color::kMaxChannel ? color.ToRgb() : -1;
}

void BackgroundLayers::Add(ClientBackGroundImage layer) {
  if (layer.zdepth == 0) throw ArgumentOutOfRangeError();
  // A script can add layers without end.
  ClaimText(layer.tooltipString.size());
  ClaimMemory(sizeof(layer));
  // Equal depths count as lying before the new layer, so it goes after them: adding 5 to 5, 0, -3
  // puts it second. The search needs the list already sorted.
  const auto place = std::partition_point(
      layers_.begin(), layers_.end(), [&](const ClientBackGroundImage& other) { return other.zdepth >= layer.zdepth; });
  layers_.insert(place, std::move(layer));
}

}  // namespace vokuna
