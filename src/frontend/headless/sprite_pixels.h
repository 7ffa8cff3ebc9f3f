#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <memory>
#include <vector>

#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/pictures_ahead.h"

namespace vokuna {

class TextureInfo;

// What the window draws one sprite from. A sprite that is drawn at or above its size is drawn from its own rectangle,
// and one that is drawn smaller from a copy averaged down to its size on screen, one for each size at which it is
// drawn; only a sprite that is its whole picture is drawn from the picture. So a sprite costs the window what its
// rectangle does, however large the picture that it is cut from, and the picture is needed only to make a copy. The
// copies are kept as the pictures are (KeptPixels), and shared by every view of the sprite, so that a view that comes
// into sight again finds its copy. It belongs to the window's thread.
class SpritePixels {
 public:
  // Pixels, and the rectangle of them to draw.
  struct Source {
    QImage pixels;
    QRect rectangle;
  };

  // The rectangle lies within the picture.
  SpritePixels(std::shared_ptr<TextureInfo> picture, QRect rectangle);

  const QRect& Rectangle() const { return rectangle_; }

  // What to draw the sprite from where it covers this many pixels of the screen. What it makes is claimed from the
  // memory budget, and one that does not fit is std::bad_alloc.
  Source For(QSizeF on_screen);

  // What For lacks at this size: the picture, null where a copy will do, and whether a copy of another size can stand
  // in for it until it is there.
  struct Need {
    std::shared_ptr<TextureInfo> picture;
    bool stand_in = false;
  };
  Need NeedFor(QSizeF on_screen) const;

  // Readies the frame being drawn for what its sprites need, in order, up to what frames may use
  // (KeptPixels::kMostUsedPictureBytes). The pictures that are there are held until the frame ends, so that none of
  // them is given back for the room of another. Of those that were given back, the ones that a copy can stand in for
  // are decoded ahead, and the frame draws from the copy meanwhile; the others are decoded at once. A zoom from rest
  // needs again every picture in sight.
  static void ReadyForFrame(const std::vector<Need>& needs, PicturesAhead& ahead);

 private:
  struct Reduced {
    explicit Reduced(QSize size) : size(size) {}

    const QSize size;
    KeptPixels pixels{KeptPixels::Kind::Copy};
  };

  bool HasStandIn() const;
  QImage StandIn();
  QImage Own();
  QImage ReducedTo(QSize size);

  const std::shared_ptr<TextureInfo> picture_;
  const QRect rectangle_;
  const bool whole_;
  KeptPixels own_{KeptPixels::Kind::Copy};  // At its own size, unless the sprite is its whole picture.
  std::vector<std::unique_ptr<Reduced>> reduced_;
};

}  // namespace vokuna
