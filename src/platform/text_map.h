#pragma once

#include <unordered_map>
#include <unordered_set>

#include "platform/text.h"

namespace vokuna {

// Hash tables keyed by text whose `find` and `contains` take a view without copying it.
template <typename Value>
using TextMap = std::unordered_map<Text, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<Text, TextHash, std::equal_to<>>;

}  // namespace vokuna
