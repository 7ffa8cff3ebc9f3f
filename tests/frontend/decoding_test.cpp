#include <gmock/gmock.h>

#include <QBuffer>
#include <QImage>

#include "frontend/headless/decoder_input.h"
#include "frontend/headless/decoding_memory.h"
#include "frontend/test_images.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

constexpr size_t kMebibyte = 1 << 20;

Bytes Encoded(const QImage& image, const char* format) {
  QBuffer file;
  image.save(&file, format);
  return file.data().toStdString();
}

QImage Filled(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  image.fill(Qt::gray);
  return image;
}

// What the decoder is given of the file, read as a decoder reads it, a few bytes at a time.
Bytes Given(BytesView file, PictureFormat format) {
  DecoderInput input(file, format);
  input.open(QIODevice::ReadOnly);
  Bytes given;
  char piece[7];
  for (qint64 count; (count = input.read(piece, sizeof piece)) > 0;) given.append(piece, count);
  return given;
}

Bytes JpegSegment(unsigned marker, BytesView payload) {
  const size_t length = payload.size() + 2;
  return Bytes{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)} +
         Bytes(payload);
}

class DecodingTest : public testing::Test {
 protected:
  Bytes Picture(const QString& call) { return PictureBytes(folder.Path(""), call); }

  TemporaryFolder folder;
};

TEST_F(DecodingTest, TheHeaderTellsTheSizeThePixelsAndWhatTheDecoderKeepsBesideThem) {
  const Bytes progressive_inks = Picture("h.progressive_cmyk_jpeg(path, 8192, 8192)");
  const Bytes sequential = Encoded(Filled(800, 600, QImage::Format_RGB32), "jpeg");
  // The frame's sampling tells how the blocks are padded; the first scan, here of one component of three, whether the
  // whole picture's coefficients are kept.
  Bytes separate_scans = sequential;
  const size_t scan = separate_scans.find("\xFF\xDA");
  ASSERT_NE(scan, Bytes::npos);
  separate_scans.replace(scan + 4, 1, "\x01");
  const struct {
    const char* name;
    Bytes file;
    PictureFormat format;
    size_t width, height;
    unsigned bits;
    size_t least_working, most_working;
  } cases[] = {
      {"a grey baseline JPEG", Picture("path.write_bytes(h.baseline_jpeg(64, 48))"), PictureFormat::kJpeg, 64, 48, 8, 0,
       kMebibyte},
      {"a JPEG decoded a row at a time", sequential, PictureFormat::kJpeg, 800, 600, 32, 0, kMebibyte},
      {"a JPEG whose first scan holds one component", separate_scans, PictureFormat::kJpeg, 800, 600, 32,
       3 * 800 * 600 * 2 / 4, 4 * kMebibyte},
      // 4 components of 1024 x 1024 blocks of 128 bytes.
      {"a progressive JPEG with a stray byte", progressive_inks, PictureFormat::kJpeg, 8192, 8192, 32, 512 * kMebibyte,
       520 * kMebibyte},
      {"a one-bit PNG", Encoded(Filled(30, 20, QImage::Format_Mono), "png"), PictureFormat::kPng, 30, 20, 1, 0,
       kMebibyte},
      {"a PNG of 16 bits a sample", Encoded(Filled(30, 20, QImage::Format_RGBA64), "png"), PictureFormat::kPng, 30, 20,
       64, 0, kMebibyte},
      {"a PNG with texts", Picture("h.png_with_texts(path, 4, 1000)"), PictureFormat::kPng, 1, 1, 8, 0, kMebibyte},
      {"a lossless WebP", Encoded(Filled(30, 20, QImage::Format_ARGB32), "webp"), PictureFormat::kWebp, 30, 20, 32,
       30 * 20 * 4, kMebibyte},
      // The canvas twice, once as the picture given and once kept by the reader.
      {"an animation", Picture("h.animated_webp(path, 8192, 8192)"), PictureFormat::kWebp, 8192, 8192, 32,
       256 * kMebibyte, 257 * kMebibyte},
  };
  for (const auto& test : cases) {
    ASSERT_FALSE(test.file.empty()) << test.name;
    const std::optional<DecodingMemory> memory = DecodingMemoryOf(test.file, test.format);
    ASSERT_TRUE(memory) << test.name;
    EXPECT_EQ(memory->width, test.width) << test.name;
    EXPECT_EQ(memory->height, test.height) << test.name;
    EXPECT_EQ(memory->decoded_bits, test.bits) << test.name;
    EXPECT_GE(memory->working_bytes, test.least_working) << test.name;
    EXPECT_LT(memory->working_bytes, test.most_working) << test.name;
  }
}

