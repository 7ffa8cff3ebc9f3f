#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/drawing.h"
#include "console/content/image.h"
#include "platform/types.h"

namespace vokuna {

// A named picture that lines and background layers can show. Like an image, a disposed sprite lives on for those who
// hold it, and merely stops being created.
class ASprite {
 public:
  virtual ~ASprite() = default;

  virtual bool IsCreated() const = 0;
  virtual void Dispose() = 0;

  // The whole bitmap that the sprite is cut from, or null when there is nothing to show.
  virtual std::shared_ptr<vokuna::Bitmap> Bitmap() = 0;

  virtual Color SpriteGetColor(int x, int y) = 0;

  // Hands the bitmap to the drawing surface, which only logs it and so needs no place.
  void GraphicsDraw();

  // The offset at which the sprite is drawn. Scripts change it while the view reads it.
  Point DestBasePosition() const { return position_; }
  void SetDestBasePosition(Point position) { position_ = position; }
  void Move(Point offset);

  const Text Name;
  const Size DestBaseSize;  // Never negative.

 protected:
  ASprite(Text name, Size size);

 private:
  alignas(8) std::atomic<Point> position_{};
};

// One rectangle of an image. It may be read from any thread.
class ASpriteSingle : public ASprite {
 public:
  bool IsCreated() const override { return !disposed_ && base_image_->IsCreated(); }
  void Dispose() override { disposed_ = true; }
  std::shared_ptr<vokuna::Bitmap> Bitmap() override { return IsCreated() ? base_image_->Bitmap() : nullptr; }

  // Transparent outside the bitmap, and for as long as the bitmap has not been decoded.
  Color SpriteGetColor(int x, int y) override;

  const Rectangle SrcRectangle;

 protected:
  ASpriteSingle(Text name, std::shared_ptr<AbstractImage> image, const Rectangle& source);

 private:
  const std::shared_ptr<AbstractImage> base_image_;
  std::atomic<bool> disposed_ = false;
};

// A sprite cut from an image file.
class SpriteF final : public ASpriteSingle {
 public:
  SpriteF(Text name, std::shared_ptr<ConstImage> image, const Rectangle& source, Point position);
};

// A sprite cut from a graphics buffer. It is created whenever its buffer is.
class SpriteG final : public ASpriteSingle {
 public:
  SpriteG(Text name, std::shared_ptr<GraphicsImage> graphics, const Rectangle& source);
};

// A loop of timed frames. Its frames belong to the interpreter's thread: the view does not show animations.
class SpriteAnime final : public ASprite {
 public:
  struct AnimeFrame {
    std::shared_ptr<AbstractImage> BaseImage;  // Null when the frame lies outside the animation.
    Rectangle SrcRectangle;
    Point Offset;
    int DelayTimeMs = 1;
  };

  SpriteAnime(Text name, Size size);

  bool IsCreated() const override { return true; }
  void Dispose() override;
  std::shared_ptr<vokuna::Bitmap> Bitmap() override;

  // Throws: an animation has no pixels of its own.
  Color SpriteGetColor(int x, int y) override;

  // The frame is clipped to the animation's size and lasts at least one millisecond. Always succeeds.
  bool AddFrame(std::shared_ptr<AbstractImage> image, const Rectangle& source, Point offset, int delay);

  // The frame that is due by the frame clock, or null when there is none. The first call starts the animation.
  const AnimeFrame* GetCurrentFrame();
  void ResetTime() { start_time_.reset(); }

  const std::vector<AnimeFrame>& FrameList() const { return frames_; }

 private:
  std::vector<AnimeFrame> frames_;
  Int total_time_ = 0;
  std::optional<uint32_t> start_time_;
};

}  // namespace vokuna
