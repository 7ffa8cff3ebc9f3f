// The pieces of a path as the system spells it.

#include "platform/native_paths.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/text.h"

namespace vokuna {

Bytes NativePath(TextView path) { return Contains(path, u'\0') ? Bytes() : ToFileName(path); }

std::pair<Bytes, Bytes> SplitPath(const Bytes& path) {
  const size_t slash = path.rfind('/');
  if (slash == Bytes::npos) return {".", path};
  // The root keeps its slash, since an empty folder would not name it: "/a" gives "/" and "a",
  // while "a/b" gives "a" and "b".
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

Bytes JoinNative(const Bytes& folder, const Bytes& name) {
  if (folder == ".") return name;
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

void PushNames(std::vector<Bytes>& names, BytesView path) {
  const size_t first = names.size();
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) names.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  // Only the names just added are turned round, so the first of them is taken next and older ones
  // wait: "a//b" onto [c] gives [c, b, a].
  std::reverse(names.begin() + static_cast<ptrdiff_t>(first), names.end());
}

}  // namespace vokuna
