#pragma once

#include <cstddef>

#include "platform/types.h"

namespace vokuna {

// What the decoders of image files keep beside the pixels that they give, told from a file's own header before it is
// decoded. The decoders take their memory from malloc, which the memory budget does not see, so this is what the thread
// that runs the game claims for them. Each is an upper bound, and 0 for a file whose header tells nothing, which the
// decoder then refuses.

// A JPEG whose scans each hold only some of the picture, as a progressive one does, is decoded into coefficients of
// the whole picture first: 64 of two bytes for each block of 8 x 8 samples of every component. A JPEG whose first scan
// holds all of it is decoded a row of blocks at a time, in next to nothing.
size_t JpegCoefficientBytes(BytesView file);

// The WebP decoder reads the whole file into its own copy. A lossless or an extended file is also decoded into a whole
// picture of its own, and an extended one may be an animation, whose frames are drawn onto yet another.
size_t WebpWorkingBytes(BytesView file, size_t width, size_t height);

}  // namespace vokuna
