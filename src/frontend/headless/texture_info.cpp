#include "frontend/headless/texture_info.h"

#include <QBuffer>
#include <QImageReader>

#include "app/desktop_services.h"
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

bool IsKeptFormat(QImage::Format format) { return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32; }

// What decoding holds at its peak, by what the header tells: the pixels as they are decoded, their copy in 32 bits
// where they come in another format, and what the decoder keeps meanwhile. An image whose header tells nothing takes
// what it takes.
size_t PeakBytesOfDecoding(QImageReader& reader, BytesView file, const QByteArray& format) {
  const QSize size = reader.size();
  if (!size.isValid()) return 0;
  const QImage::Format decoded = reader.imageFormat();
  const int decoded_bits = decoded == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(decoded).bitsPerPixel();
  const auto width = static_cast<size_t>(size.width());
  const auto height = static_cast<size_t>(size.height());
  const size_t bytes_per_row = (width * decoded_bits + 7) / 8 + (IsKeptFormat(decoded) ? 0 : 4 * width);
  const size_t working = format == "jpeg"   ? JpegCoefficientBytes(file)
                         : format == "webp" ? WebpWorkingBytes(file, width, height)
                                            : 0;
  return bytes_per_row * height + working;
}

// One file, read where it lies: a copy of a file would be as large as the file, and uncounted. The toolkit's code is
// not written to be left by an exception, which could leave a lock of its own held, so all that it allocates is
// granted, and what decoding takes is claimed before it begins.
class Decoding {
 public:
  Decoding(BytesView file, QByteArray format)
      : file_(file), format_(std::move(format)), bytes_(QByteArray::fromRawData(file.data(), std::ssize(file))) {
    const MemoryBudget::Granted granted;
    QImageReader::setAllocationLimit(kDecodingLimitMegabytes);
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    reader_ = std::make_unique<QImageReader>(buffer_.get(), format_);
    reader_->setAutoDetectImageFormat(false);
  }

  // Throws std::bad_alloc on the thread that runs the game when decoding does not fit. Any other thread is never
  // refused, and decodes only what was claimed on that thread first.
  void Claim() const {
    size_t peak = 0;
    {
      const MemoryBudget::Granted granted;
      peak = PeakBytesOfDecoding(*reader_, file_, format_);
    }
    MemoryBudget::NoteAllocation(peak);
  }

  // Null when the file is no such image.
  QImage Pixels(QString* error = nullptr) {
    const MemoryBudget::Granted granted;
    const QImage pixels = reader_->read();
    if (error) *error = reader_->errorString();
    return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  }

 private:
  BytesView file_;
  QByteArray format_;
  QByteArray bytes_;
  std::unique_ptr<QBuffer> buffer_;
  std::unique_ptr<QImageReader> reader_;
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

bool TextureInfo::IsWebp(TextView path) { return EqualsIgnoreCase(Utils::GetSuffix(path), u"webp"); }

TextureInfo::TextureInfo(Bytes file, QByteArray format, QImage pixels)
    : file_(std::move(file)),
      format_(std::move(format)),
      size_{pixels.width(), pixels.height()},
      pixels_(std::move(pixels)) {}

Color TextureInfo::GetPixel(int x, int y) const {
  const std::lock_guard lock(mutex_);
  const QRgb pixel = Expanded().pixel(x, y);
  return Color::FromArgb(qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void TextureInfo::SetPixel(Color color, int x, int y) {
  const std::lock_guard lock(mutex_);
  QImage& pixels = Expanded();
  const MemoryBudget::Granted granted;  // The toolkit's code, as in decoding; the pixels keep their size.
  pixels.convertTo(QImage::Format_ARGB32);
  pixels_.setPixelColor(x, y, GenericUtils::ToToolkitColor(color));
  edited_ = true;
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

QImage TextureInfo::Pixels() const {
  const std::lock_guard lock(mutex_);
  return Expanded();
}

void TextureInfo::Compress() {
  const std::lock_guard lock(mutex_);
  if (!edited_ && !file_.empty()) pixels_ = {};
}

QImage& TextureInfo::Expanded() const {
  if (pixels_.isNull()) pixels_ = ReadPixels(file_, format_);
  return pixels_;
}

}  // namespace vokuna
