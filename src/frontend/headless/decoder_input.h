#pragma once

#include <QIODevice>
#include <optional>
#include <utility>

#include "frontend/headless/decoding_memory.h"
#include "frontend/headless/picture_markers.h"
#include "platform/types.h"

namespace vokuna {

// A file as its decoder is given it, read where it lies and never copied: only what decoding the pixels needs. What
// a decoder or the toolkit would only keep in tables beside the picture, in memory that nothing counts, it never sees:
// a PNG's texts and other ancillary chunks but its transparency, and a JPEG's comments and application segments but
// the two that tell its colours, JFIF's and Adobe's colour transform. A WebP is given whole, since its reader takes a
// copy of the file to find its chunks in, which is counted.
//
// A PNG or a JPEG is read from start to end, so it is sequential and walks the file as it goes.
class DecoderInput final : public QIODevice {
 public:
  DecoderInput(BytesView file, PictureFormat format);

  bool isSequential() const override { return format_ != PictureFormat::kWebp; }
  qint64 size() const override;
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 most) override;
  qint64 writeData(const char* /*data*/, qint64 /*bytes*/) override { return -1; }

 private:
  // The next run of the file that the decoder is given: its start at `at_` or later, and its end.
  std::pair<size_t, size_t> NextRun();

  BytesView file_;
  PictureFormat format_;
  size_t at_ = 0;
  size_t run_end_ = 0;
  bool ended_ = false;
  std::optional<PngChunks> chunks_;
  std::optional<JpegSegments> segments_;
};

}  // namespace vokuna
