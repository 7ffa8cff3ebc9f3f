#pragma once

#include <QImage>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/memory.h"

namespace vokuna {

// Pixels that are kept only so that they need not be made again: decoded pictures, and the copies of them that the
// window draws from. All of them are in one list, and their memory is the game's. The memory budget may have them back
// on any thread when it runs short (MemoryBudget::SetGiveBack), except what the window is drawing from at that moment:
// pictures first, since a copy is smaller and is made again from its picture, and of each kind those used longest ago
// first. However much room there is, only a few pictures' worth of each kind are kept beyond what the window uses, and
// always the newest, so that a game of many pictures holds few of them; but what the frame being drawn and the one
// before it use is not given back for that bound, up to a screen of large pictures, so that drawing does not pay for
// it.
//
// Pixels that their holder has edited cannot be made again, and are kept for good.
class KeptPixels {
 public:
  enum class Kind { Picture, Copy };

  class Frame;

  // Of the pictures that frames use to make copies, such as a screen of sixteen full-HD pictures that are zoomed:
  // beyond that, even those are given back as soon as they are not drawn from, so that a frame that shows many large
  // pictures holds only a few of them at a time.
  static constexpr uint64_t kMostUsedPictureBytes = 128 << 20;

  explicit KeptPixels(Kind kind);
  KeptPixels(const KeptPixels&) = delete;
  KeptPixels& operator=(const KeptPixels&) = delete;
  ~KeptPixels();

  // Null where there are none, or where they were given back. Either way they count as used now.
  QImage Get() const;

  // Keeps these pixels, which the caller can make again, unless others were kept meanwhile, and returns those that
  // are kept.
  QImage Keep(QImage pixels);

  // Keeps the pixels for good, and edits them in place: those kept, or the given ones where none are. The edit's
  // allocations are granted, since the budget may look for pixels to give back while it runs.
  template <typename Edit>
  void KeepForGood(QImage pixels, Edit&& edit) {
    const std::lock_guard lock(mutex_);
    const MemoryBudget::Granted granted;
    if (pixels_.isNull()) pixels_ = std::move(pixels);
    pixels = QImage();
    for_good_ = true;
    CountLocked(0);
    std::forward<Edit>(edit)(pixels_);
  }

  // Gives back what can be made again, and returns its bytes.
  size_t GiveBack();

  // Whether there are pixels that could be given back. This is no use of them.
  bool Holds() const { return bytes_.load(std::memory_order_relaxed) > 0; }

  // Whether there are none, kept for good or not. This is no use of them either.
  bool Empty() const {
    const std::lock_guard lock(mutex_);
    return pixels_.isNull();
  }

  // Whether the frame being drawn on this thread has used them.
  bool UsedByThisFrame() const;

 private:
  class List;

  // What the pixels count for in the list from now on. The caller holds the lock.
  void CountLocked(size_t bytes);
  size_t DropLocked();

  // Gives back, unless the window draws from the pixels at the moment or their lock is held.
  size_t TryGiveBack();

  void NoteUse() const;

  const Kind kind_;
  // Nothing that is done under it asks the memory budget, which may try it from any thread.
  mutable std::mutex mutex_;
  QImage pixels_;
  bool for_good_ = false;
  // What the pixels take while they could be given back.
  std::atomic<size_t> bytes_ = 0;
  // When they were made or last asked for, by the count of all such events, and the last frame that asked.
  mutable std::atomic<uint64_t> last_used_ = 0;
  mutable std::atomic<uint64_t> frame_ = 0;
};

// A frame of the window, while it is drawn on the thread that made this. What it draws from is not given back before
// it ends, so that no picture that it has drawn is made again for the sake of the next one; and what it uses is not
// given back for the bound before the next frame ends, which is likely to use it again. At its end, what it has not
// used is held to the bound. The frames are those that the window draws; where it draws nothing for a while, a frame
// passes all the same.
class KeptPixels::Frame {
 public:
  Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  ~Frame();

  // The frame being drawn on this thread draws from these pixels. Nothing where no frame is.
  static void DrawsFrom(const QImage& pixels);

  // Called on the window's thread at each tick of its clock: once it has drawn nothing for about a second, an empty
  // frame passes, so that what it drew last is held to the bound too.
  static void PassStill();

 private:
  friend class KeptPixels;

  static inline thread_local Frame* current_ = nullptr;
  static inline uint64_t frames_at_last_pass_ = 0;
  static inline int still_passes_ = 0;

  const uint64_t number_;
  Frame* const outer_;
  std::vector<QImage> drawn_;
};

}  // namespace vokuna
