#include "frontend/headless/kept_pixels.h"

#include <algorithm>
#include <new>
#include <tuple>

namespace vokuna {

// All that is done under its lock is granted, so that no look can find the lock held by its own thread; a look only
// ever tries the lock of the pixels, which may be held by a thread that waits for nothing.
class KeptPixels::List {
 public:
  static void Add(KeptPixels* pixels) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    TheList().pixels.push_back(pixels);
  }

  static void Remove(KeptPixels* pixels) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    std::erase(TheList().pixels, pixels);
  }

  // The budget's holder.
  static uint64_t GiveBack(uint64_t bytes) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    return GiveBackHeld(bytes, [](const KeptPixels&) { return true; });
  }

  // Gives back what is kept of the kind beyond the bound, sparing the newest pixels and those that the frames from
  // `first_spared` on have used; and pictures beyond the larger bound of what frames use, sparing only the newest.
  static void KeepWithinBound(Kind kind, const KeptPixels* newest, uint64_t first_spared) {
    std::atomic<uint64_t>& counted = Counted(kind);
    if (counted.load(std::memory_order_relaxed) <= kMostKeptBytes) return;
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    const auto beyond = [&](uint64_t bound) {
      const uint64_t now = counted.load(std::memory_order_relaxed);
      return now > bound ? now - bound : 0;
    };
    GiveBackHeld(beyond(kMostKeptBytes), [&](const KeptPixels& pixels) {
      const uint64_t frame = pixels.frame_.load(std::memory_order_relaxed);
      return pixels.kind_ == kind && &pixels != newest && (frame == 0 || frame < first_spared);
    });
    if (kind != Kind::Picture || counted.load(std::memory_order_relaxed) <= kMostUsedPictureBytes) return;
    GiveBackHeld(beyond(kMostUsedPictureBytes),
                 [&](const KeptPixels& pixels) { return pixels.kind_ == kind && &pixels != newest; });
  }

  // The first frame whose uses are spared while frames are drawn: the one before the frame being drawn.
  static uint64_t FirstSparedFrame() {
    const uint64_t frame = frames_.load(std::memory_order_relaxed);
    return frame > 1 ? frame - 1 : frame;
  }

  // What could be given back of the kind.
  static std::atomic<uint64_t>& Counted(Kind kind) { return counted_[kind == Kind::Picture ? 0 : 1]; }

  static inline std::atomic<uint64_t> uses_ = 0;
  static inline std::atomic<uint64_t> frames_ = 0;

  // About a second of the window's frames: a player who stops dragging or zooming for less is likely to go on.
  static constexpr int kStillPasses = 24;

 private:
  // Of each kind: a few full-HD pictures' worth.
  static constexpr uint64_t kMostKeptBytes = 32 << 20;

  template <typename Eligible>
  static uint64_t GiveBackHeld(uint64_t bytes, const Eligible& eligible) {
    uint64_t given = 0;
    try {
      std::vector<std::tuple<Kind, uint64_t, KeptPixels*>> by_age;
      by_age.reserve(TheList().pixels.size());
      for (KeptPixels* pixels : TheList().pixels) {
        if (!pixels->Holds() || !eligible(*pixels)) continue;
        by_age.emplace_back(pixels->kind_, pixels->last_used_.load(std::memory_order_relaxed), pixels);
      }
      std::ranges::sort(by_age);
      for (const auto& [kind, age, pixels] : by_age) {
        if (given >= bytes) break;
        given += pixels->TryGiveBack();
      }
    } catch (const std::bad_alloc&) {
    }
    return given;
  }

  struct Pixels {
    std::mutex lock;
    std::vector<KeptPixels*> pixels;
  };

  // Never destroyed, since a thread may look while the process ends. The budget may have pixels back from the first
  // ones kept on.
  static Pixels& TheList() {
    static Pixels* const list = [] {
      MemoryBudget::SetGiveBack(&GiveBack);
      return new Pixels;
    }();
    return *list;
  }

  static inline std::atomic<uint64_t> counted_[2] = {0, 0};
};

KeptPixels::KeptPixels(Kind kind) : kind_(kind) { List::Add(this); }

KeptPixels::~KeptPixels() {
  List::Remove(this);
  CountLocked(0);
}

QImage KeptPixels::Get() const {
  NoteUse();
  const std::lock_guard lock(mutex_);
  return pixels_;
}

QImage KeptPixels::Keep(QImage pixels) {
  NoteUse();
  {
    const std::lock_guard lock(mutex_);
    if (!pixels_.isNull()) return pixels_;
    pixels_ = std::move(pixels);
    if (!for_good_) CountLocked(static_cast<size_t>(pixels_.sizeInBytes()));
    pixels = pixels_;
  }
  List::KeepWithinBound(kind_, this, List::FirstSparedFrame());
  return pixels;
}

size_t KeptPixels::GiveBack() {
  const std::lock_guard lock(mutex_);
  return DropLocked();
}

bool KeptPixels::UsedByThisFrame() const {
  const Frame* frame = Frame::current_;
  return frame && frame_.load(std::memory_order_relaxed) == frame->number_;
}

void KeptPixels::CountLocked(size_t bytes) {
  const size_t before = bytes_.exchange(bytes, std::memory_order_relaxed);
  std::atomic<uint64_t>& counted = List::Counted(kind_);
  counted.fetch_add(bytes, std::memory_order_relaxed);
  counted.fetch_sub(before, std::memory_order_relaxed);
}

size_t KeptPixels::DropLocked() {
  if (for_good_) return 0;
  const auto bytes = static_cast<size_t>(pixels_.sizeInBytes());
  pixels_ = QImage();
  CountLocked(0);
  return bytes;
}

// A copy that the window holds while it draws keeps the pixels shared.
size_t KeptPixels::TryGiveBack() {
  const std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock || !pixels_.isDetached()) return 0;
  return DropLocked();
}

void KeptPixels::NoteUse() const {
  last_used_.store(++List::uses_, std::memory_order_relaxed);
  if (const Frame* frame = Frame::current_) frame_.store(frame->number_, std::memory_order_relaxed);
}

KeptPixels::Frame::Frame() : number_(++List::frames_), outer_(std::exchange(current_, this)) {}

KeptPixels::Frame::~Frame() {
  current_ = outer_;
  {
    const MemoryBudget::Granted granted;
    drawn_.clear();
  }
  for (const Kind kind : {Kind::Picture, Kind::Copy}) List::KeepWithinBound(kind, nullptr, number_);
}

void KeptPixels::Frame::PassStill() {
  const uint64_t frames = List::frames_.load(std::memory_order_relaxed);
  if (std::exchange(frames_at_last_pass_, frames) != frames) {
    still_passes_ = 0;
    return;
  }
  if (++still_passes_ != List::kStillPasses) return;
  const Frame still;
  frames_at_last_pass_ = still.number_;
}

void KeptPixels::Frame::DrawsFrom(const QImage& pixels) {
  if (!current_) return;
  const MemoryBudget::Granted granted;
  current_->drawn_.push_back(pixels);
}

}  // namespace vokuna
