#pragma once

#include "platform/types.h"

namespace vokuna {

// Milliseconds since the system started. Setting the wall clock does not move it.
uint64_t MonotonicMilliseconds();

// Moves the monotonic clock forward, so that tests and replays need not wait for a time limit.
void AdvanceMonotonicClock(uint64_t milliseconds);

// The local wall clock.
struct LocalTime {
  static LocalTime Now();

  // "yyyy/MM/dd HH:mm:ss"
  Text ToText() const;

  // "yyyyMMdd-HHmmss"
  Text ToFileName() const;

  // The decimal number yyyyMMddHHmmssfff.
  Int ToNumber() const;

  // Counted from midnight of 1 January of year 1 in the Gregorian calendar.
  Int MillisecondsSinceYearOne() const;

  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

}  // namespace vokuna
