#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/descriptor.h"
#include "platform/types.h"

// Making folders, removing files and replacing them, bound as game_folder.h says. What fails throws IOError.
namespace vokuna {

// Also creates the missing parents. A folder that is there already is no failure.
void CreateFolder(TextView path);

// A missing file is no failure. A link goes, and not what it leads to.
void RemoveFile(TextView path);

// Whether the file's permissions forbid its owner or this process to write it.
bool IsReadOnly(TextView path);

// A file that takes the place of another in one step, so the file is either all old or all new, whatever happens to
// the process or the disk. It is written beside the old one, into a temporary that no file of the game can hold or
// block: an unnamed file where the file system allows one, else a new name that no file had. Commit flushes it to the
// disk and puts it in the old one's place; one that is dropped before leaves the old file and nothing of its own. A
// process that is killed after naming its temporary leaves that, whole, until the next replacement of the same file
// clears it; no replacement ever clears the temporary of another file. A link stays, and the file that it leads to is
// replaced. A write past the process's file size limit fails as a full disk does. The new file is open to whom the
// old one was: it has the old file's permissions, whatever the process's mask, though its group gets no more than
// everyone had where it is not the old file's group; the owner is the writer. A file that was not there before is
// made as any other file of the process.
class FileReplacement {
 public:
  // The buffer goes to the file whenever it has passed this size, so a large file is never held whole.
  static constexpr size_t kBufferSize = 1 << 20;

  explicit FileReplacement(TextView path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  // What is appended here follows what the file holds.
  Bytes& Buffer() { return buffer_; }
  void WriteIfFull() {
    if (buffer_.size() >= kBufferSize) WriteBuffer();
  }

  void Commit();

 private:
  void WriteBuffer();
  void KeepPermissions();

  // Of the file that is replaced: its permissions, and the group to whose members they were given.
  struct KeptPermissions {
    mode_t mode;
    gid_t group;
  };

  Text path_;
  Descriptor folder_;
  Descriptor file_;
  Bytes name_;
  Bytes temporary_;                      // Empty while the file has no name.
  std::optional<KeptPermissions> kept_;  // None when there was no file.
  Bytes buffer_;
};

void ReplaceFile(TextView path, BytesView content);

// The same for text: UTF-8 behind a byte-order mark, line ends as they are.
void ReplaceTextFile(TextView path, TextView text);

}  // namespace vokuna
