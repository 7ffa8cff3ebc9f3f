#pragma once

#include <QImage>
#include <memory>
#include <mutex>

#include "app/bitmap.h"
#include "platform/types.h"

namespace vokuna {

// The image of one file. Scripts read its pixels on the worker while the main thread draws it.
class TextureInfo final : public Texture {
 public:
  // The path's suffix chooses between WebP and the pair of PNG and JPEG. Null when the bytes are no such image. The
  // texture keeps the file, to decode it again once it has been compressed.
  static std::shared_ptr<TextureInfo> Decode(TextView path, Bytes file);

  // Asks the memory budget, on the thread that runs the game, for what decoding the file will take, and throws
  // std::bad_alloc when it does not fit. Decode asks the same, so this is for a file that another thread decodes.
  static void ClaimDecoding(TextView path, BytesView file);
  static bool IsWebp(TextView path);

  TextureInfo(Bytes file, QByteArray format, QImage pixels);

  vokuna::Size Size() const override { return size_; }
  Color GetPixel(int x, int y) const override;
  void SetPixel(Color color, int x, int y) override;
  Bytes EncodeToPng() const override;

  QImage Pixels() const;

  // Keeps only the compressed form until the pixels are asked for. A game may bring thousands of pictures, and all of
  // them are decoded once to be measured.
  void Compress();

 private:
  QImage& Expanded() const;

  const Bytes file_;
  const QByteArray format_;
  const vokuna::Size size_;

  mutable std::mutex mutex_;
  mutable QImage pixels_;
  bool edited_ = false;
};

namespace Utils {

// The text after the last ".", or the whole name when it has none.
inline TextView GetSuffix(TextView name) { return name.substr(name.rfind(u'.') + 1); }

}  // namespace Utils

}  // namespace vokuna
