#include "platform/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/arithmetic.h"
#include "platform/icu_status.h"
#include "platform/text.h"

namespace vokuna {
namespace {

using namespace std::string_view_literals;

constexpr Char kRawByteBase = 0xDC00;

// ICU counts in 32 bits.
int32_t Count(size_t size) {
  if (size > kMaxInt32) throw std::length_error("text too long to convert");
  return static_cast<int32_t>(size);
}

icu::LocalUConverterPointer OpenConverter(const char* charset) {
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUConverterPointer converter(ucnv_open(charset, &status));
  CheckIcuStatus(status);
  return converter;
}

// No encoding gives more code units than it has bytes.
Text Decode(BytesView bytes, const char* charset) {
  Text text(bytes.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  text.resize(ucnv_toUChars(OpenConverter(charset).getAlias(), text.data(), Count(text.size()), bytes.data(),
                            Count(bytes.size()), &status));
  return text;
}

bool IsLoneSurrogate(TextView text, size_t index) {
  if (IsHighSurrogate(text[index])) return !StartsWithSurrogatePair(text.substr(index));
  return IsLowSurrogate(text[index]) && (index == 0 || !IsHighSurrogate(text[index - 1]));
}

bool IsRawByte(TextView text, size_t index) {
  return (text[index] & 0xFF80) == (kRawByteBase | 0x80) && IsLoneSurrogate(text, index);
}

struct ByteOrderMark {
  BytesView bytes;
  const char* charset;
};

// The mark of UTF-32LE begins with that of UTF-16LE, so it comes first.
constexpr ByteOrderMark kWideMarks[] = {
    {"\xFF\xFE\0\0"sv, "UTF-32LE"},
    {"\0\0\xFE\xFF"sv, "UTF-32BE"},
    {"\xFF\xFE"sv, "UTF-16LE"},
    {"\xFE\xFF"sv, "UTF-16BE"},
};

}  // namespace

void AppendUtf8(Bytes& out, TextView text) {
  if (text.empty()) return;
  const size_t start = out.size();
  const int32_t room = Count(text.size() * 3);
  out.resize(start + room);
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(&out[start], room, &length, text.data(), Count(text.size()), kReplacementCharacter, nullptr,
                     &status);
  out.resize(start + length);
}

Bytes ToUtf8(TextView text) {
  Bytes out;
  AppendUtf8(out, text);
  return out;
}

Text FromUtf8(BytesView bytes) {
  Text text(bytes.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(text.data(), Count(text.size()), &length, bytes.data(), Count(bytes.size()),
                       kReplacementCharacter, nullptr, &status);
  text.resize(length);
  return text;
}

size_t CompleteUtf8Length(BytesView bytes) {
  // A sequence is at most four bytes long, and a byte that is no continuation always begins a new one; where none lies
  // among the last four, the last byte is a stray continuation whatever comes next.
  const size_t first = bytes.size() < 4 ? 0 : bytes.size() - 4;
  for (size_t end = bytes.size(); end > first; --end) {
    if ((static_cast<uint8_t>(bytes[end - 1]) & 0xC0) != 0x80) return end - 1;
  }
  return bytes.size();
}

size_t Utf16LengthOfUtf8(BytesView bytes) {
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(nullptr, 0, &length, bytes.data(), Count(bytes.size()), kReplacementCharacter, nullptr, &status);
  return static_cast<size_t>(length);
}

void AppendFromUtf8(Text& out, BytesView bytes) {
  // A text never takes more units than its bytes, and that room is used only where it is there already.
  if (out.capacity() - out.size() < bytes.size()) {
    out += FromUtf8(bytes);
    return;
  }
  const size_t start = out.size();
  out.resize(start + bytes.size());
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(&out[start], Count(out.size() - start), &length, bytes.data(), Count(bytes.size()),
                       kReplacementCharacter, nullptr, &status);
  out.resize(start + length);
}

Text FromFileName(BytesView name) {
  Text text;
  while (!name.empty()) {
    int32_t length = 0;
    UChar32 character = 0;
    U8_NEXT(name.data(), length, Count(name.size()), character);
    if (character >= 0) {
      text += FromUtf8(name.substr(0, length));
    } else {
      text += static_cast<Char>(kRawByteBase | static_cast<uint8_t>(name.front()));
      length = 1;
    }
    name.remove_prefix(length);
  }
  return text;
}

Bytes ToFileName(TextView text) {
  Bytes name;
  size_t converted = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsRawByte(text, i)) continue;
    AppendUtf8(name, text.substr(converted, i - converted));
    name += static_cast<char>(text[i] & 0xFF);
    converted = i + 1;
  }
  AppendUtf8(name, text.substr(converted));
  return name;
}

bool IsUtf8Text(BytesView start) {
  return std::none_of(std::begin(kWideMarks), std::end(kWideMarks),
                      [&](const ByteOrderMark& mark) { return start.starts_with(mark.bytes); });
}

Text DecodeText(BytesView bytes) {
  for (const ByteOrderMark& mark : kWideMarks) {
    if (bytes.starts_with(mark.bytes)) return Decode(bytes.substr(mark.bytes.size()), mark.charset);
  }
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return FromUtf8(bytes);
}

void AppendUtf16Le(Bytes& out, TextView text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Char unit = IsLoneSurrogate(text, i) ? kReplacementCharacter : text[i];
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
}

Text FromUtf16Le(BytesView bytes) {
  Text text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<Char>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return text;
}

}  // namespace vokuna
