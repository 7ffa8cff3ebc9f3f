#include "frontend/headless/sprite_pixels.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>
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

// A frame's pictures are decoded on at most this many threads, the window's among them.
constexpr unsigned kMostDecodingThreads = 16;

}  // namespace

SpritePixels::SpritePixels(std::shared_ptr<TextureInfo> picture, QRect rectangle)
    : picture_(std::move(picture)),
      rectangle_(rectangle),
      whole_(rectangle == QRect(0, 0, picture_->Size().Width, picture_->Size().Height)) {}

SpritePixels::Source SpritePixels::For(QSizeF on_screen) {
  if (on_screen.width() < rectangle_.width() && on_screen.height() < rectangle_.height()) {
    const QSize size = on_screen.toSize().expandedTo({1, 1});
    return {ReducedTo(size), QRect(QPoint(), size)};
  }
  if (whole_) return {picture_->Pixels(), rectangle_};
  QImage own = Own();
  const QRect all = own.rect();
  return {std::move(own), all};
}

const TextureInfo* SpritePixels::PictureFor(QSizeF on_screen) const {
  if (on_screen.width() < rectangle_.width() && on_screen.height() < rectangle_.height()) {
    const QSize size = on_screen.toSize().expandedTo({1, 1});
    const auto found = std::ranges::find_if(reduced_, [&](const auto& reduced) { return reduced->size == size; });
    if ((found != reduced_.end() && !(*found)->pixels.Empty()) || !own_.Empty()) return nullptr;
    return picture_.get();
  }
  return whole_ || own_.Empty() ? picture_.get() : nullptr;
}

void SpritePixels::ReadyForFrame(const std::vector<const TextureInfo*>& pictures) {
  std::vector<const TextureInfo*> held;
  std::vector<const TextureInfo*> given_back;
  uint64_t bytes = 0;
  for (const TextureInfo* picture : pictures) {
    if (std::ranges::find(held, picture) != held.end()) continue;
    bytes += BytesOf(QSize(picture->Size().Width, picture->Size().Height));
    if (bytes > KeptPixels::kMostUsedPictureBytes) break;
    held.push_back(picture);
    if (picture->GaveBack()) {
      given_back.push_back(picture);
      continue;
    }
    try {
      KeptPixels::Frame::DrawsFrom(picture->Pixels());
    } catch (const std::bad_alloc&) {
    }
  }
  if (given_back.size() < 2) return;

  std::vector<QImage> decoded(given_back.size());
  std::atomic<size_t> next = 0;
  const auto decode = [&] {
    for (size_t i = next++; i < given_back.size(); i = next++) {
      try {
        decoded[i] = given_back[i]->Pixels();
      } catch (const std::bad_alloc&) {
      }
    }
  };
  {
    const size_t threads_wanted =
        std::min<size_t>({given_back.size(), kMostDecodingThreads, std::max(1U, std::thread::hardware_concurrency())});
    std::vector<std::jthread> threads;
    threads.reserve(threads_wanted - 1);
    try {
      while (threads.size() + 1 < threads_wanted) threads.emplace_back(decode);
    } catch (const std::system_error&) {
    }
    decode();
  }
  for (const QImage& pixels : decoded) {
    if (!pixels.isNull()) KeptPixels::Frame::DrawsFrom(pixels);
  }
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
