/*
 * Walks the segments of a JPEG and the chunks of a PNG over a view of the file's bytes. Each
 * Next() starts at at_, checks that what it needs lies inside the file, and moves at_ to the end
 * of what it returns. On a failure at_ stays where it was, so asking again fails again.
 */
#include "frontend/headless/picture_markers.h"

#include <cstring>

namespace vokuna {
namespace {

constexpr unsigned kMarkerByte = 0xFF;
constexpr size_t kPngLengthBytes = 4;
constexpr size_t kPngTypeBytes = 4;
constexpr size_t kPngCheckBytes = 4;
// A PNG's lengths have 31 bits.
constexpr size_t kMostPngLength = 0x7FFF'FFFF;

bool StandsAlone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9); }

bool IsRestart(unsigned marker) { return marker >= 0xD0 && marker <= 0xD7; }

}  // namespace

std::optional<JpegSegment> JpegSegments::Next() {
  JpegSegment segment;
  segment.begin = at_;
  size_t at = at_;
  // A 0xFF followed by a zero is no marker either.
  while (true) {
    while (at < file_.size() && ByteAt(file_, at) != kMarkerByte) ++at;
    while (at < file_.size() && ByteAt(file_, at) == kMarkerByte) ++at;
    if (at >= file_.size()) return std::nullopt;
    if (ByteAt(file_, at) != 0) break;
    ++at;
  }
  segment.marker = ByteAt(file_, at++);
  // The end marker comes back as a segment like the others, so a caller that wants to stop there
  // compares with kJpegEnd.
  if (StandsAlone(segment.marker)) {
    segment.end = at_ = at;
    return segment;
  }
  if (file_.size() - at < 2) return std::nullopt;
  const size_t length = BigEndian16(file_, at);
  // The length counts its own two bytes: 16 leaves a payload of 14, and less than 2 would wrap in
  // the subtraction below.
  if (length < 2 || length > file_.size() - at) return std::nullopt;
  segment.payload = file_.substr(at + 2, length - 2);
  segment.end = at + length;
  if (segment.marker == kJpegScan) segment.end = EndOfEntropyCodedData(segment.end);
  at_ = segment.end;
  return segment;
}

// At the first byte of fill before a marker that is neither a stuffed zero nor a restart.
size_t JpegSegments::EndOfEntropyCodedData(size_t from) const {
  size_t at = from;
  while (true) {
    const void* found = std::memchr(file_.data() + at, kMarkerByte, file_.size() - at);
    if (!found) return file_.size();
    const size_t fill = static_cast<const char*>(found) - file_.data();
    at = fill;
    while (at < file_.size() && ByteAt(file_, at) == kMarkerByte) ++at;
    if (at >= file_.size()) return file_.size();
    const unsigned next = ByteAt(file_, at);
    // In 12 FF 00 34 FF D0 56 FF FF D9 the stuffed zero and the restart are passed, and 7 is
    // returned.
    if (next != 0 && !IsRestart(next)) return fill;
    ++at;
  }
}

std::optional<PngChunk> PngChunks::Next() {
  // In a file shorter than the signature the subtraction wraps and passes the first test; the
  // second one catches it.
  if (file_.size() - at_ < kPngLengthBytes + kPngTypeBytes || at_ > file_.size()) return std::nullopt;
  const size_t length = BigEndian32(file_, at_);
  const size_t data = at_ + kPngLengthBytes + kPngTypeBytes;
  if (length > kMostPngLength || file_.size() - data < length + kPngCheckBytes) return std::nullopt;
  PngChunk chunk{at_, file_.substr(at_ + kPngLengthBytes, kPngTypeBytes), file_.substr(data, length),
                 data + length + kPngCheckBytes};
  at_ = chunk.end;
  return chunk;
}

}  // namespace vokuna
