#pragma once

#include <pthread.h>

#include <exception>
#include <functional>

namespace vokuna {

// A thread on which script code may run. Expression functions nest a hundred deep, each under a deep tree of terms,
// which is more than a default stack holds; the pages are only touched when a script really goes that deep.
class LargeStackThread {
 public:
  static constexpr std::size_t kStackSize = std::size_t{256} << 20;

  explicit LargeStackThread(std::function<void()> body);
  LargeStackThread(const LargeStackThread&) = delete;
  LargeStackThread& operator=(const LargeStackThread&) = delete;
  ~LargeStackThread();

  // Waits for the body to end and throws what it threw.
  void Join();

 private:
  static void* Run(void* self);

  std::function<void()> body_;
  std::exception_ptr failure_;
  pthread_t thread_{};
  bool joined_ = false;
};

inline void RunOnLargeStack(std::function<void()> body) { LargeStackThread(std::move(body)).Join(); }

}  // namespace vokuna
