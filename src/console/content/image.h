#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <utility>

#include "app/bitmap.h"
#include "app/drawing.h"
#include "platform/types.h"

namespace vokuna {

class ASprite;

// Something that sprites are cut from. Sprites and stored lines may outlive its use, so disposing an image does not
// free it: it only stops being created. The view asks that from its own thread.
class AbstractImage {
 public:
  static constexpr int MAX_IMAGESIZE = 8192;

  virtual ~AbstractImage() = default;

  bool IsCreated() const { return created_; }
  virtual void Dispose() { created_ = false; }

  // Null when the image has no pixels.
  virtual std::shared_ptr<vokuna::Bitmap> Bitmap() const = 0;

 protected:
  std::atomic<bool> created_ = false;
};

// An image file of the resource folder, shared by all the sprites cut from it.
class ConstImage final : public AbstractImage {
 public:
  ConstImage(Text name, std::shared_ptr<vokuna::Bitmap> bitmap) : Name(std::move(name)), bitmap_(std::move(bitmap)) {
    created_ = true;
  }

  std::shared_ptr<vokuna::Bitmap> Bitmap() const override { return IsCreated() ? bitmap_ : nullptr; }

  const Text Name;  // The file's full path.

 private:
  const std::shared_ptr<vokuna::Bitmap> bitmap_;
};

using ColorMatrix = std::array<std::array<float, 5>, 5>;

// A numbered buffer for scripts to draw into. It has a size but holds no pixels, so every drawing request is accepted
// without effect and every pixel reads as transparent.
class GraphicsImage final : public AbstractImage {
 public:
  explicit GraphicsImage(int id) : ID(id) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::shared_ptr<vokuna::Bitmap> Bitmap() const override { return nullptr; }

  void GCreate(int width, int height) { Reset(true, width, height); }
  void GCreateFromF(const vokuna::Bitmap& bitmap) { GCreate(bitmap.Width(), bitmap.Height()); }
  void GDispose() { Reset(false, 0, 0); }
  void Dispose() override { GDispose(); }

  void GClear(Color) {}
  void GFillRectangle(const Rectangle&) {}
  void GDrawCImg(const ASprite&, const Rectangle& /*destination*/, const ColorMatrix* = nullptr) {}
  void GDrawG(const GraphicsImage&, const Rectangle& /*destination*/, const Rectangle& /*source*/,
              const ColorMatrix* = nullptr) {}
  void GDrawGWithMask(const GraphicsImage& /*source*/, const GraphicsImage& /*mask*/, Point) {}
  void GSetFont(const Font&) {}
  void GSetBrush(Color) {}
  void GSetPen(Color, Int /*width*/) {}
  void GSetColor(Color, int /*x*/, int /*y*/) {}
  Color GGetColor(int /*x*/, int /*y*/) const { return Color::Transparent; }

  const int ID;

 private:
  void Reset(bool created, int width, int height) {
    created_ = created;
    width_ = width;
    height_ = height;
  }

  int width_ = 0;
  int height_ = 0;
};

}  // namespace vokuna
