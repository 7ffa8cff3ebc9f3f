/*
 * Works out which pixels a sprite shows. A single sprite reads a fixed rectangle of its image,
 * whereas an animation picks one of its frames by the time gone since it was first asked. Frames
 * are clipped as they are added, and the lookup relies on the running total being the sum of their
 * delays.
 */
#include "console/content/sprite.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/drawing_surface.h"
#include "app/errors.h"
#include "app/timer.h"
#include "platform/arithmetic.h"
#include "platform/memory.h"

namespace vokuna {

// Widened before std::abs, since -2147483648 has no positive 32-bit counterpart; it ends up as
// 2147483647.
ASprite::ASprite(Text name, Size size)
    : Name(std::move(name)),
      DestBaseSize{ClampToInt32(std::abs(Int{size.Width})), ClampToInt32(std::abs(Int{size.Height}))} {}

void ASprite::GraphicsDraw() {
  if (const std::shared_ptr<vokuna::Bitmap> bitmap = Bitmap()) Graphics::DrawImage(*bitmap);
}

void ASprite::Move(Point offset) {
  // Load and store are two steps, so moves need a single writing thread; a reader still gets a
  // whole point, old or new.
  Point position = position_;
  position.Offset(offset);
  position_ = position;
}

ASpriteSingle::ASpriteSingle(Text name, std::shared_ptr<AbstractImage> image, const Rectangle& source)
    : ASprite(std::move(name), source.Size()), SrcRectangle(source), base_image_(std::move(image)) {}

Color ASpriteSingle::SpriteGetColor(int x, int y) {
  const std::shared_ptr<vokuna::Bitmap> bitmap = Bitmap();
  if (!bitmap) return Color::Transparent;
  // Coordinates count from the rectangle's corner: x 5 in a rectangle at X 32 reads column 37. The
  // limit tested below is the bitmap, not the rectangle.
  const Point point{ClampToInt32(Int{x} + SrcRectangle.X), ClampToInt32(Int{y} + SrcRectangle.Y)};
  const Rectangle whole{0, 0, bitmap->Width(), bitmap->Height()};
  return whole.Contains(point) ? bitmap->GetPixel(point.X, point.Y) : Color::Transparent;
}

SpriteF::SpriteF(Text name, std::shared_ptr<ConstImage> image, const Rectangle& source, Point position)
    : ASpriteSingle(std::move(name), std::move(image), source) {
  SetDestBasePosition(position);
}

SpriteG::SpriteG(Text name, std::shared_ptr<GraphicsImage> graphics, const Rectangle& source)
    : ASpriteSingle(std::move(name), std::move(graphics), source) {}

SpriteAnime::SpriteAnime(Text name, Size size) : ASprite(std::move(name), size) {}

void SpriteAnime::Dispose() {
  frames_.clear();
  total_time_ = 0;
  ResetTime();
}

std::shared_ptr<Bitmap> SpriteAnime::Bitmap() {
  const AnimeFrame* frame = GetCurrentFrame();
  return frame && frame->BaseImage ? frame->BaseImage->Bitmap() : nullptr;
}

Color SpriteAnime::SpriteGetColor(int /*x*/, int /*y*/) { throw NotImplCodeVE(); }

bool SpriteAnime::AddFrame(std::shared_ptr<AbstractImage> image, const Rectangle& source, Point offset, int delay) {
  // At least 1 ms, so that the total is above zero for the modulo in GetCurrentFrame.
  AnimeFrame frame{std::move(image), source, offset, std::max(delay, 1)};
  const Rectangle shown = Rectangle::Intersect({offset.X, offset.Y, source.Width, source.Height},
                                               {0, 0, DestBaseSize.Width, DestBaseSize.Height});
  if (shown.IsEmpty()) {
    frame.BaseImage = nullptr;
  } else {
    // In a 100x100 animation, a 50x50 frame at offset (80, 0) is cut to 20x50.
    frame.SrcRectangle = {source.X, source.Y, shown.Width, shown.Height};
    frame.Offset = {shown.X, shown.Y};
  }
  // A script can add frames without end.
  ClaimMemory(sizeof(frame));
  total_time_ += frame.DelayTimeMs;
  frames_.push_back(std::move(frame));
  return true;
}

const SpriteAnime::AnimeFrame* SpriteAnime::GetCurrentFrame() {
  if (frames_.empty()) return nullptr;
  const uint32_t now = WinmmTimer::CurrentFrameTime;
  if (!start_time_) start_time_ = now;

  // A frame is still shown at the very millisecond at which its time ends.
  Int time = Int{now - *start_time_} % total_time_;
  // With delays of 100 and 50, 100 ms falls on the first frame, 101 on the second and 150 on the
  // first again. The time is below the total, so the walk stops within the list.
  auto frame = frames_.begin();
  for (; time > frame->DelayTimeMs; ++frame) time -= frame->DelayTimeMs;
  return &*frame;
}

}  // namespace vokuna
