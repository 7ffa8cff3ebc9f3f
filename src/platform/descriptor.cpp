/*
 * Owns one descriptor number, with -1 for closed, and carries reads and writes on through signals
 * and partial transfers.
 */
#include "platform/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace vokuna {

Descriptor::Descriptor(int folder, const Bytes& name, int flags, mode_t mode)
    : number_(openat(folder, name.c_str(), flags | O_CLOEXEC, mode)) {}

// The number is given up before close reports, so a failed close is never repeated on a number the
// system may have reused.
bool Descriptor::Close() { return IsOpen() && close(std::exchange(number_, -1)) == 0; }

std::optional<Status> Descriptor::StatusOf() const {
  Status status;
  if (!IsOpen() || fstat(number_, &status) != 0) return std::nullopt;
  return status;
}

std::optional<size_t> Descriptor::Fill(char* into, size_t size) const {
  size_t filled = 0;
  while (filled < size) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(number_, into + filled, size - filled));
    if (count < 0) return std::nullopt;
    // Zero means the end of the file: 6 bytes of 10 asked for give 6, not a failure.
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

bool Descriptor::Read(Bytes& bytes) const {
  const std::optional<size_t> filled = Fill(bytes.data(), bytes.size());
  if (filled) bytes.resize(*filled);
  return filled.has_value();
}

bool Descriptor::WriteAll(BytesView bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(number_, bytes.data(), bytes.size()));
    if (count < 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

}  // namespace vokuna
