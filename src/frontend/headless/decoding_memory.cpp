#include "frontend/headless/decoding_memory.h"

#include <algorithm>
#include <vector>

#include "frontend/headless/picture_markers.h"

namespace vokuna {
namespace {

// What every decoder holds whatever the picture: its state, its tables and the inflater's or the reader's buffers.
constexpr size_t kDecoderStateBytes = 256 << 10;

constexpr size_t kBytesPerPixel = 4;

size_t LittleEndian(BytesView bytes, size_t at, size_t count) {
  size_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | ByteAt(bytes, at + i);
  return value;
}

// JPEG.

constexpr size_t kBlockSide = 8;
constexpr size_t kBytesPerBlock = 64 * sizeof(int16_t);
// The sampling factors that a frame may give, each way.
constexpr unsigned kMostSampling = 4;
// The rows of samples that the decoder keeps for each row of blocks that it turns into pixels, with those above and
// below that smooth upsampling needs.
constexpr size_t kRowsOfBlocksKept = 4;

// The processes that the decoder knows: the baseline, extended and progressive ones, each with Huffman or arithmetic
// coding. Only the baseline and extended ones decode a scan that holds every component a row at a time.
bool IsDecodedFrame(unsigned marker) {
  return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}
bool IsFrame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}
bool IsSequential(unsigned marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC9; }

struct Frame {
  size_t width = 0;
  size_t height = 0;
  std::vector<std::pair<unsigned, unsigned>> sampling;  // Across and down, for each component.
  bool sequential = false;
};

std::optional<Frame> ReadFrame(BytesView segment, unsigned marker) {
  constexpr unsigned kPrecision = 8;
  if (!IsDecodedFrame(marker) || segment.size() < 6 || ByteAt(segment, 0) != kPrecision) return std::nullopt;
  Frame frame{BigEndian16(segment, 3), BigEndian16(segment, 1), {}, IsSequential(marker)};
  const size_t components = ByteAt(segment, 5);
  // Grey, colour, and the four inks of print are what the toolkit turns into pixels.
  if (components != 1 && components != 3 && components != 4) return std::nullopt;
  if (frame.width == 0 || frame.height == 0 || segment.size() < 6 + 3 * components) return std::nullopt;
  for (size_t i = 0; i < components; ++i) {
    const unsigned factors = ByteAt(segment, 6 + 3 * i + 1);
    const unsigned across = factors >> 4;
    const unsigned down = factors & 0xF;
    if (across == 0 || down == 0 || across > kMostSampling || down > kMostSampling) return std::nullopt;
    frame.sampling.emplace_back(across, down);
  }
  return frame;
}

// The blocks are counted whole units of the largest sampling at a time, which is what the decoder pads them to.
size_t JpegWorkingBytes(const Frame& frame, bool whole_picture) {
  unsigned most_across = 1;
  unsigned most_down = 1;
  for (const auto& [across, down] : frame.sampling) {
    most_across = std::max(most_across, across);
    most_down = std::max(most_down, down);
  }
  const size_t units_across = (frame.width + kBlockSide * most_across - 1) / (kBlockSide * most_across);
  const size_t units_down = (frame.height + kBlockSide * most_down - 1) / (kBlockSide * most_down);
  size_t coefficients = 0;
  size_t rows = frame.width * kBytesPerPixel * most_down * kBlockSide;
  for (const auto& [across, down] : frame.sampling) {
    coefficients += units_across * across * units_down * down * kBytesPerBlock;
    rows += units_across * across * kBlockSide * most_down * kBlockSide * kRowsOfBlocksKept;
  }
  return (whole_picture ? coefficients : 0) + rows;
}

// The markers are walked up to the first scan, which tells whether it holds every component of the frame: if not, or
// if the frame is progressive, the decoder keeps the coefficients of the whole picture. A file that ends before its
// first scan is counted as one that keeps them.
std::optional<DecodingMemory> JpegMemory(BytesView file) {
  if (!file.starts_with("\xFF\xD8")) return std::nullopt;
  std::optional<Frame> frame;
  JpegSegments segments(file);
  bool whole_picture = true;
  while (const std::optional<JpegSegment> segment = segments.Next()) {
    if (IsFrame(segment->marker)) {
      if (frame) return std::nullopt;
      frame = ReadFrame(segment->payload, segment->marker);
      if (!frame) return std::nullopt;
    } else if (segment->marker == kJpegScan) {
      if (!frame) return std::nullopt;
      const bool in_one_scan = !segment->payload.empty() && ByteAt(segment->payload, 0) == frame->sampling.size();
      whole_picture = !frame->sequential || !in_one_scan;
      break;
    } else if (segment->marker == kJpegEnd) {
      break;
    }
  }
  if (!frame) return std::nullopt;
  const unsigned bits = frame->sampling.size() == 1 ? 8 : 32;
  return DecodingMemory{frame->width, frame->height, bits,
                        kDecoderStateBytes + JpegWorkingBytes(*frame, whole_picture)};
}

// PNG.

// The decoder gives one bit a pixel for a one-bit picture of grey or of a palette, a byte for any other palette or
// grey, four of them for colour and for transparent grey, and twice as much for 16 bits a sample.
unsigned PngDecodedBits(unsigned depth, unsigned colour_type, bool transparent) {
  constexpr unsigned kGrey = 0;
  constexpr unsigned kPalette = 3;
  if (depth == 16) return 64;
  if (colour_type == kPalette || (colour_type == kGrey && !transparent)) return depth == 1 ? 1 : 8;
  return 32;
}

bool IsPngLayout(unsigned depth, unsigned colour_type) {
  switch (colour_type) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

// The decoder holds two rows of the file's samples, and the toolkit a pointer to each row of the picture.
std::optional<DecodingMemory> PngMemory(BytesView file) {
  constexpr size_t kHeaderBytes = 13;
  constexpr size_t kMostSide = 0x7FFF'FFFF;
  constexpr size_t kMostSamplesAPixel = 4;
  if (!file.starts_with("\x89PNG\r\n\x1A\n")) return std::nullopt;
  PngChunks chunks(file);
  const std::optional<PngChunk> header = chunks.Next();
  if (!header || header->type != "IHDR" || header->data.size() != kHeaderBytes) return std::nullopt;
  const BytesView data = header->data;
  const size_t width = BigEndian32(data, 0);
  const size_t height = BigEndian32(data, 4);
  const unsigned depth = ByteAt(data, 8);
  const unsigned colour_type = ByteAt(data, 9);
  if (width == 0 || height == 0 || width > kMostSide || height > kMostSide || !IsPngLayout(depth, colour_type)) {
    return std::nullopt;
  }
  bool transparent = false;
  while (const std::optional<PngChunk> chunk = chunks.Next()) {
    if (chunk->type == "IDAT") break;
    transparent |= chunk->type == "tRNS";
  }
  const size_t row = width * kMostSamplesAPixel * 2 + 1;
  const size_t working = kDecoderStateBytes + 2 * row + height * sizeof(void*);
  return DecodingMemory{width, height, PngDecodedBits(depth, colour_type, transparent), working};
}

// WebP.

// A frame's bitstream, lossy or lossless, and whether it has an alpha plane of its own.
struct WebpFrame {
  size_t width = 0;
  size_t height = 0;
  bool lossless = false;
  bool alpha = false;
};

struct RiffChunk {
  BytesView type;
  BytesView data;
};

// The chunks of a RIFF payload, each padded to an even size. The last may be cut short where only the start of a file
// was read.
std::vector<RiffChunk> RiffChunks(BytesView payload) {
  constexpr size_t kChunkHeader = 8;
  std::vector<RiffChunk> chunks;
  size_t at = 0;
  while (at <= payload.size() && payload.size() - at >= kChunkHeader) {
    const size_t size = LittleEndian(payload, at + 4, 4);
    chunks.push_back({payload.substr(at, 4), payload.substr(at + kChunkHeader, size)});
    if (size > payload.size() - at - kChunkHeader) break;
    at += kChunkHeader + size + (size & 1);
  }
  return chunks;
}

std::optional<WebpFrame> ReadBitstream(const RiffChunk& chunk) {
  const BytesView data = chunk.data;
  if (chunk.type == "VP8 ") {
    constexpr size_t kFrameHeader = 10;
    if (data.size() < kFrameHeader || data.substr(3, 3) != "\x9D\x01\x2A" || (ByteAt(data, 0) & 1) != 0) {
      return std::nullopt;
    }
    return WebpFrame{LittleEndian(data, 6, 2) & 0x3FFF, LittleEndian(data, 8, 2) & 0x3FFF, false, false};
  }
  if (chunk.type == "VP8L") {
    constexpr size_t kHeader = 5;
    constexpr unsigned kSignature = 0x2F;
    if (data.size() < kHeader || ByteAt(data, 0) != kSignature) return std::nullopt;
    const size_t bits = LittleEndian(data, 1, 4);
    return WebpFrame{(bits & 0x3FFF) + 1, (bits >> 14 & 0x3FFF) + 1, true, false};
  }
  return std::nullopt;
}

// The frame among the chunks: its bitstream, and an alpha plane before it.
std::optional<WebpFrame> FrameAmong(const std::vector<RiffChunk>& chunks) {
  bool alpha = false;
  for (const RiffChunk& chunk : chunks) {
    if (chunk.type == "ALPH") alpha = true;
    if (auto frame = ReadBitstream(chunk)) {
      frame->alpha = alpha;
      return frame;
    }
  }
  return std::nullopt;
}

// The reader takes a copy of the whole file. A lossless bitstream is decoded into pixels of the decoder's own first,
// and so may an alpha plane be; a lossy one needs a few rows of macroblocks. An animation's frame, which is what is
// decoded, is drawn onto a canvas of the picture's whole size, which the reader keeps beside the copy of it that it
// gives.
size_t WebpWorkingBytes(BytesView file, const WebpFrame& frame, size_t canvas_bytes) {
  constexpr size_t kRowsOfMacroblocks = 64;
  const size_t frame_bytes = frame.width * frame.height * kBytesPerPixel;
  const size_t animation = canvas_bytes == 0 ? 0 : canvas_bytes + frame_bytes;
  return kDecoderStateBytes + file.size() + animation + (frame.lossless ? frame_bytes : 0) +
         (frame.alpha ? frame_bytes : 0) + frame.width * kRowsOfMacroblocks;
}

std::optional<DecodingMemory> WebpMemory(BytesView file) {
  constexpr size_t kRiffHeader = 12;
  if (file.size() < kRiffHeader || !file.starts_with("RIFF") || file.substr(8, 4) != "WEBP") return std::nullopt;
  const size_t riff_size = LittleEndian(file, 4, 4);
  if (riff_size < 4) return std::nullopt;
  const std::vector<RiffChunk> chunks = RiffChunks(file.substr(kRiffHeader, riff_size - 4));
  if (chunks.empty()) return std::nullopt;
  if (chunks[0].type != "VP8X") {
    const std::optional<WebpFrame> frame = ReadBitstream(chunks[0]);
    if (!frame || frame->width == 0 || frame->height == 0) return std::nullopt;
    return DecodingMemory{frame->width, frame->height, 32, WebpWorkingBytes(file, *frame, 0)};
  }
  constexpr size_t kExtendedHeader = 10;
  constexpr unsigned kAnimation = 0x02;
  const BytesView extended = chunks[0].data;
  if (extended.size() < kExtendedHeader) return std::nullopt;
  const bool animated = (ByteAt(extended, 0) & kAnimation) != 0;
  const size_t width = LittleEndian(extended, 4, 3) + 1;
  const size_t height = LittleEndian(extended, 7, 3) + 1;
  std::optional<WebpFrame> frame;
  if (animated) {
    constexpr size_t kFrameHeader = 16;
    const auto first = std::ranges::find_if(chunks, [](const RiffChunk& chunk) { return chunk.type == "ANMF"; });
    if (first == chunks.end() || first->data.size() < kFrameHeader) return std::nullopt;
    frame = FrameAmong(RiffChunks(first->data.substr(kFrameHeader)));
  } else {
    frame = FrameAmong(chunks);
  }
  if (!frame || frame->width > width || frame->height > height) return std::nullopt;
  return DecodingMemory{width, height, 32,
                        WebpWorkingBytes(file, *frame, animated ? width * height * kBytesPerPixel : 0)};
}

}  // namespace

std::optional<DecodingMemory> DecodingMemoryOf(BytesView file, PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return PngMemory(file);
    case PictureFormat::kJpeg:
      return JpegMemory(file);
    case PictureFormat::kWebp:
      return WebpMemory(file);
  }
  return std::nullopt;
}

}  // namespace vokuna
