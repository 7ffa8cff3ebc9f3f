#pragma once

#include <cstddef>
#include <optional>

#include "platform/types.h"

namespace vokuna {

// The fields of a picture's headers, where the file holds them.
inline unsigned ByteAt(BytesView bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
inline size_t BigEndian16(BytesView bytes, size_t at) { return ByteAt(bytes, at) << 8 | ByteAt(bytes, at + 1); }
inline size_t BigEndian32(BytesView bytes, size_t at) {
  return BigEndian16(bytes, at) << 16 | BigEndian16(bytes, at + 2);
}

// A JPEG's segments, walked as its decoder walks them: bytes that are not a marker and fill bytes before a marker are
// passed over, a marker that stands alone has no length, and the entropy-coded data after a scan's header, with its
// stuffed zeros and its restart markers, runs up to the next other marker.
struct JpegSegment {
  size_t begin = 0;  // Where what the decoder passes over before the marker begins.
  unsigned marker = 0;
  BytesView payload;  // What follows the length; empty for a marker that stands alone.
  size_t end = 0;     // Past the payload, and past the entropy-coded data after a scan's header.
};

class JpegSegments {
 public:
  // From just after the marker that starts the file.
  explicit JpegSegments(BytesView file) : file_(file), at_(2) {}

  // None at the end of the file, and from where its markers cannot be followed; the decoder stops at either.
  std::optional<JpegSegment> Next();

  // Where the next segment is looked for.
  size_t Position() const { return at_; }

 private:
  size_t EndOfEntropyCodedData(size_t from) const;

  BytesView file_;
  size_t at_;
};

inline constexpr unsigned kJpegScan = 0xDA;
inline constexpr unsigned kJpegEnd = 0xD9;

// A PNG's chunks in order, after its signature.
struct PngChunk {
  size_t begin = 0;
  BytesView type;
  BytesView data;
  size_t end = 0;  // Past its check value.
};

class PngChunks {
 public:
  static constexpr size_t kSignatureBytes = 8;

  explicit PngChunks(BytesView file) : file_(file), at_(kSignatureBytes) {}

  // None at the end of the file, and from where a chunk runs past it.
  std::optional<PngChunk> Next();

  size_t Position() const { return at_; }

 private:
  BytesView file_;
  size_t at_;
};

}  // namespace vokuna
