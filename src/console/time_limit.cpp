/*
 * Times one input request on the monotonic clock and paces the countdown that shows what is left.
 */
#include "console/time_limit.h"

#include <utility>

#include "platform/clock.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr int kMillisecondsPerTenth = 100;

}  // namespace

bool TimeLimit::StartIfArmed(const InputRequest& request) {
  // Taking the mark down here keeps later refreshes from restarting the clock.
  if (!std::exchange(armed_, false)) return false;
  expired_ = false;
  request_id_ = request.ID;
  start_time_ = MonotonicMilliseconds();
  next_countdown_time_ = start_time_ + kMillisecondsPerTenth;
  return true;
}

Int TimeLimit::Remaining(const InputRequest& request) const {
  const uint64_t elapsed = MonotonicMilliseconds() - start_time_;
  // Compares signed with unsigned by value, so a negative limit leaves 0.
  return std::cmp_less(elapsed, request.Timelimit) ? request.Timelimit - static_cast<Int>(elapsed) : 0;
}

bool TimeLimit::TakeCountdownTurn() {
  const uint64_t now = MonotonicMilliseconds();
  if (now < next_countdown_time_) return false;
  next_countdown_time_ = now + kMillisecondsPerTenth;
  return true;
}

Text TimeLimit::CountdownText(Int milliseconds) {
  // Fractions of a tenth are dropped: 2350 gives 23 tenths, shown as 2.3, while 2000 shows a plain
  // 2.
  const Int tenths = milliseconds / kMillisecondsPerTenth;
  const Text seconds = Concat(u"残り ", tenths / 10);
  return tenths % 10 == 0 ? seconds : Concat(seconds, u'.', tenths % 10);
}

}  // namespace vokuna
