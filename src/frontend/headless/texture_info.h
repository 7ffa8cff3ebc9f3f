#pragma once

#include <QImage>
#include <memory>
#include <optional>

#include "app/bitmap.h"
#include "frontend/headless/kept_pixels.h"
#include "platform/types.h"

namespace vokuna {

// The image of one file. Scripts read its pixels on the worker while the main thread draws it.
//
// Its pixels are kept as KeptPixels are: while nothing has edited them, they may be given back, and they are decoded
// from the file again when they are next asked for. Every decode, on whatever thread, asks the budget first, and one
// that does not fit is std::bad_alloc.
class TextureInfo final : public Texture {
 public:
  // The path's suffix chooses between WebP and the pair of PNG and JPEG. Null when the bytes are no such image. The
  // texture keeps the file, to decode it again once its pixels have been given back.
  static std::shared_ptr<TextureInfo> Decode(TextView path, Bytes file);

  // Asks the memory budget for what decoding the file will take, and throws std::bad_alloc when it does not fit.
  // Decode asks the same, so this is for a file that another thread is going to decode.
  static void ClaimDecoding(TextView path, BytesView file);

  // The size that the file's header tells, without decoding it. None when the header is no such image's.
  static std::optional<vokuna::Size> SizeOf(TextView path, BytesView file);

  static bool IsWebp(TextView path);

  TextureInfo(Bytes file, QByteArray format, QImage pixels);
  TextureInfo(const TextureInfo&) = delete;
  TextureInfo& operator=(const TextureInfo&) = delete;

  vokuna::Size Size() const override { return size_; }
  Color GetPixel(int x, int y) const override;
  void SetPixel(Color color, int x, int y) override;
  Bytes EncodeToPng() const override;

  // Decodes the file again where its pixels were given back, and throws std::bad_alloc when they do not fit.
  QImage Pixels() const;

  // Whether Pixels would decode the file now.
  bool GaveBack() const { return pixels_.Empty(); }

  // Keeps only the compressed form until the pixels are asked for again. Returns the bytes that this gave back.
  size_t Compress() { return pixels_.GiveBack(); }

  // Whether the window has the pixels decoded again on another thread (PicturesAhead), and draws from what it has
  // until they are there. Only the window's thread asks and tells.
  bool DecodedAhead() const { return decoded_ahead_; }
  void SetDecodedAhead(bool ahead) { decoded_ahead_ = ahead; }

 private:
  const Bytes file_;
  const QByteArray format_;
  const vokuna::Size size_;
  mutable KeptPixels pixels_{KeptPixels::Kind::Picture};
  bool decoded_ahead_ = false;
};

namespace Utils {

// The text after the last ".", or the whole name when it has none.
inline TextView GetSuffix(TextView name) { return name.substr(name.rfind(u'.') + 1); }

}  // namespace Utils

}  // namespace vokuna
