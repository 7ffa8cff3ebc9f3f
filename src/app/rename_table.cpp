#include "app/rename_table.h"

#include <algorithm>

#include "app/limits.h"

namespace vokuna {

void RenameTable::Set(TextView name, TextView text) {
  const Text key = Concat(u"[[", name, u"]]");
  const auto [place, is_new] = places_.try_emplace(key, entries_.size());
  if (is_new) entries_.emplace_back(key, Text());
  entries_[place->second].second = text;
  longest_key_ = std::max(longest_key_, key.size());
}

Text RenameTable::Apply(TextView line) const {
  Text renamed(line);
  for (auto place = FirstKeyIn(renamed, 0); place; place = FirstKeyIn(renamed, *place + 1)) {
    const auto& [key, text] = entries_[*place];
    // Renames that bring in further names multiply, so the length is checked before the text is built.
    const std::vector<TextView> pieces = Split(renamed, key);
    const size_t uses = pieces.size() - 1;
    CheckStringLength(renamed.size() - uses * key.size() + uses * text.size());
    renamed = Join(pieces, text);
  }
  return renamed;
}

// The lowest place, from `from` on, whose key the line holds. A large game has thousands of keys, so the line's
// bracketed stretches are looked up in the table, not the keys searched for in the line.
std::optional<size_t> RenameTable::FirstKeyIn(TextView line, size_t from) const {
  std::optional<size_t> first;
  for (auto open = line.find(u"[["); open != TextView::npos; open = line.find(u"[[", open + 1)) {
    const TextView window = line.substr(open, longest_key_);
    for (auto close = window.find(u"]]"); close != TextView::npos; close = window.find(u"]]", close + 1)) {
      const auto found = places_.find(window.substr(0, close + 2));
      if (found != places_.end() && found->second >= from && (!first || found->second < *first)) first = found->second;
    }
  }
  return first;
}

}  // namespace vokuna
