#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/types.h"

// Looking at files and reading them, bound as game_folder.h says. A file is opened once, as a place that reads
// nothing, and is read only when that very file is regular, so what is read is the one file that was looked at.
namespace vokuna {

// A folder is not a file.
bool FileExists(TextView path);
bool FolderExists(TextView path);

// What FileExists and FolderExists tell of a path, for a caller that must tell a path that names nothing from one that
// could not be looked at: then `error` is the system's reason.
struct Lookup {
  bool is_file = false;
  bool is_folder = false;
  std::error_code error;
};
Lookup LookUp(TextView path);

// In bytes; 0 when there is no such file.
size_t FileSize(TextView path);
// Nanoseconds since the Unix epoch, or 0 when there is no such file.
Int LastWriteTime(TextView path);

// What tells one file from another, and one state of it from a later one, however its path is spelt.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  Int size = 0;
  Int modified = 0;  // In nanoseconds, as is the change of its status.
  Int changed = 0;

  // Clang-tidy takes the zero that the comparison's result is checked against for a null pointer.
  auto operator<=>(const FileIdentity&) const = default;  // NOLINT(modernize-use-nullptr)
};

// None when there is no such file.
std::optional<FileIdentity> IdentityOf(TextView path);

// None when the file cannot be read. With a limit, only that many bytes from its start. A file that cannot fit into
// the memory budget is std::bad_alloc, on any thread, before any of it is read. A file that another process replaces
// meanwhile is read whole, as it was before or as it is after.
std::optional<Bytes> ReadFile(TextView path, size_t limit = Bytes::npos);
std::optional<Text> ReadTextFile(TextView path);

}  // namespace vokuna
