#pragma once

#include <utility>
#include <vector>

#include "platform/text_map.h"
#include "platform/types.h"

namespace vokuna {

// How often each name was met. Iteration gives the pairs of name and count in the order of first meeting.
class NameCounts {
 public:
  void Add(TextView name) {
    const auto [place, is_new] = places_.try_emplace(Text(name), counts_.size());
    if (is_new) counts_.emplace_back(name, 0);
    ++counts_[place->second].second;
  }

  auto begin() const { return counts_.begin(); }
  auto end() const { return counts_.end(); }
  bool empty() const { return counts_.empty(); }

 private:
  std::vector<std::pair<Text, Int>> counts_;
  TextMap<size_t> places_;
};

}  // namespace vokuna
