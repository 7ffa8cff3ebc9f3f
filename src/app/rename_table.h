#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/text_map.h"

namespace vokuna {

// The texts of "_Rename.csv", which stand in for names written "[[name]]" in script lines.
class RenameTable {
 public:
  // A name that comes again takes the new text but keeps its place in the order.
  void Set(TextView name, TextView text);

  // Replaces the names one after the other in the order of the table, so a later one sees what an earlier one put in.
  Text Apply(TextView line) const;

 private:
  std::optional<size_t> FirstKeyIn(TextView line, size_t from) const;

  // Each key is a name with its brackets.
  std::vector<std::pair<Text, Text>> entries_;
  TextMap<size_t> places_;
  size_t longest_key_ = 0;
};

}  // namespace vokuna
