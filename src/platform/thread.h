#pragma once

#include <pthread.h>

#include <cstdint>
#include <exception>
#include <functional>

namespace vokuna {

// A thread on which script code may run. Expression functions nest a hundred deep, each under a deep tree of terms,
// which is more than a default stack holds; the pages are only touched when a script really goes that deep. Every
// allocation of the thread counts towards the memory budget, and may be refused.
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
  static bool IsStackLow() { return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < reserve_top_; }

 private:
  static void* Run(void* self);

  static inline thread_local std::uintptr_t reserve_top_ = 0;

  std::function<void()> body_;
  std::exception_ptr failure_;
  pthread_t thread_{};
  bool joined_ = false;
};

inline void RunOnLargeStack(std::function<void()> body) { LargeStackThread(std::move(body)).Join(); }

}  // namespace vokuna
