#include "platform/thread.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/memory.h"

namespace vokuna {
namespace {

#ifndef __has_feature
#define __has_feature(name) 0
#endif

// AddressSanitizer cannot follow an exception that is thrown from deeper than 64 MiB, and reports nonsense afterwards.
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
constexpr size_t kStackSize = size_t{64} << 20;
#else
constexpr size_t kStackSize = size_t{256} << 20;
#endif

// Enough for the highest tree of terms, even with the frames of a sanitizer build.
constexpr size_t kStackReserve = size_t{32} << 20;

}  // namespace

LargeStackThread::LargeStackThread(std::function<void()> body) : body_(std::move(body)) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStackSize);
  const int error = pthread_create(&thread_, &attributes, Run, this);
  pthread_attr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a thread");
}

LargeStackThread::~LargeStackThread() {
  if (!joined_) pthread_join(thread_, nullptr);
}

void LargeStackThread::Join() {
  if (!std::exchange(joined_, true)) pthread_join(thread_, nullptr);
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool LargeStackThread::ReachNewDepth(std::uintptr_t frame) {
  if (frame < reserve_top_) return true;
  const std::uintptr_t steps = (noted_bottom_ - frame + kStackNotedPerStep - 1) / kStackNotedPerStep;
  const std::uintptr_t growth = steps * kStackNotedPerStep;
  // A refusal leaves the mark where it was, so the same depth is asked for again the next time it is reached.
  MemoryBudget::NoteAllocation(growth);
  noted_bottom_ = std::max(noted_bottom_ - growth, reserve_top_);
  return false;
}

void* LargeStackThread::Run(void* self) {
  auto& thread = *static_cast<LargeStackThread*>(self);
  const auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  reserve_top_ = top - (kStackSize - kStackReserve);
  // Nothing is noted yet, so the first guard that runs notes the stack down to itself.
  noted_bottom_ = top;
  MemoryBudget::CountAllocationsOfThisThread();
  try {
    thread.body_();
  } catch (...) {
    thread.failure_ = std::current_exception();
  }
  return nullptr;
}

}  // namespace vokuna
