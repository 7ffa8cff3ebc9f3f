/*
 * Supplies a steady millisecond count for measuring time and the local calendar time in several
 * formats. The two are independent: advancing the steady count does not move the calendar time.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/text.h"

namespace vokuna {
namespace {

namespace chrono = std::chrono;

// Atomic, so that one thread may advance the clock while others read it.
std::atomic<uint64_t> monotonic_offset = 0;

Text TwoDigits(int value) { return ZeroPadded(value, 2); }

}  // namespace

uint64_t MonotonicMilliseconds() {
  const auto elapsed = chrono::floor<chrono::milliseconds>(chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint64_t>(elapsed.count()) + monotonic_offset;
}

void AdvanceMonotonicClock(uint64_t milliseconds) { monotonic_offset += milliseconds; }

LocalTime LocalTime::Now() {
  std::timespec now{};
  // Seconds and milliseconds come from this single reading, so they belong to the same instant.
  std::timespec_get(&now, TIME_UTC);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec,
          .millisecond = static_cast<int>(now.tv_nsec / 1'000'000)};
}

Text LocalTime::ToText() const {
  return Concat(ZeroPadded(year, 4), u'/', TwoDigits(month), u'/', TwoDigits(day), u' ', TwoDigits(hour), u':',
                TwoDigits(minute), u':', TwoDigits(second));
}

// The fields run from year to second at fixed width, so names with four-digit years sort by time.
Text LocalTime::ToFileName() const {
  return Concat(ZeroPadded(year, 4), TwoDigits(month), TwoDigits(day), u'-', TwoDigits(hour), TwoDigits(minute),
                TwoDigits(second));
}

Int LocalTime::ToNumber() const {
  Int number = year;
  // Each step shifts by two digits: 5 March 2024, 14:07:09.042 ends as 20240305140709042.
  for (const int field : {month, day, hour, minute, second}) number = number * 100 + field;
  return number * 1000 + millisecond;
}

Int LocalTime::MillisecondsSinceYearOne() const {
  // Counted from local fields, so the result shifts with daylight saving. Five milliseconds into 2
  // January of year 1 gives 86400005.
  const auto days = chrono::sys_days(chrono::year(year) / month / day) - chrono::sys_days(chrono::year(1) / 1 / 1);
  const chrono::milliseconds total = days + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
  return total.count() + millisecond;
}

}  // namespace vokuna
