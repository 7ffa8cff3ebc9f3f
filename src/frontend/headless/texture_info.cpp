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

// Counts the textures made and the asks for their pixels, so that they can be ordered by when each was last used.
std::atomic<uint64_t> asks_for_pixels = 0;

}  // namespace

// The textures whose pixels the budget may have back. All that is done under its lock is granted, so that no look can
// find the lock held by its own thread; a look only ever tries the lock of a texture, which may be held by a thread
// that waits for nothing.
class TextureInfo::Offered {
 public:
  static void Add(TextureInfo* texture) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    TheList().textures.push_back(texture);
  }

  static void Remove(TextureInfo* texture) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    std::erase(TheList().textures, texture);
  }

  // Those asked for longest ago go first. Pixels that the window is drawing at this moment stay where they are.
  static uint64_t GiveBack(uint64_t bytes) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    return GiveBackHeld(bytes, nullptr);
  }

  // What is kept beyond a few pictures' worth is given back at once, those asked for longest ago first, though never
  // the newest: a game that shows many pictures, each drawn from a small copy, holds only a few of them whole.
  static void KeepWithinBound(const TextureInfo* newest) {
    const MemoryBudget::Granted granted;
    const std::lock_guard held(TheList().lock);
    uint64_t kept = 0;
    for (const TextureInfo* texture : TheList().textures) kept += texture->kept_bytes_.load(std::memory_order_relaxed);
    if (kept > kMostKeptBytes) GiveBackHeld(kept - kMostKeptBytes, newest);
  }

 private:
  static constexpr uint64_t kMostKeptBytes = 32 << 20;

  static uint64_t GiveBackHeld(uint64_t bytes, const TextureInfo* spared) {
    uint64_t given = 0;
    try {
      std::vector<std::pair<uint64_t, TextureInfo*>> by_age;
      by_age.reserve(TheList().textures.size());
      for (TextureInfo* texture : TheList().textures) by_age.emplace_back(texture->last_used_.load(), texture);
      std::ranges::sort(by_age);
      for (const auto& [age, texture] : by_age) {
        if (given >= bytes) break;
        if (texture == spared) continue;
        std::unique_lock lock(texture->mutex_, std::try_to_lock);
        if (!lock || !texture->pixels_.isDetached()) continue;
        given += texture->DropPixels();
      }
    } catch (const std::bad_alloc&) {
    }
    return given;
  }

  struct List {
    std::mutex lock;
    std::vector<TextureInfo*> textures;
  };

  // Never destroyed, since a thread may look while the process ends. The budget may have pixels back from the first
  // texture on.
  static List& TheList() {
    static List* const list = [] {
      MemoryBudget::SetGiveBack(&GiveBack);
      return new List;
    }();
    return *list;
  }
};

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
    : file_(std::move(file)),
      format_(std::move(format)),
      size_{pixels.width(), pixels.height()},
      pixels_(std::move(pixels)),
      last_used_(++asks_for_pixels) {
  if (file_.empty()) return;
  kept_bytes_ = static_cast<size_t>(pixels_.sizeInBytes());
  Offered::Add(this);
  Offered::KeepWithinBound(this);
}

TextureInfo::~TextureInfo() {
  if (!file_.empty()) Offered::Remove(this);
}

Color TextureInfo::GetPixel(int x, int y) const {
  const QRgb pixel = Pixels().pixel(x, y);
  return Color::FromArgb(qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Only the texture's own pixels are edited, and are no longer given back.
void TextureInfo::SetPixel(Color color, int x, int y) {
  QImage pixels = Pixels();
  const std::lock_guard lock(mutex_);
  const MemoryBudget::Granted granted;  // The toolkit's code, as in decoding; the pixels keep their size.
  if (pixels_.isNull()) pixels_ = pixels;
  pixels = QImage();
  pixels_.convertTo(QImage::Format_ARGB32);
  pixels_.setPixelColor(x, y, GenericUtils::ToToolkitColor(color));
  edited_ = true;
  kept_bytes_ = 0;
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

// The file is decoded outside the lock, which a look of the budget on another thread may then try meanwhile. Two
// threads that both find the pixels missing each decode them, and the first to finish keeps its own.
QImage TextureInfo::Pixels() const {
  last_used_.store(++asks_for_pixels, std::memory_order_relaxed);
  {
    const std::lock_guard lock(mutex_);
    if (!pixels_.isNull()) return pixels_;
  }
  QImage pixels = ReadPixels(file_, format_);
  {
    const std::lock_guard lock(mutex_);
    if (!pixels_.isNull()) return pixels_;
    pixels_ = pixels;
    if (!edited_) kept_bytes_ = static_cast<size_t>(pixels_.sizeInBytes());
  }
  Offered::KeepWithinBound(this);
  return pixels;
}

size_t TextureInfo::Compress() {
  const std::lock_guard lock(mutex_);
  return DropPixels();
}

size_t TextureInfo::DropPixels() {
  if (edited_ || file_.empty()) return 0;
  const auto bytes = static_cast<size_t>(pixels_.sizeInBytes());
  pixels_ = QImage();
  kept_bytes_ = 0;
  return bytes;
}

}  // namespace vokuna
