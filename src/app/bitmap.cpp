#include "app/bitmap.h"

#include <new>

#include "app/front_end.h"
#include "app/global_static.h"
#include "platform/file_writing.h"

namespace vokuna {

Color Bitmap::GetPixel(int x, int y) const { return TextureWithPixel(x, y)->GetPixel(x, y); }

void Bitmap::SetPixel(Color color, int x, int y) const { TextureWithPixel(x, y)->SetPixel(color, x, y); }

// The texture cache keeps what it decodes, so that the picture is not decoded again to be drawn. A picture for which
// memory is short is taken to decode, as the window then leaves it out.
bool Bitmap::Decodes() const {
  if (path_.empty()) return true;
  if (const Decoding known = decoding_.load(); known != Decoding::kUnknown) return known == Decoding::kDecodes;
  std::shared_ptr<Texture> texture;
  try {
    texture = GlobalStatic::MainWindow->GetTexture(path_);
  } catch (const std::bad_alloc&) {
    return true;
  }
  decoding_ = texture ? Decoding::kDecodes : Decoding::kFails;
  return texture != nullptr;
}

void Bitmap::Save(TextView path) const { ReplaceFile(path, CachedTexture()->EncodeToPng()); }

std::shared_ptr<Texture> Bitmap::CachedTexture() const {
  auto texture = GlobalStatic::MainWindow->GetTexture(path_);
  if (!texture) throw NullReferenceError();
  return texture;
}

std::shared_ptr<Texture> Bitmap::TextureWithPixel(int x, int y) const {
  auto texture = CachedTexture();
  const vokuna::Size size = texture->Size();
  if (!Rectangle{0, 0, size.Width, size.Height}.Contains({x, y})) throw ArgumentOutOfRangeError();
  return texture;
}

BitmapTexture::BitmapTexture(Text path)
    : Bitmap(std::move(path)), texture_(GlobalStatic::MainWindow->RequestTexture(Path())) {
  if (texture_) SetSize(texture_->Size());
}

}  // namespace vokuna
