#pragma once

#include <memory>
#include <optional>

#include "app/drawing.h"
#include "console/content/image.h"
#include "console/content/sprite.h"
#include "platform/types.h"

// The image files, sprites and graphics buffers of the running game. Sprite names are matched without regard to case.
namespace vokuna::AppContents {

// Reads every definition file under the resource folder. False when an error cut that short; a faulty line only draws
// a warning.
bool LoadContents();

// Disposes and forgets everything.
void UnloadContents();
void UnloadGraphicList();

// The path of the image that a definition file in `folder` names: the name upper-cased or, failing that, as it is
// written. A file outside the game folder counts as missing.
std::optional<Text> FindImageFile(TextView folder, TextView file_field);

// Null when there is no such sprite.
std::shared_ptr<ASprite> GetSprite(TextView name);

void SpriteDispose(TextView name);

// Both replace any sprite of that name, and throw for an empty name.
void CreateSpriteG(TextView name, std::shared_ptr<GraphicsImage> graphics, const Rectangle& source);
void CreateSpriteAnime(TextView name, int width, int height);

// The buffer of that number, which is registered, not yet created, on first use.
std::shared_ptr<GraphicsImage> GetGraphics(int id);

}  // namespace vokuna::AppContents
