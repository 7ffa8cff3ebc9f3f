#pragma once

#include <functional>

#include "platform/types.h"

namespace vokuna {

// What the player has given: a tap on the background, a button's code or a typed text.
struct PlayerInput {
  bool operator==(const PlayerInput&) const = default;

  Text text;
  bool from_button = false;
  bool skip = false;  // Asks to pass over the messages that follow.
};

using InputSink = std::function<void(PlayerInput)>;

}  // namespace vokuna
