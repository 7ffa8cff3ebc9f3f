// Time limits and the redraw timer. Both tick only while the game waits, so they never interrupt a script.

#include <algorithm>
#include <new>

#include "app/front_end.h"
#include "console/vokuna_console.h"

namespace vokuna {

void VokunaConsole::ArmTimeLimit() {
  if (request_.OneInput) FrontEnd::update_lastinput();
  time_limit_.Arm();
  if (request_.DisplayTime) PrintSingleLine(TimeLimit::CountdownText(request_.Timelimit));
}

void VokunaConsole::NeedSetTimer() {
  // Called at each window refresh, so the timer starts there and not when the request is made.
  if (time_limit_.StartIfArmed(request_)) input_timer_.SetEnabled(true);
}

std::optional<Int> VokunaConsole::RemainingTime() const {
  if (!input_timer_.Enabled() || !IsWaitingInput() || !time_limit_.IsMeasuring(request_)) return std::nullopt;
  return time_limit_.Remaining(request_);
}

void VokunaConsole::tickTimer() {
  const std::optional<Int> remaining = RemainingTime();
  try {
    if (!remaining) {
      // No remaining time means that the wait being measured is over, so the timer stops itself.
      input_timer_.SetEnabled(false);
    } else if (*remaining == 0) {
      endTimer();
    } else if (request_.DisplayTime && time_limit_.TakeCountdownTurn()) {
      // Overwrites the newest line, which has to be the countdown printed by ArmTimeLimit or by an
      // earlier tick.
      changeLastLine(TimeLimit::CountdownText(*remaining));
    }
  } catch (const std::bad_alloc& error) {
    ReportRefusal(error);
  }
}

void VokunaConsole::endTimer() {
  input_timer_.SetEnabled(false);
  time_limit_.Expire();
  // A wait for raw events gets the time-out as an event, without a message or an empty input.
  if (IsWaitingPrimitive()) return InputMouseKey(PrimitiveEvent::TimeOut);

  // The countdown goes first, so that the message takes its place.
  if (request_.DisplayTime) deleteLine(1);
  PrintSingleLine(request_.TimeUpMes);
  callVokunaProgram({});
  RefreshStrings(true);
}

void VokunaConsole::setRedrawTimer(uint32_t milliseconds) {
  // Zero switches the timer off; shorter intervals are raised to kTimerInterval.
  redraw_timer_.SetInterval(std::max(milliseconds, kTimerInterval));
  redraw_timer_.SetEnabled(milliseconds != 0);
}

void VokunaConsole::tickRedrawTimer() {
  if (IsWaitingInput() && !input_timer_.Enabled()) RefreshWindow();
}

}  // namespace vokuna
