#include "app/bitmap.h"

#include "app/front_end.h"
#include "app/global_static.h"
#include "platform/file_writing.h"

namespace vokuna {

Color Bitmap::GetPixel(int x, int y) const { return TextureWithPixel(x, y)->GetPixel(x, y); }

void Bitmap::SetPixel(Color color, int x, int y) const { TextureWithPixel(x, y)->SetPixel(color, x, y); }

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
