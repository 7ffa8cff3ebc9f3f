/*
 * Feeds an image decoder from a file in memory by one of two routes. A WebP is random access, and
 * readData copies from the device's position. A PNG or JPEG is a stream: readData copies the run
 * between at_ and run_end_, then asks NextRun for another, which moves the walker past whatever is
 * left out. The walkers are only ever moved forward here.
 */
#include "frontend/headless/decoder_input.h"

#include <algorithm>
#include <cstring>

namespace vokuna {
namespace {

constexpr size_t kJpegStartBytes = 2;

// For example, "IDAT" starts with 0x49, whose bit 0x20 is clear, so it is critical; "tEXt" starts
// with 0x74, where it is set.
bool IsKeptPngChunk(const PngChunk& chunk) {
  // A chunk is ancillary when the first letter of its type is lower case.
  const bool critical = (static_cast<unsigned char>(chunk.type[0]) & 0x20) == 0;
  return critical || chunk.type == "tRNS";
}

bool IsKeptJpegSegment(const JpegSegment& segment) {
  constexpr unsigned kComment = 0xFE;
  constexpr unsigned kFirstApplication = 0xE0;
  constexpr unsigned kLastApplication = 0xEF;
  constexpr unsigned kJfif = 0xE0;
  constexpr unsigned kAdobe = 0xEE;
  if (segment.marker == kComment) return false;
  const bool application = segment.marker >= kFirstApplication && segment.marker <= kLastApplication;
  // Markers outside the application range, such as the tables at 0xDB, pass; 0xE1 is dropped.
  return !application || segment.marker == kJfif || segment.marker == kAdobe;
}

}  // namespace

DecoderInput::DecoderInput(BytesView file, PictureFormat format) : file_(file), format_(format) {
  // A file too short for its opening bytes gets no walker, and NextRun then gives nothing.
  if (format_ == PictureFormat::kPng && file_.size() >= PngChunks::kSignatureBytes) chunks_.emplace(file_);
  if (format_ == PictureFormat::kJpeg && file_.size() >= kJpegStartBytes) segments_.emplace(file_);
}

qint64 DecoderInput::size() const { return isSequential() ? QIODevice::size() : static_cast<qint64>(file_.size()); }

qint64 DecoderInput::bytesAvailable() const {
  if (!isSequential()) return QIODevice::bytesAvailable();
  // An upper bound, since it still counts chunks or segments that will be skipped. The base class
  // adds what it has buffered.
  return static_cast<qint64>(file_.size() - std::min(at_, file_.size())) + QIODevice::bytesAvailable();
}

qint64 DecoderInput::readData(char* data, qint64 most) {
  if (!isSequential()) {
    // Clamping the position keeps the subtraction below from wrapping.
    const size_t from = std::min(static_cast<size_t>(pos()), file_.size());
    const size_t count = std::min(file_.size() - from, static_cast<size_t>(most));
    std::memcpy(data, file_.data() + from, count);
    return static_cast<qint64>(count);
  }
  qint64 given = 0;
  // One read may span several runs: 20 bytes from the start of a PNG are the 8 of the signature
  // and 12 of the next kept chunk.
  while (given < most) {
    // The new run may start beyond the old at_, which is how dropped bytes are skipped; an empty
    // run means the end.
    if (at_ >= run_end_) std::tie(at_, run_end_) = NextRun();
    if (at_ >= run_end_) break;
    const size_t count = std::min(run_end_ - at_, static_cast<size_t>(most - given));
    std::memcpy(data + given, file_.data() + at_, count);
    at_ += count;
    given += static_cast<qint64>(count);
  }
  return given;
}

// What cannot be walked is given as it is, and the decoder judges it. Nothing after a JPEG's end is given.
std::pair<size_t, size_t> DecoderInput::NextRun() {
  const size_t end = file_.size();
  if (at_ >= end || ended_) return {end, end};
  if (chunks_) {
    // The signature is no chunk, so it is given as a run of its own first.
    if (at_ < PngChunks::kSignatureBytes) return {at_, PngChunks::kSignatureBytes};
    while (const std::optional<PngChunk> chunk = chunks_->Next()) {
      if (IsKeptPngChunk(*chunk)) return {chunk->begin, chunk->end};
    }
    return {chunks_->Position(), end};
  }
  if (segments_) {
    if (at_ < kJpegStartBytes) return {at_, kJpegStartBytes};
    while (const std::optional<JpegSegment> segment = segments_->Next()) {
      if (segment->marker == kJpegEnd) {
        // Makes the next call return an empty run, even if bytes follow.
        ended_ = true;
        return {segment->begin, segment->end};
      }
      if (IsKeptJpegSegment(*segment)) return {segment->begin, segment->end};
    }
    return {segments_->Position(), end};
  }
  return {end, end};
}

}  // namespace vokuna
