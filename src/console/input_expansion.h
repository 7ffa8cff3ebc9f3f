#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/types.h"

// What a player types may stand for many inputs.
namespace vokuna {

// A dozen characters can ask for gigabytes or for any depth of recursion. No one types anything near these.
inline constexpr int kMaxInputNesting = 100;
inline constexpr size_t kMaxExpandedInputLength = 1'000'000;

// In a piece of input, this asks for the messages that follow it to be skipped.
inline constexpr TextView kSkipMark = u"\\e";

// Repeats each "(group)*count" and resolves the backslash escapes. Nothing when that passes one of the bounds.
std::optional<Text> parseInput(TextView input);

// Cuts at every line end and at every backslash followed by "n". Empty pieces are kept.
std::vector<Text> SplitInput(TextView input);

// The inputs that a typed text stands for; none when it is refused. Only a text that holds "(" is expanded.
std::vector<Text> CutIntoPieces(TextView input);

}  // namespace vokuna
