// Looking at files and reading them.

#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/file_places.h"
#include "platform/memory.h"

namespace vokuna {
namespace {

// A text file of more than this is decoded a piece at a time.
constexpr size_t kTextPieceBytes = 4 << 20;

std::optional<Status> StatusOf(TextView path) { return OpenPlace(path).StatusOf(); }

Int Nanoseconds(const timespec& time) {
  return WrappingAdd(WrappingMultiply(time.tv_sec, 1'000'000'000), time.tv_nsec);
}

// Opening a pipe or a device could release or wake what waits at its other end. So the path is opened as a place,
// which opens nothing at its end, and only when what it holds is a regular file is that very file opened again, for
// reading, through the system's name of the descriptor: whatever takes the path meanwhile, a pipe, a device or a
// replacement, the file read is the one that was looked at. Closed otherwise.
Descriptor OpenRegularFile(TextView path, Status& status) {
  const Descriptor place = OpenPlace(path);
  const std::optional<Status> found = place.StatusOf();
  if (!found || !S_ISREG(found->st_mode)) return {};
  Descriptor file(AT_FDCWD, ProcessLinkOf(place.Number()), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  const std::optional<Status> opened = file.StatusOf();
  if (!opened || !S_ISREG(opened->st_mode) || opened->st_ino != found->st_ino || opened->st_dev != found->st_dev) {
    return {};
  }
  status = *opened;
  return file;
}

// Gives the file's bytes from `start` on to `take`, a piece at a time, each cut where its UTF-8 is complete.
bool ForEachUtf8Piece(const Descriptor& file, off_t start, const std::function<void(BytesView)>& take) {
  if (lseek(file.Number(), start, SEEK_SET) != start) return false;
  Bytes buffer(kTextPieceBytes, '\0');
  size_t held = 0;
  for (;;) {
    const std::optional<size_t> filled = file.Fill(buffer.data() + held, buffer.size() - held);
    if (!filled) return false;
    held += *filled;
    const BytesView bytes(buffer.data(), held);
    if (held < buffer.size()) {
      take(bytes);
      return true;
    }
    const size_t complete = CompleteUtf8Length(bytes);
    take(bytes.substr(0, complete));
    held = bytes.size() - complete;
    std::memmove(buffer.data(), buffer.data() + complete, held);
  }
}

}  // namespace

bool FileExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISREG(status->st_mode);
}

bool FolderExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISDIR(status->st_mode);
}

Lookup LookUp(TextView path) {
  const Descriptor place = OpenPlace(path);
  if (!place.IsOpen()) return {.error = NamesNothing(errno) ? std::error_code() : LastError()};
  const std::optional<Status> status = place.StatusOf();
  if (!status) return {.error = LastError()};
  return {.is_file = S_ISREG(status->st_mode), .is_folder = S_ISDIR(status->st_mode), .error = {}};
}

size_t FileSize(TextView path) {
  const auto status = StatusOf(path);
  return status ? static_cast<size_t>(status->st_size) : 0;
}

Int LastWriteTime(TextView path) {
  const auto status = StatusOf(path);
  return status ? Nanoseconds(status->st_mtim) : 0;
}

std::optional<FileIdentity> IdentityOf(TextView path) {
  const auto status = StatusOf(path);
  if (!status) return std::nullopt;
  return FileIdentity{status->st_dev, status->st_ino, status->st_size, Nanoseconds(status->st_mtim),
                      Nanoseconds(status->st_ctim)};
}

std::optional<Bytes> ReadFile(TextView path, size_t limit) {
  Status status;
  const Descriptor file = OpenRegularFile(path, status);
  if (!file.IsOpen()) return std::nullopt;
  const size_t size = std::min<size_t>(status.st_size, limit);
  // Asked on threads that are not counted too, so that a file that cannot fit is refused wherever it is read, before
  // it is read.
  ClaimMemory(size);
  Bytes bytes(size, '\0');
  if (!file.Read(bytes)) return std::nullopt;
  return bytes;
}

std::optional<Text> ReadTextFile(TextView path) {
  Status status;
  const Descriptor file = OpenRegularFile(path, status);
  if (!file.IsOpen()) return std::nullopt;
  // No encoding spells a unit of two bytes in more than three, so a file whose text could not fit is refused before
  // any of it is read.
  ClaimMemory(static_cast<size_t>(status.st_size) / 3 * 2);
  Bytes start(std::min<size_t>(status.st_size, kTextPieceBytes), '\0');
  if (!file.Read(start)) return std::nullopt;
  if (start.size() < kTextPieceBytes) return DecodeText(start);
  if (!IsUtf8Text(start)) {
    // Only UTF-8 is decoded in pieces; the wider encodings are as large as their text, or larger.
    start.resize(status.st_size);
    const std::optional<size_t> rest = file.Fill(start.data() + kTextPieceBytes, start.size() - kTextPieceBytes);
    if (!rest) return std::nullopt;
    start.resize(kTextPieceBytes + *rest);
    return DecodeText(start);
  }

  // Read whole, the bytes and a text with room for as many units would be held at once, up to three times what the
  // text needs. A large file is read twice instead, a piece at a time: once to count its units, once to decode them.
  const off_t skipped = BytesView(start).starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  start.clear();
  start.shrink_to_fit();
  size_t units = 0;
  if (!ForEachUtf8Piece(file, skipped, [&](BytesView piece) { units += Utf16LengthOfUtf8(piece); })) return {};
  Text text;
  text.reserve(units);
  if (!ForEachUtf8Piece(file, skipped, [&](BytesView piece) { AppendFromUtf8(text, piece); })) return {};
  return text;
}

}  // namespace vokuna
