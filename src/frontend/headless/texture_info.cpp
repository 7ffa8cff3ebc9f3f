#include "frontend/headless/texture_info.h"

#include <QBuffer>
#include <QImageReader>

#include "app/desktop_services.h"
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

// What decoding holds at its peak, by what the header tells: the pixels as they are decoded, and their copy in 32 bits
// where they come in another format. An image whose header tells nothing takes what it takes.
size_t PeakBytesOfDecoding(QImageReader& reader) {
  const QSize size = reader.size();
  if (!size.isValid()) return 0;
  const QImage::Format format = reader.imageFormat();
  const int decoded_bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
  const auto width = static_cast<size_t>(size.width());
  const size_t bytes_per_row = (width * decoded_bits + 7) / 8 + (IsKeptFormat(format) ? 0 : 4 * width);
  return bytes_per_row * static_cast<size_t>(size.height());
}

QImage ReadPixels(QByteArray file, const QByteArray& format, QString* error = nullptr) {
  QImageReader::setAllocationLimit(kDecodingLimitMegabytes);
  QBuffer buffer(&file);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  // The toolkit takes the pixels from malloc, which the memory budget does not see, so the thread that runs the game
  // announces them first.
  MemoryBudget::NoteAllocation(PeakBytesOfDecoding(reader));
  const QImage pixels = reader.read();
  if (error) *error = reader.errorString();
  return pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace

std::shared_ptr<TextureInfo> TextureInfo::Decode(TextView path, BytesView file) {
  const QByteArray bytes(file.data(), std::ssize(file));
  const QByteArray format = FormatOf(path, file);
  QString error;
  const QImage pixels = ReadPixels(bytes, format, &error);
  if (!pixels.isNull()) return std::make_shared<TextureInfo>(bytes, format, pixels);
  if (format == "webp") Logger::Warn(Concat(path, u' ', ViewOf(error)));
  return nullptr;
}

bool TextureInfo::IsWebp(TextView path) { return EqualsIgnoreCase(Utils::GetSuffix(path), u"webp"); }

TextureInfo::TextureInfo(QByteArray file, QByteArray format, QImage pixels)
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
  Expanded().convertTo(QImage::Format_ARGB32);
  pixels_.setPixelColor(x, y, GenericUtils::ToToolkitColor(color));
  edited_ = true;
}

Bytes TextureInfo::EncodeToPng() const {
  QBuffer buffer;
  Pixels().save(&buffer, "png");
  return buffer.data().toStdString();
}

QImage TextureInfo::Pixels() const {
  const std::lock_guard lock(mutex_);
  return Expanded();
}

void TextureInfo::Compress() {
  const std::lock_guard lock(mutex_);
  if (!edited_ && !file_.isEmpty()) pixels_ = {};
}

QImage& TextureInfo::Expanded() const {
  if (pixels_.isNull()) pixels_ = ReadPixels(file_, format_);
  return pixels_;
}

}  // namespace vokuna
