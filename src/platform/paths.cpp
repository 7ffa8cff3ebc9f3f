// Wildcards and the parts of a path, by their spelling alone.

#include "platform/paths.h"

#include "platform/text.h"

namespace vokuna {
namespace {

// A surrogate pair is two units but one character, so "?" takes both.
size_t FirstCharacterLength(TextView text) { return StartsWithSurrogatePair(text) ? 2 : 1; }

}  // namespace

bool MatchesWildcard(TextView name, TextView pattern) {
  // Only the latest "*" ever needs to take more, which keeps the match free of recursion.
  std::optional<TextView> pattern_after_star;
  TextView name_after_star;
  while (!name.empty()) {
    // Tested before the literal case, so a "*" in the pattern stays a wildcard even where the name
    // holds one.
    if (pattern.starts_with(u'*')) {
      pattern.remove_prefix(1);
      pattern_after_star = pattern;
      name_after_star = name;
    } else if (pattern.starts_with(u'?') || pattern.starts_with(name.front())) {
      name.remove_prefix(pattern.front() == u'?' ? FirstCharacterLength(name) : 1);
      pattern.remove_prefix(1);
    } else if (pattern_after_star) {
      // The star takes one more character and the rest is tried again: "aab" against "*ab" fails
      // at the second "a", then matches from there.
      name_after_star.remove_prefix(FirstCharacterLength(name_after_star));
      name = name_after_star;
      pattern = *pattern_after_star;
    } else {
      return false;
    }
  }
  // Stars left over can match nothing, so "a" fits "a**" but not "a?".
  return pattern.find_first_not_of(u'*') == TextView::npos;
}

Text JoinPath(TextView folder, TextView name) {
  return folder.ends_with(u'/') ? Concat(folder, name) : Concat(folder, u'/', name);
}

TextView FileNameOf(TextView path) {
  const size_t slash = path.rfind(u'/');
  return slash == TextView::npos ? path : path.substr(slash + 1);
}

TextView FolderOf(TextView path) {
  const size_t slash = path.rfind(u'/');
  return slash == TextView::npos ? TextView() : path.substr(0, slash);
}

TextView ExtensionOf(TextView path) {
  // The folders are cut off first, so the dot in "a.b/c" does not count.
  const TextView name = FileNameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot == TextView::npos ? TextView() : name.substr(dot);
}

}  // namespace vokuna
