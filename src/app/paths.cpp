/*
 * Cleans up separators in paths by copying character by character, without looking at the disk or
 * resolving "." and "..".
 */
#include "app/paths.h"

#include "platform/text.h"

namespace vokuna::Utils {

Text NormalizePath(TextView path) {
  Text out;
  for (const Char c : path) {
    if (c != u'/' && c != u'\\') {
      out += c;
    } else if (!out.empty() && out.back() != u'/') {
      // "\a\/b/" becomes "a/b/": a separator at the end stays.
      out += u'/';
    }
  }
  return out;
}

Text NormalizeRootedPath(TextView path) {
  Text out;
  for (const Char c : path) {
    // "//a//b" becomes "/a/b".
    if (c != u'/' || !out.ends_with(u'/')) out += c;
  }
  return out;
}

}  // namespace vokuna::Utils
