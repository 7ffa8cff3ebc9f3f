#include "frontend/headless/texture_info.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/desktop_services.h"
#include "frontend/headless/decoder_input.h"
#include "frontend/headless/decoding_memory.h"
#include "frontend/headless/qt_values.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

// Enough for the largest image that a game may use, 8192 pixels each way.
constexpr int kDecodingLimitMegabytes = 257;

// The toolkit knows many more formats; a game's files must not reach their decoders.
QByteArray FormatOf(TextView path, BytesView file) {
  if (TextureInfo::IsWebp(path)) return "webp";
  return file.starts_with("\x89PNG") ? "png" : "jpeg";
}

PictureFormat PictureFormatOf(const QByteArray& format) {
  return format == "webp" ? PictureFormat::kWebp : format == "png" ? PictureFormat::kPng : PictureFormat::kJpeg;
}

// What decoding holds at its peak, by what the header tells: the pixels as they are decoded, their copy in the 32 bits
// in which they are kept where they come in another form, and what the decoder holds meanwhile.
size_t PeakBytesOfDecoding(const DecodingMemory& memory) {
  constexpr unsigned kKeptBits = 32;
  const size_t width = memory.width;
  const size_t bytes_per_row =
      (width * memory.decoded_bits + 7) / 8 + (memory.decoded_bits == kKeptBits ? 0 : 4 * width);
  return bytes_per_row * memory.height + memory.working_bytes;
}

// One file, read where it lies: a copy of a file would be as large as the file, and uncounted. Its size and what
// decoding takes are read from its header here, so that no decoder runs before what it takes has been claimed, and
// none at all for a header that tells nothing or a picture beyond the limit. The toolkit's code is not written to be
// left by an exception, which could leave a lock of its own held, so all that it allocates is granted.
class Decoding {
 public:
  Decoding(BytesView file, QByteArray format)
      : file_(file), format_(std::move(format)), memory_(DecodingMemoryOf(file, PictureFormatOf(format_))) {}

  // Throws std::bad_alloc when decoding does not fit, on any thread. What is claimed is held for the other threads
  // until the decoded pixels are there, so that none of them takes the room meanwhile.
  void Claim() {
    if (!HeaderSize()) return;
    const size_t peak = PeakBytesOfDecoding(*memory_);
    MemoryBudget::NoteUncountedAllocation(peak);
    decoding_.Hold(peak);
  }

  // What the header tells; none for a size that cannot be decoded.
  std::optional<QSize> HeaderSize() const {
    if (!memory_) return std::nullopt;
    const uint64_t bytes = uint64_t{memory_->width} * memory_->height * 4;
    if (bytes > uint64_t{kDecodingLimitMegabytes} << 20) return std::nullopt;
    return QSize(static_cast<int>(memory_->width), static_cast<int>(memory_->height));
  }

  // Null when the file is no such image, or cannot be decoded.
  QImage Pixels(QString* error = nullptr) {
    if (!HeaderSize()) return {};
    const MemoryBudget::Granted granted;
    QImageReader::setAllocationLimit(kDecodingLimitMegabytes);
    DecoderInput input(file_, PictureFormatOf(format_));
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input, format_);
    reader.setAutoDetectImageFormat(false);
    const QImage pixels = reader.read();
    if (error) *error = reader.errorString();
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }

 private:
  BytesView file_;
  QByteArray format_;
  std::optional<DecodingMemory> memory_;
  PromisedMemory decoding_;
};

QImage ReadPixels(BytesView file, const QByteArray& format, QString* error = nullptr) {
  Decoding decoding(file, format);
  decoding.Claim();
  return decoding.Pixels(error);
}

}  // namespace

std::shared_ptr<TextureInfo> TextureInfo::Decode(TextView path, Bytes file) {
  const QByteArray format = FormatOf(path, file);
  QString error;
  const QImage pixels = ReadPixels(file, format, &error);
  if (!pixels.isNull()) return std::make_shared<TextureInfo>(std::move(file), format, pixels);
  if (format == "webp") Logger::Warn(Concat(path, u' ', ViewOf(error)));
  return nullptr;
}

void TextureInfo::ClaimDecoding(TextView path, BytesView file) { Decoding(file, FormatOf(path, file)).Claim(); }

std::optional<vokuna::Size> TextureInfo::SizeOf(TextView path, BytesView file) {
  const std::optional<QSize> size = Decoding(file, FormatOf(path, file)).HeaderSize();
  if (!size) return std::nullopt;
  return vokuna::Size{size->width(), size->height()};
}

bool TextureInfo::IsWebp(TextView path) { return EqualsIgnoreCase(Utils::GetSuffix(path), u"webp"); }

TextureInfo::TextureInfo(Bytes file, QByteArray format, QImage pixels)
    : file_(std::move(file)), format_(std::move(format)), size_{pixels.width(), pixels.height()} {
  if (file_.empty()) {
    pixels_.KeepForGood(std::move(pixels), [](QImage&) {});
  } else {
    pixels_.Keep(std::move(pixels));
  }
}

Color TextureInfo::GetPixel(int x, int y) const {
  const QRgb pixel = Pixels().pixel(x, y);
  return Color::FromArgb(qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Only the texture's own pixels are edited, and are no longer given back. The pixels keep their size.
void TextureInfo::SetPixel(Color color, int x, int y) {
  pixels_.KeepForGood(Pixels(), [&](QImage& pixels) {
    pixels.convertTo(QImage::Format_ARGB32);
    pixels.setPixelColor(x, y, GenericUtils::ToToolkitColor(color));
  });
}

Bytes TextureInfo::EncodeToPng() const {
  const QImage pixels = Pixels();
  QByteArray file;
  {
    const MemoryBudget::Granted granted;  // The toolkit's code, as in decoding.
    QBuffer buffer(&file);
    pixels.save(&buffer, "png");
  }
  return file.toStdString();
}

// Two threads that both find the pixels missing each decode them, and the first to finish keeps its own.
QImage TextureInfo::Pixels() const {
  if (QImage pixels = pixels_.Get(); !pixels.isNull()) return pixels;
  return pixels_.Keep(ReadPixels(file_, format_));
}

}  // namespace vokuna
