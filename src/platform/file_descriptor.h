#pragma once

// For the files of platform/ that reach the game's files, and for no one else: an open descriptor, and the folder
// that a file is written in once the bound of the game folder has opened it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/text.h"
#include "platform/types.h"

namespace vokuna {

using Status = struct stat;

[[noreturn]] inline void FailOnFile(TextView path, std::error_code error = {errno, std::generic_category()}) {
  throw IOError(Concat(path, u": ", FromUtf8(error.message())));
}

// The link by which the system names an open file, which reaches it where a call takes no descriptor.
inline Bytes ProcessLinkOf(int file) { return "/proc/self/fd/" + std::to_string(file); }

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(int folder, const Bytes& name, int flags)
      : number_(openat(folder, name.c_str(), flags | O_CLOEXEC, 0666)) {}
  Descriptor(const Descriptor& folder, const Bytes& name, int flags) : Descriptor(folder.number_, name, flags) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      number_ = std::exchange(other.number_, -1);
    }
    return *this;
  }
  ~Descriptor() { Close(); }

  int Number() const { return number_; }
  bool IsOpen() const { return number_ >= 0; }
  bool Close() { return IsOpen() && close(std::exchange(number_, -1)) == 0; }
  int Release() { return std::exchange(number_, -1); }

  std::optional<Status> StatusOf() const {
    Status status;
    if (!IsOpen() || fstat(number_, &status) != 0) return std::nullopt;
    return status;
  }

  // Reads until `size` bytes are in or the file ends, and gives how many came; none on an error.
  std::optional<size_t> Fill(char* into, size_t size) const {
    size_t filled = 0;
    while (filled < size) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(number_, into + filled, size - filled));
      if (count < 0) return std::nullopt;
      if (count == 0) break;
      filled += count;
    }
    return filled;
  }

  // Shortens `bytes` when the file ends before it is full.
  bool Read(Bytes& bytes) const {
    const std::optional<size_t> filled = Fill(bytes.data(), bytes.size());
    if (filled) bytes.resize(*filled);
    return filled.has_value();
  }

 private:
  int number_ = -1;
};

// The folder that a file to be written lies in, opened to write in, and the file's name there.
struct FolderToWrite {
  Descriptor folder;
  Bytes name;
};

// A link at the end is followed, even when what it leads to is missing, so that the file at its end is the one
// written. Fails on what leads out of the game folder as a folder that may not be written does.
FolderToWrite OpenFolderToWrite(TextView path);

// Fails on a path that leads out of the game folder as a folder that may not be written does, and tells it.
[[noreturn]] void RefuseWriting(TextView path);

// Whether this process may write the open file, asked of the file itself, so that no link in its place is followed.
bool MayWrite(const Descriptor& file);

}  // namespace vokuna
