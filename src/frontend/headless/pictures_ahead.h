#pragma once

#include <QImage>
#include <future>
#include <memory>
#include <vector>

namespace vokuna {

class TextureInfo;

// Decodes again, each on a thread of its own, pictures that the window gave back and needs again where it can draw
// from a copy of another size meanwhile, such as every picture in sight as a zoom from rest begins: no frame waits for
// them, and once they are there the window draws them at their best. A decode is claimed from the memory budget as
// any is, and one that does not fit is left until the window asks again. What arrives is held until a frame has
// drawn from it. It belongs to the window's thread.
class PicturesAhead {
 public:
  PicturesAhead() = default;
  PicturesAhead(const PicturesAhead&) = delete;
  PicturesAhead& operator=(const PicturesAhead&) = delete;
  ~PicturesAhead();  // Waits for what is being decoded.

  // Decodes the pictures at once, each on a thread of its own, for the frame being drawn, which holds them until it
  // ends. One alone is left for the frame to decode as it draws.
  static void DecodeForThisFrame(const std::vector<std::shared_ptr<TextureInfo>>& pictures);

  // Starts to decode those of the pictures that are not being decoded yet, as far as there are threads for them.
  void Decode(const std::vector<std::shared_ptr<TextureInfo>>& pictures);

  // Takes what has been decoded since, and tells whether anything new is there to be drawn.
  bool Arrived();

  // Lets go of what arrived, once a frame has drawn from it and held it as long as it needed.
  void Drawn() { arrived_.clear(); }

 private:
  struct Decoding {
    std::shared_ptr<TextureInfo> picture;
    std::future<QImage> pixels;
  };

  std::vector<Decoding> decoding_;
  std::vector<QImage> arrived_;
};

}  // namespace vokuna