TEST_F(DecodingTest, AJpegsMarkersAreFollowedPastFillAndStrayBytesAsItsDecoderFollowsThem) {
  const Bytes baseline = Picture("path.write_bytes(h.baseline_jpeg(64, 48))");
  const size_t frame = baseline.find("\xFF\xC0");
  ASSERT_NE(frame, Bytes::npos);
  for (const BytesView before_frame : {BytesView("\xFF\xFF\xFF"), BytesView("\x00\x7F", 2), BytesView("\xFF\x00", 2)}) {
    Bytes file = baseline;
    file.insert(frame, before_frame);
    const std::optional<DecodingMemory> memory = DecodingMemoryOf(file, PictureFormat::kJpeg);
    ASSERT_TRUE(memory) << testing::PrintToString(before_frame);
    EXPECT_EQ(memory->width, 64U);
  }
  // A second frame, a frame that the decoder does not know, and no frame at all are no picture.
  const size_t scan = baseline.find("\xFF\xDA");
  const Bytes frame_segment = baseline.substr(frame, scan - frame);
  Bytes lossless = baseline;
  lossless[frame + 1] = '\xC3';
  for (const Bytes& file : {baseline.substr(0, frame) + frame_segment + baseline.substr(frame), lossless,
                            baseline.substr(0, frame) + baseline.substr(scan)}) {
    EXPECT_FALSE(DecodingMemoryOf(file, PictureFormat::kJpeg));
  }
}

TEST_F(DecodingTest, TheDecoderIsGivenOnlyWhatDecodingNeeds) {
  // The texts of a PNG go, and so does what follows a JPEG's end; its transparency and colour transform stay.
  EXPECT_EQ(Given(Picture("h.png_with_texts(path, 6, 100000)"), PictureFormat::kPng),
            Picture("h.png_with_texts(path, 0, 0)"));
  const Bytes baseline = Picture("path.write_bytes(h.baseline_jpeg(64, 64))");
  EXPECT_EQ(Given(Picture("h.jpeg_with_comments(path, 3)"), PictureFormat::kJpeg), baseline);
  EXPECT_EQ(Given(baseline + "tail", PictureFormat::kJpeg), baseline);
  QImage palette(4, 4, QImage::Format_Indexed8);
  palette.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 128)});
  palette.fill(1);
  const Bytes transparent = Given(Encoded(palette, "png"), PictureFormat::kPng);
  EXPECT_THAT(transparent, testing::AllOf(testing::HasSubstr("PLTE"), testing::HasSubstr("tRNS"),
                                          testing::Not(testing::HasSubstr("pHYs"))));

  // Between the scans of a progressive JPEG, comments and application segments go, but the JFIF and Adobe ones; the
  // entropy-coded data, with its stuffed zeros and restart markers, stays whole, however a comment's marker is filled.
  constexpr char kData[] = "\x12\xFF\x00\x34\xFF\xD3\x56\xFF\xFF\x00";
  const BytesView data(kData, sizeof kData - 1);
  const Bytes kept =
      "\xFF\xD8" + JpegSegment(0xE0, "JFIF") + JpegSegment(0xEE, "Adobe") + JpegSegment(0xDA, "scan1") + Bytes(data);
  const Bytes dropped = JpegSegment(0xFE, "comment") + "\xFF" + JpegSegment(0xE1, "Exif") + JpegSegment(0xE2, "ICC");
  const Bytes second_scan = JpegSegment(0xDA, "scan2") + Bytes(data) + "\xFF\xD9";
  EXPECT_EQ(Given(kept + dropped + second_scan, PictureFormat::kJpeg), kept + second_scan);

  // A WebP is given whole.
  const Bytes webp = Picture("h.animated_webp(path, 64, 64)");
  EXPECT_EQ(Given(webp, PictureFormat::kWebp), webp);
}

}  // namespace
}  // namespace vokuna
