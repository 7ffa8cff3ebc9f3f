#pragma once

#include <optional>
#include <vector>

#include "platform/text_map.h"

// A configuration file may name its items in Shift-JIS or in Chinese. Shift-JIS does not survive being read as
// UTF-8, so such a key is recognised by the digest of its raw bytes.
namespace vokuna {

namespace GenericUtils {

// The digest of each line. A run of line ends counts as one, and a NUL behind it ends the list.
std::vector<Text> CalcMd5List(BytesView data);

// The digest of each physical line up to its first ":", empty lines included.
std::vector<Text> CalcMd5ListForConfig(BytesView data);

}  // namespace GenericUtils

namespace Utils {

// The host fills both before any game starts: digest to caption, and Chinese caption to caption.
inline TextMap<Text> shiftjis_to_utf8;
inline TextMap<Text> utf8zhcn_to_utf8;

// The caption that a key with this text and digest stands for.
std::optional<TextView> SHIFTJIS_to_UTF8(TextView text, TextView md5);

}  // namespace Utils

}  // namespace vokuna
