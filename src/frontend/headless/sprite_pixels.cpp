#include "frontend/headless/sprite_pixels.h"

#include <algorithm>
#include <new>
#include <utility>

#include "frontend/headless/texture_info.h"
#include "platform/memory.h"

namespace vokuna {
namespace {

size_t BytesOf(QSize size) { return static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * 4; }

// The pixels of a rectangle of the image, in place: a copy would be as large as the rectangle. The pixels are kept in
// 32 bits.
QImage Within(const QImage& image, QRect rectangle) {
  rectangle &= image.rect();
  if (rectangle.isEmpty()) return {};
  const uchar* corner = image.constScanLine(rectangle.y()) + rectangle.x() * (image.depth() / 8);
  return {corner, rectangle.width(), rectangle.height(), image.bytesPerLine(), image.format()};
}

// The window's allocations are never refused, so what it makes is claimed first, and counted by the other threads
// until it is made.
class Making {
 public:
  explicit Making(size_t bytes) {
    MemoryBudget::NoteUncountedAllocation(bytes);
    promised_.Hold(bytes);
  }

 private:
  PromisedMemory promised_;
};

// The toolkit averages only pixels whose colours are premultiplied by their opacity, or opaque ones, and first converts
// others, at their size.
size_t BytesOfAveraging(const QImage& from, QSize to) {
  const QImage::Format format = from.format();
  const bool converts = format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied;
  return (converts ? BytesOf(from.size()) : 0) + BytesOf(to);
}

}  // namespace

SpritePixels::SpritePixels(std::shared_ptr<TextureInfo> picture, QRect rectangle)
    : picture_(std::move(picture)),
      rectangle_(rectangle),
      whole_(rectangle == QRect(0, 0, picture_->Size().Width, picture_->Size().Height)) {}

SpritePixels::Source SpritePixels::For(QSizeF on_screen) {
  if (picture_->DecodedAhead() && picture_->GaveBack() && NeedFor(on_screen).picture) {
    if (QImage stand_in = StandIn(); !stand_in.isNull()) return {stand_in, stand_in.rect()};
  }
  if (on_screen.width() < rectangle_.width() && on_screen.height() < rectangle_.height()) {
    const QSize size = on_screen.toSize().expandedTo({1, 1});
    return {ReducedTo(size), QRect(QPoint(), size)};
  }
  if (whole_) return {picture_->Pixels(), rectangle_};
  QImage own = Own();
  const QRect all = own.rect();
  return {std::move(own), all};
}

SpritePixels::Need SpritePixels::NeedFor(QSizeF on_screen) const {
  bool needs = whole_ || own_.Empty();
  if (on_screen.width() < rectangle_.width() && on_screen.height() < rectangle_.height()) {
    const QSize size = on_screen.toSize().expandedTo({1, 1});
    const auto found = std::ranges::find_if(reduced_, [&](const auto& reduced) { return reduced->size == size; });
    needs = (found == reduced_.end() || (*found)->pixels.Empty()) && own_.Empty();
  }
  if (!needs) return {};
  return {picture_, picture_->GaveBack() && HasStandIn()};
}

void SpritePixels::ReadyForFrame(const std::vector<Need>& needs, PicturesAhead& ahead) {
  // Each picture once, with a stand-in only where every sprite that needs it has one.
  std::vector<Need> pictures;
  for (const Need& need : needs) {
    const auto same = std::ranges::find(pictures, need.picture, &Need::picture);
    if (same == pictures.end()) {
      pictures.push_back(need);
    } else {
      same->stand_in = same->stand_in && need.stand_in;
    }
  }
  std::vector<std::shared_ptr<TextureInfo>> later;
  std::vector<std::shared_ptr<TextureInfo>> now;
  uint64_t bytes = 0;
  for (const Need& need : pictures) {
    bytes += BytesOf(QSize(need.picture->Size().Width, need.picture->Size().Height));
    if (bytes > KeptPixels::kMostUsedPictureBytes) break;
    if (!need.picture->GaveBack()) {
      try {
        KeptPixels::Frame::DrawsFrom(need.picture->Pixels());
      } catch (const std::bad_alloc&) {
      }
    } else {
      (need.stand_in ? later : now).push_back(need.picture);
    }
  }
  ahead.Decode(later);
  PicturesAhead::DecodeForThisFrame(now);
}

bool SpritePixels::HasStandIn() const {
  return std::ranges::any_of(reduced_, [](const auto& reduced) { return !reduced->pixels.Empty(); });
}

// The largest copy that is kept.
QImage SpritePixels::StandIn() {
  const Reduced* largest = nullptr;
  for (const auto& reduced : reduced_) {
    if (reduced->pixels.Empty()) continue;
    if (!largest || reduced->size.width() > largest->size.width()) largest = reduced.get();
  }
  return largest ? largest->pixels.Get() : QImage();
}

QImage SpritePixels::Own() {
  if (QImage own = own_.Get(); !own.isNull()) return own;
  const QImage whole = picture_->Pixels();
  const Making making(BytesOf(rectangle_.size()));
  return own_.Keep(whole.copy(rectangle_));
}

// A copy is averaged from the sprite's own rectangle where that is kept, so that the picture need not be decoded
// again. A new size gives back the copies of the other sizes that the frame being drawn has not drawn, which a zoom
// would otherwise pile up.
QImage SpritePixels::ReducedTo(QSize size) {
  const auto same_size = [&](const std::unique_ptr<Reduced>& reduced) { return reduced->size == size; };
  if (const auto found = std::ranges::find_if(reduced_, same_size); found != reduced_.end()) {
    if (QImage pixels = (*found)->pixels.Get(); !pixels.isNull()) return pixels;
  }
  QImage whole;
  QImage from = own_.Holds() ? own_.Get() : QImage();
  if (from.isNull()) {
    whole = picture_->Pixels();
    from = Within(whole, rectangle_);
  }
  const Making making(BytesOfAveraging(from, size));
  QImage reduced = from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  from = whole = QImage();

  std::erase_if(reduced_, [&](const auto& other) { return !same_size(other) && !other->pixels.UsedByThisFrame(); });
  const auto found = std::ranges::find_if(reduced_, same_size);
  Reduced& kept = found != reduced_.end() ? **found : *reduced_.emplace_back(std::make_unique<Reduced>(size));
  return kept.pixels.Keep(std::move(reduced));
}

}  // namespace vokuna
