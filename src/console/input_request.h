#pragma once

#include <atomic>
#include <cstdint>

#include "platform/types.h"

namespace vokuna {

enum class InputType : int32_t {
  EnterKey = 1,
  AnyKey = 2,
  IntValue = 3,
  StrValue = 4,
  Void = 5,  // Takes no input: only its time limit or message skipping ends it.
  PrimitiveMouseKey = 11,
};

// What the game waits for, and what happens when the player gives nothing.
struct InputRequest {
  bool NeedValue() const {
    return InputType == vokuna::InputType::IntValue || InputType == vokuna::InputType::StrValue ||
           InputType == vokuna::InputType::PrimitiveMouseKey;
  }

  // Tells requests apart, so that a time limit never ends a later request than its own.
  Int ID = NextId();
  vokuna::InputType InputType = vokuna::InputType::Void;
  bool OneInput = false;       // One character is enough.
  bool StopMesskip = false;    // Message skipping stops here.
  bool IsSystemInput = false;  // The answer goes to a built-in menu and not to RESULT.

  bool HasDefValue = false;
  Int DefIntValue = 0;
  Text DefStrValue;

  Int Timelimit = -1;        // In milliseconds; there is no limit unless it is positive.
  bool DisplayTime = false;  // A countdown is shown.
  Text TimeUpMes;

 private:
  static Int NextId() {
    static std::atomic<Int> next_id = 0;
    return next_id++;
  }
};

}  // namespace vokuna
