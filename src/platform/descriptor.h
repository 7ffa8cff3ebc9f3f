#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/types.h"

namespace vokuna {

using Status = struct stat;

// The link by which the system names an open file, which reaches that very file where a call takes no descriptor.
inline Bytes ProcessLinkOf(int file) { return "/proc/self/fd/" + std::to_string(file); }

// Whom a new file is open to before the process's mask takes its part: everyone may read and write it.
constexpr mode_t kNewFileMode = 0666;

// An open file descriptor, closed with its owner.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  // Opened close-on-exec. A file so created has the permissions of `mode` that the process's mask leaves.
  Descriptor(int folder, const Bytes& name, int flags, mode_t mode = kNewFileMode);
  Descriptor(const Descriptor& folder, const Bytes& name, int flags, mode_t mode = kNewFileMode)
      : Descriptor(folder.number_, name, flags, mode) {}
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
  // False when it was not open, or when the system reports a failure that an earlier write left.
  bool Close();
  int Release() { return std::exchange(number_, -1); }

  std::optional<Status> StatusOf() const;

  // Reads until `size` bytes are in or the file ends, and gives how many came; none on an error.
  std::optional<size_t> Fill(char* into, size_t size) const;

  // Shortens `bytes` when the file ends before it is full.
  bool Read(Bytes& bytes) const;

  // Writes all of them, or fails with errno set.
  bool WriteAll(BytesView bytes) const;

 private:
  int number_ = -1;
};

}  // namespace vokuna
