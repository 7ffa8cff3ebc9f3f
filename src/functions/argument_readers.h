#pragma once

#include <memory>
#include <optional>

#include "app/drawing.h"
#include "console/content/image.h"
#include "console/content/sprite.h"
#include "functions/call.h"

// The kinds of argument that the file, graphics, sprite and background functions share. Each reader evaluates its
// arguments in order from `position`, and raises a script error at the first that it refuses.
namespace vokuna::BuiltIns {

// Says that the value of the argument at `position` will not do.
[[noreturn]] void RefuseArgument(const Call& call, size_t position, Int value);

// The buffer of that number, whether or not it is created.
std::shared_ptr<GraphicsImage> ReadGraphics(const Call& call, size_t position);

// These give null for what does not exist or is not created.
std::shared_ptr<GraphicsImage> ReadCreatedGraphics(const Call& call, size_t position);
std::shared_ptr<ASprite> ReadCreatedSprite(const Call& call, size_t position);
std::shared_ptr<ASprite> FindCreatedSprite(TextView name);

// A 32-bit value other than 0.
int ReadNonZero(const Call& call, size_t position);
// From 0xAARRGGBB.
Color ReadColor(const Call& call, size_t position);
Point ReadPoint(const Call& call, size_t position);
// The sides of a new image.
Size ReadImageSize(const Call& call, size_t position);
// Its sides may be negative, but not 0.
Rectangle ReadRectangle(const Call& call, size_t position);
// The 5 by 5 block of an integer array that begins at the element written, in 256ths.
ColorMatrix ReadColormatrix(const Call& call, size_t position);

// The number of a text or image slot, or none for a number that no slot has.
std::optional<int> ReadSlot(const Call& call, size_t position);

}  // namespace vokuna::BuiltIns
