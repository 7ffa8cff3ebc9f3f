/*
 * Computes digests of raw lines and looks up the caption that a key in another encoding or
 * language stands for.
 */
#include "app/config_keys.h"

#include "platform/digest.h"

namespace vokuna {

std::vector<Text> GenericUtils::CalcMd5List(BytesView data) {
  std::vector<Text> digests;
  do {
    digests.push_back(Md5(TakeLine(data)));
    while (data.starts_with('\r') || data.starts_with('\n')) data.remove_prefix(1);
  } while (!data.empty() && data.front() != '\0');
  return digests;
}

std::vector<Text> GenericUtils::CalcMd5ListForConfig(BytesView data) {
  std::vector<Text> digests;
  while (!data.empty()) {
    const BytesView line = TakeLine(data);
    // Without a colon, find gives npos and the whole line is hashed.
    digests.push_back(Md5(line.substr(0, line.find(':'))));
  }
  return digests;
}

std::optional<TextView> Utils::SHIFTJIS_to_UTF8(TextView text, TextView md5) {
  // An empty caption counts as no entry, and the search goes on by text.
  if (const auto found = shiftjis_to_utf8.find(md5); found != shiftjis_to_utf8.end() && !found->second.empty()) {
    return found->second;
  }
  if (const auto found = utf8zhcn_to_utf8.find(text); found != utf8zhcn_to_utf8.end()) return found->second;
  return std::nullopt;
}

}  // namespace vokuna
