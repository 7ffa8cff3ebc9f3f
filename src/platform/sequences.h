#pragma once

#include <algorithm>
#include <iterator>

namespace vokuna {

// Copies values to the front of `cells`, as many as both have. The other cells keep theirs.
void CopyFitting(const auto& values, auto&& cells) {
  std::copy_n(std::begin(values), std::min(std::size(values), std::size(cells)), std::begin(cells));
}

constexpr bool IsOneOf(const auto& value, const auto& candidates) {
  return std::find(std::begin(candidates), std::end(candidates), value) != std::end(candidates);
}

}  // namespace vokuna
