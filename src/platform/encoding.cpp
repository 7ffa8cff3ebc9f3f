#include "platform/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <bit>
#include <cstring>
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

// The low four bytes of `bytes` as four units, in the order in which they lie in memory.
constexpr uint64_t Widen(uint64_t bytes) {
  static_assert(std::endian::native == std::endian::little);
  bytes &= 0xFFFF'FFFF;
  bytes = (bytes | bytes << 16) & 0x0000'FFFF'0000'FFFF;
  return (bytes | bytes << 8) & 0x00FF'00FF'00FF'00FF;
}

// The length of the well-formed sequence of two to four bytes that begins at `in`, which is no ASCII byte, or 0 where
// none does. `left` bytes are there.
size_t WellFormedLength(const unsigned char* in, size_t left) {
  const auto continues = [&](size_t at, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return at < left && in[at] >= low && in[at] <= high;
  };
  const unsigned char lead = in[0];
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return continues(1) ? 2 : 0;
  if (lead < 0xF0) {
    const bool second = lead == 0xE0 ? continues(1, 0xA0) : lead == 0xED ? continues(1, 0x80, 0x9F) : continues(1);
    return second && continues(2) ? 3 : 0;
  }
  if (lead > 0xF4) return 0;
  const bool second = lead == 0xF0 ? continues(1, 0x90) : lead == 0xF4 ? continues(1, 0x80, 0x8F) : continues(1);
  return second && continues(2) && continues(3) ? 4 : 0;
}

// Writes the UTF-16 form of `bytes` to `out`, which has room for one unit for each byte, and gives the units written.
// Well-formed sequences are decoded here, ASCII eight bytes at a time, and a script holds little else. From an
// ill-formed one up to the next ASCII byte the bytes go to ICU, which replaces what it cannot read. No sequence,
// well-formed or not, takes in an ASCII byte, so the text is the same as if ICU had converted it all.
size_t DecodeUtf8(Char* out, BytesView bytes) {
  const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  Count(size);  // Every run fits ICU's counts where the whole does.
  size_t read = 0;
  size_t written = 0;
  while (read < size) {
    const unsigned char lead = in[read];
    if (lead < 0x80) {
      for (uint64_t word; read + 8 <= size; read += 8, written += 8) {
        std::memcpy(&word, in + read, sizeof word);
        if (word & 0x8080'8080'8080'8080) break;
        const uint64_t units[] = {Widen(word), Widen(word >> 32)};
        std::memcpy(out + written, units, sizeof units);
      }
      for (; read < size && in[read] < 0x80; ++read) out[written++] = in[read];
      continue;
    }
    switch (WellFormedLength(in + read, size - read)) {
      case 2:
        out[written++] = static_cast<Char>((lead & 0x1F) << 6 | (in[read + 1] & 0x3F));
        read += 2;
        continue;
      case 3:
        out[written++] = static_cast<Char>((lead & 0x0F) << 12 | (in[read + 1] & 0x3F) << 6 | (in[read + 2] & 0x3F));
        read += 3;
        continue;
      case 4: {
        const char32_t point =
            (lead & 0x07) << 18 | (in[read + 1] & 0x3F) << 12 | (in[read + 2] & 0x3F) << 6 | (in[read + 3] & 0x3F);
        out[written++] = static_cast<Char>(0xD7C0 + (point >> 10));
        out[written++] = static_cast<Char>(0xDC00 | (point & 0x3FF));
        read += 4;
        continue;
      }
      default:
        break;
    }
    size_t end = read;
    while (end < size && in[end] >= 0x80) ++end;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out + written, static_cast<int32_t>(end - read), &length, bytes.data() + read,
                         static_cast<int32_t>(end - read), kReplacementCharacter, nullptr, &status);
    written += static_cast<size_t>(length);
    read = end;
  }
  return written;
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
  text.resize(DecodeUtf8(text.data(), bytes));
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
  out.resize(start + DecodeUtf8(&out[start], bytes));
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
