/*
 * Parses text as hexadecimal after dropping one optional prefix; the parse must reach the last
 * character, so empty text, a sign, trailing characters and values above FFFFFFFF give nothing.
 */
#include "console/markup/hexadecimal.h"

#include <charconv>

#include "platform/encoding.h"

namespace vokuna {

std::optional<uint32_t> ParseHexadecimal(TextView text) {
  if (text.starts_with(u"0x") || text.starts_with(u"0X")) text.remove_prefix(2);
  const Bytes digits = ToUtf8(text);
  const char* const end = digits.data() + digits.size();
  uint32_t value = 0;
  const std::from_chars_result result = std::from_chars(digits.data(), end, value, 16);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace vokuna
