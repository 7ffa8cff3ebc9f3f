#pragma once

#include "console/input_request.h"
#include "platform/types.h"

namespace vokuna {

// Measures the time limit of an input request. A limit is armed by the request but only starts at the next refresh,
// so that the time runs from the moment the player can see the question.
class TimeLimit {
 public:
  void Arm() { armed_ = true; }

  // Starts measuring for the request when the limit is armed, and answers whether it did.
  bool StartIfArmed(const InputRequest& request);

  bool IsMeasuring(const InputRequest& request) const { return request.Timelimit > 0 && request.ID == request_id_; }

  // In milliseconds; 0 once the limit is reached.
  Int Remaining(const InputRequest& request) const;

  // Whether the countdown is due to be rewritten. Answering yes starts the next period.
  bool TakeCountdownTurn();

  // The mark stays until the next limit starts.
  void Expire() { expired_ = true; }
  bool HasExpired() const { return expired_; }

  // The line that shows the time left, in tenths of a second.
  static Text CountdownText(Int milliseconds);

 private:
  bool armed_ = false;
  bool expired_ = false;
  Int request_id_ = -1;
  uint64_t start_time_ = 0;
  uint64_t next_countdown_time_ = 0;
};

}  // namespace vokuna
