#include "app/str_conv.h"

#include "app/limits.h"
#include "platform/text.h"

namespace vokuna {
namespace {

constexpr Char kWideSpace = 0x3000;

// The distance from an ASCII digit or letter to its full-width form.
constexpr int kWideOffset = u'０' - u'0';

bool IsAsciiAlphanumeric(Char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); }

Text ToNarrow(TextView text) {
  Text out(text);
  for (Char& c : out) {
    if (c == kWideSpace) c = u' ';
    if (c > kWideOffset && IsAsciiAlphanumeric(c - kWideOffset)) c -= kWideOffset;
  }
  return out;
}

Text ToWide(TextView text) {
  Text out;
  Char previous = 0;
  for (const Char c : text) {
    if (c == u' ') {
      out += kWideSpace;
    } else if (IsAsciiAlphanumeric(c)) {
      out += static_cast<Char>(c + kWideOffset);
    } else {
      // A blank between the halves of a surrogate pair would destroy the character.
      if (!(IsHighSurrogate(previous) && IsLowSurrogate(c))) out += u' ';
      out += c;
    }
    previous = c;
  }
  CheckStringLength(out.size());
  return out;
}

}  // namespace

Text Strings::StrConv(TextView text, VbStrConv conversion) {
  if (conversion == VbStrConv::Narrow) return ToNarrow(text);
  if (conversion == VbStrConv::Wide) return ToWide(text);
  return Text(text);
}

Text FullWidthNumber(size_t number) { return ToWide(Concat(number)); }

}  // namespace vokuna
