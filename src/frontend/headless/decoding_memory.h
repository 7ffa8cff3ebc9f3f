#pragma once

#include <cstddef>
#include <optional>

#include "platform/types.h"

namespace vokuna {

enum class PictureFormat { kPng, kJpeg, kWebp };

// What decoding an image file takes, told from the file's own header before any decoder sees it. The decoders take
// their memory from malloc, which the memory budget does not see, so this is what is claimed for them.
struct DecodingMemory {
  size_t width = 0;
  size_t height = 0;
  // Each pixel as the decoder gives it.
  unsigned decoded_bits = 0;
  // An upper bound of what the decoder holds beside the pixels that it gives: its state and rows, and what it keeps of
  // the whole picture, such as the coefficients of a JPEG that is not decoded in one scan, or the canvas and the frame
  // of a WebP animation.
  size_t working_bytes = 0;
};

// None when the header is no picture that the format's decoder takes: such a file is not decoded at all.
std::optional<DecodingMemory> DecodingMemoryOf(BytesView file, PictureFormat format);

}  // namespace vokuna
