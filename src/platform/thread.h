#pragma once

#include <pthread.h>

#include <cstdint>
#include <exception>
#include <functional>

namespace vokuna {

// A thread on which script code may run. Expression functions nest a hundred deep, each under a deep tree of terms,
// which is more than a default stack holds; the pages are only touched when a script really goes that deep. Every
// allocation of the thread counts towards the memory budget, and may be refused, and so does the growth of its stack:
// a script that recurses deeply takes its memory there while it allocates next to nothing.
class LargeStackThread {
 public:
  explicit LargeStackThread(std::function<void()> body);
  LargeStackThread(const LargeStackThread&) = delete;
  LargeStackThread& operator=(const LargeStackThread&) = delete;
  ~LargeStackThread();

  // Waits for the body to end and throws what it threw.
  void Join();

  // Whether the caller runs on such a thread and has used its stack down to the reserve. A limit on each kind of
  // nesting does not bound their product, so whatever starts the evaluation of another tree asks this first.
  //
  // The stack's growth is noted to the memory budget as an allocation, each time the caller is deeper than the stack
  // has been noted so far, so this throws std::bad_alloc when the budget refuses it. Above the deepest point noted it
  // costs one comparison.
  static bool IsStackLow() {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (frame >= noted_bottom_) [[likely]] {
      return false;
    }
    return ReachNewDepth(frame);
  }

  // Whether IsStackLow would have more to do than compare. A caller on a hot path asks this, and asks IsStackLow only
  // in a cold function of its own, so that its fast path keeps nothing across a call that returns. It reads where a
  // local of the caller lies, which needs no frame pointer of its own as the frame's address would.
  [[gnu::always_inline]] static bool IsDeeperThanNoted() {
    const char here = 0;
    return reinterpret_cast<std::uintptr_t>(&here) < noted_bottom_;
  }

  // The stack is noted in steps of this many bytes: small beside what passes between two looks of the budget, and few
  // enough on the whole stack that noting them costs nothing to measure. Even a shallow script takes the first ones, so
  // a test that refuses each allocation in turn refuses them too.
  static constexpr std::uintptr_t kStackNotedPerStep = std::uintptr_t{16} << 10;

 private:
  static void* Run(void* self);

  // Notes the growth down to the step that holds `frame`, which lies below noted_bottom_, or finds the stack low.
  [[gnu::noinline, gnu::cold]] static bool ReachNewDepth(std::uintptr_t frame);

  // The stack is low below reserve_top_, and has been noted down to noted_bottom_. Both are 0 on any other thread,
  // which is therefore never low and notes nothing.
  static inline thread_local std::uintptr_t reserve_top_ = 0;
  static inline thread_local std::uintptr_t noted_bottom_ = 0;

  std::function<void()> body_;
  std::exception_ptr failure_;
  pthread_t thread_{};
  bool joined_ = false;
};

inline void RunOnLargeStack(std::function<void()> body) { LargeStackThread(std::move(body)).Join(); }

}  // namespace vokuna
