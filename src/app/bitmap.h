#pragma once

#include <atomic>
#include <memory>

#include "app/drawing.h"

namespace vokuna {

// A decoded image in the front end's texture cache. Callers keep their coordinates inside it.
class Texture {
 public:
  virtual ~Texture() = default;

  virtual vokuna::Size Size() const = 0;
  virtual Color GetPixel(int x, int y) const = 0;
  virtual void SetPixel(Color color, int x, int y) = 0;
  virtual Bytes EncodeToPng() const = 0;
};

// An image named by the path of its file. Its pixels live in the front end's texture cache.
class Bitmap {
 public:
  explicit Bitmap(Text path) : path_(std::move(path)) {}
  virtual ~Bitmap() = default;

  const Text& Path() const { return path_; }

  // 0 by 0 until the image has been decoded, which the main thread may do while the worker asks.
  vokuna::Size Size() const { return size_; }
  void SetSize(vokuna::Size size) { size_ = size; }
  int Width() const { return Size().Width; }
  int Height() const { return Size().Height; }

  // Whether the file decodes into a picture, learned the first time that it is asked and kept from then on. A picture
  // whose file does not is shown as one that cannot be found. A bitmap without a file always does.
  bool Decodes() const;

  // These throw when the file cannot be decoded or has no such pixel.
  Color GetPixel(int x, int y) const;
  void SetPixel(Color color, int x, int y) const;
  void Save(TextView path) const;

 private:
  std::shared_ptr<Texture> CachedTexture() const;
  std::shared_ptr<Texture> TextureWithPixel(int x, int y) const;

  enum class Decoding : uint8_t { kUnknown, kDecodes, kFails };

  Text path_;
  alignas(8) std::atomic<vokuna::Size> size_{};
  mutable std::atomic<Decoding> decoding_ = Decoding::kUnknown;
};

// A bitmap that waits for its image to be decoded, and so knows its size from the start.
class BitmapTexture final : public Bitmap {
 public:
  explicit BitmapTexture(Text path);

  bool IsLoaded() const { return texture_ != nullptr; }

 private:
  std::shared_ptr<Texture> texture_;
};

// An off-screen image: it has a size but no file.
class BitmapRenderTexture final : public Bitmap {
 public:
  BitmapRenderTexture(int width, int height) : Bitmap({}) { SetSize({width, height}); }
};

}  // namespace vokuna
