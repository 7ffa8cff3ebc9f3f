#include "frontend/headless/decoding_memory.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vokuna {
namespace {

constexpr size_t kBlockSide = 8;
constexpr size_t kBytesPerBlock = 64 * sizeof(int16_t);

// The sampling factors that a frame may give, each way.
constexpr unsigned kMostSampling = 4;

constexpr size_t kBytesPerPixel = 4;

unsigned ByteAt(BytesView bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }
size_t BigEndian16(BytesView bytes, size_t at) { return ByteAt(bytes, at) << 8 | ByteAt(bytes, at + 1); }

// The markers that begin a frame; the others of their range define tables.
bool IsFrameMarker(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Only the baseline and the extended sequential processes decode a scan that holds every component a row at a time.
bool IsSequential(unsigned marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC9; }

bool StandsAlone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

struct Frame {
  size_t width = 0;
  size_t height = 0;
  std::vector<std::pair<unsigned, unsigned>> sampling;  // Across and down, for each component.
  bool sequential = false;
};

std::optional<Frame> ReadFrame(BytesView segment, unsigned marker) {
  if (segment.size() < 6) return std::nullopt;
  Frame frame{BigEndian16(segment, 1), BigEndian16(segment, 3), {}, IsSequential(marker)};
  const size_t components = ByteAt(segment, 5);
  if (segment.size() < 6 + 3 * components) return std::nullopt;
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
size_t CoefficientBytesOf(const Frame& frame) {
  unsigned most_across = 1;
  unsigned most_down = 1;
  for (const auto& [across, down] : frame.sampling) {
    most_across = std::max(most_across, across);
    most_down = std::max(most_down, down);
  }
  const size_t units_across = (frame.width + kBlockSide * most_across - 1) / (kBlockSide * most_across);
  const size_t units_down = (frame.height + kBlockSide * most_down - 1) / (kBlockSide * most_down);
  size_t bytes = 0;
  for (const auto& [across, down] : frame.sampling) bytes += units_across * across * units_down * down * kBytesPerBlock;
  return bytes;
}

}  // namespace

// The markers are walked up to the first scan, which tells whether it holds every component of the frame. A file that
// ends before it, or whose markers cannot be followed, is taken to be decoded whole.
size_t JpegCoefficientBytes(BytesView file) {
  if (!file.starts_with("\xFF\xD8")) return 0;
  std::optional<Frame> frame;
  size_t at = 2;
  while (at + 4 <= file.size()) {
    if (ByteAt(file, at) != 0xFF) break;
    const unsigned marker = ByteAt(file, at + 1);
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    at += 2;
    if (StandsAlone(marker)) continue;
    const size_t length = BigEndian16(file, at);
    if (length < 2 || length > file.size() - at) break;
    const BytesView segment = file.substr(at + 2, length - 2);
    if (IsFrameMarker(marker)) {
      frame = ReadFrame(segment, marker);
      if (!frame) return 0;
    } else if (marker == 0xDA) {
      if (!frame) return 0;
      const bool whole_in_one_scan = !segment.empty() && ByteAt(segment, 0) == frame->sampling.size();
      return frame->sequential && whole_in_one_scan ? 0 : CoefficientBytesOf(*frame);
    }
    at += length;
  }
  return frame ? CoefficientBytesOf(*frame) : 0;
}

size_t WebpWorkingBytes(BytesView file, size_t width, size_t height) {
  constexpr size_t kFirstChunk = 12;
  if (file.size() < kFirstChunk + 4) return 0;
  const BytesView chunk = file.substr(kFirstChunk, 4);
  const size_t pictures = chunk == "VP8 " ? 0 : chunk == "VP8L" ? 1 : 2;
  return file.size() + pictures * width * height * kBytesPerPixel;
}

}  // namespace vokuna
