#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vokuna {

// The process has one memory budget: the least of the limit of its own memory control group and those above it, its
// address-space limit, and, where no group limits it below the installed memory, half of that memory, each less a
// margin for the app and for the report of the error. The system grants more memory than there is and kills the
// process that touches it, so whatever grows as much or as often as a script likes asks here first. A group's limit is
// what whoever runs the app has given it; without one, the app shares the machine with the player's other programs,
// which the system would kill, or kill the app for, long before all of it is taken.
//
// The check looks at what the process really holds, its resident size, and adds the pages of ZeroedPages that have
// not been written yet, since writing them takes no allocation that could ask. Looking costs a file read, so it is done
// once for a few megabytes of claims and allocations, which makes a small one cost next to nothing, and before any
// single one that is larger than that.
//
// Every allocation of a thread that runs script code counts, through the global operator new and the allocators that
// the libraries are given: no growth point has to remember to ask, and what a script makes grow is refused as
// std::bad_alloc on that thread, where the run loop reports it. The allocations of other threads are never refused, so
// the window can always draw the error; only what they claim, such as a picture that they are about to decode, is.
// Where a size is known before work begins, ClaimMemory asks first, so that nothing is done that could not be finished.
//
// What can be made again, such as decoded pictures, may be given back when the budget runs short: before it refuses,
// a look asks the holder that SetGiveBack named to give back what is missing.
class MemoryBudget {
 public:
  // The bytes that the process may hold, and the address space that it may map; UINT64_MAX where nothing is known.
  struct Limits {
    uint64_t resident = UINT64_MAX;
    uint64_t address_space = UINT64_MAX;
  };

  // What the system tells about the process, from the files under `root` ("" for the real ones): the installed memory
  // and the limit of the process's memory control group, in version 1 or 2, or of one above it.
  struct SystemLimits {
    std::optional<uint64_t> installed;
    std::optional<uint64_t> control_group;
  };
  static SystemLimits ReadSystemLimits(const std::string& root);

  // The budget that these limits and the address-space limit leave.
  static Limits BudgetOf(const SystemLimits& system, std::optional<uint64_t> address_space);

  // The budget of this process, found once.
  static Limits Current();

  // From now on the limits are read from the files under this folder, as if it were "/", except for the process's own
  // sizes. Tests give a process limits that they write themselves.
  static void SetSystemRoot(std::string root);

  // Looking costs a file read, so only this many bytes of claims and allocations are let pass between two looks.
  static constexpr size_t kBytesPerLook = 16 << 20;

  // From now on every allocation of the calling thread counts towards the budget, and may be refused. A thread that
  // runs script code does this first.
  static void CountAllocationsOfThisThread() { counted_ = true; }

  // Asked by the global operator new before it allocates: throws std::bad_alloc when `bytes` more do not fit.
  static void NoteAllocation(size_t bytes) {
    if (counted_ && !Passes(bytes)) [[unlikely]] {
      LookBeforeAllocation(bytes);
    }
  }

  // Asked before code whose allocations nothing counts, such as a decoder of the toolkit, takes `bytes`: throws
  // std::bad_alloc when they do not fit, on any thread and even where allocations are granted. The refusals of tests
  // count it as an allocation of the calling thread.
  static void NoteUncountedAllocation(size_t bytes) {
    if (!Passes(bytes)) LookBeforeAllocation(bytes);
  }

  // Asked for at least `bytes` when a look finds the budget short, and returns how many it gave back. It runs on the
  // thread that looks, whichever that is, and all that it allocates is granted: it must not throw, nor wait for
  // anything that a thread may hold while it allocates.
  using GiveBack = uint64_t (*)(uint64_t bytes);

  // There is one holder at a time; null for none.
  static void SetGiveBack(GiveBack give_back) { give_back_.store(give_back, std::memory_order_release); }

  // While it lives, the allocations of the calling thread are granted without asking. For work that must not fail,
  // such as leaving a game, which frees far more than it takes.
  class [[nodiscard]] Granted {
   public:
    Granted() : counted_before_(std::exchange(counted_, false)) {}
    Granted(const Granted&) = delete;
    Granted& operator=(const Granted&) = delete;
    ~Granted() { counted_ = counted_before_; }

   private:
    bool counted_before_;
  };

  // For tests of what a refusal leaves behind: the `count`th allocation of this thread from now on, if it is counted,
  // is refused as if the budget were spent, and the others are granted. 0 refuses none. Whether the refusal is still
  // to come tells a test that a run made fewer allocations than that.
  static void RefuseAllocation(uint64_t count);
  static bool RefusalPending() { return allocations_before_refusal_ != 0; }

  // What all PromisedMemory holds now.
  static uint64_t Promised() { return promised_.load(std::memory_order_relaxed); }

 private:
  friend void ClaimMemory(size_t bytes);
  friend class PromisedMemory;

  // Whether these bytes may pass without a look, which they then use up.
  static bool Passes(size_t bytes) {
    if (bytes >= unexamined_) [[unlikely]] {
      return false;
    }
    unexamined_ -= bytes;
    return true;
  }

  // Looks, and throws std::bad_alloc when what the process holds and `bytes` more do not fit into the budget.
  [[gnu::noinline]] static void Look(size_t bytes);
  [[gnu::noinline]] static void LookBeforeAllocation(size_t bytes);

  // What may pass before the next look, on this thread. While a refusal is pending it is 0, so that every allocation
  // is counted on its way.
  static inline thread_local size_t unexamined_ = 0;
  static inline thread_local bool counted_ = false;
  static inline thread_local bool looking_ = false;
  static inline thread_local uint64_t allocations_before_refusal_ = 0;
  static inline std::atomic<uint64_t> promised_ = 0;
  static inline std::atomic<GiveBack> give_back_ = nullptr;
};

// Memory that a thread that is never refused, such as the window's, is going to take for something that the game has
// made, such as its form of a stored line. It is promised on the thread that runs the game, where it may be refused,
// and every look counts it as held until it is settled: once the other thread has taken it, and the resident size shows
// it, or once it is no longer needed. So the other thread can never take more than the budget leaves, however long it
// waits before it takes it.
class PromisedMemory {
 public:
  PromisedMemory() = default;
  PromisedMemory(const PromisedMemory&) = delete;
  PromisedMemory& operator=(const PromisedMemory&) = delete;
  ~PromisedMemory() { SettleDownTo(0); }

  // Adds these bytes, and throws std::bad_alloc when they do not fit, as an allocation of the calling thread would.
  void Promise(size_t bytes);

  // Adds these bytes without asking, for what the calling thread has claimed and is about to take: other threads then
  // count them until they are settled.
  void Hold(size_t bytes);

  // Lowers what is still promised to at most `bytes`. Any thread may, as often as it likes.
  void SettleDownTo(size_t bytes);

  size_t Bytes() const { return bytes_.load(std::memory_order_relaxed); }

 private:
  std::atomic<size_t> bytes_ = 0;
};

// malloc and realloc for the libraries that let their allocator be set: each asks the budget as the global operator
// new does. A refusal is null, since it returns through the library's C code, and the library then reports that its
// memory ran out, which its caller turns into std::bad_alloc. What they give is freed with free.
void* AllocateCounted(size_t bytes) noexcept;
void* ReallocateCounted(void* block, size_t bytes) noexcept;

// Announces that about this many bytes are going to be used, and throws std::bad_alloc when they do not fit into the
// budget.
inline void ClaimMemory(size_t bytes) {
  if (!MemoryBudget::Passes(bytes)) MemoryBudget::Look(bytes);
}

}  // namespace vokuna
