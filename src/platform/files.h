#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/types.h"

// The file system. Paths use "/"; a path that holds a NUL names nothing. What fails throws IOError, unless its
// result can say so.
//
// While a game folder is set, every function here reaches only what lies inside it, with "..", and links in any
// place, followed. A way that leads out, at any step, is judged by itself and never by what lies at its end: nothing
// outside is opened or looked at, and whether anything lies there makes no difference. What leads out is missing to
// the functions that look, read and list, and the functions that write, create and remove fail on it as in a folder
// that may not be written, touching nothing. Links that stay inside, and a game folder that is itself reached through
// links, work as usual. Only regular files and folders are opened, so a pipe or a device is never woken or waited on.
namespace vokuna {

// Opens the folder once, for every game file until the next call; what lies in it is found from there, whatever the
// length of the folder's own path. A folder that cannot be opened holds nothing.
void SetGameFolder(TextView folder);
void ClearGameFolder();

// A path that the user named, such as a script file to check, which may lie outside the game folder: until the game
// folder is set again, a file named so is looked at and read where it lay when it was named, and a folder named so
// is bound as the game folder is, so that a link in it that leads out of it is refused. A path that is within the
// game folder stays bound to it, and writing stays bound to the game folder everywhere.
void AllowReading(TextView path);

// Where the system lacks openat2, the bound is kept by looking at each name of a path in turn. Tests take that way
// on purpose.
void ResolveNameByName(bool always);

// While one lives, the paths that lead out of the game folder are told to it, each once, as this thread is refused
// them. The one made last hears them.
class RefusalListener {
 public:
  explicit RefusalListener(std::function<void(TextView path)> tell);
  RefusalListener(const RefusalListener&) = delete;
  RefusalListener& operator=(const RefusalListener&) = delete;
  ~RefusalListener();

  void Hear(TextView path);

 private:
  std::function<void(TextView path)> tell_;
  RefusalListener* outer_;
  std::unordered_set<Text> told_;
};

// A folder is not a file.
bool FileExists(TextView path);
bool FolderExists(TextView path);

// Also creates the missing parents. A folder that is there already is no failure.
void CreateFolder(TextView path);

// A missing file is no failure. A link goes, and not what it leads to.
void RemoveFile(TextView path);

// Whether the file's permissions forbid its owner or this process to write it.
bool IsReadOnly(TextView path);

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
// the memory budget is std::bad_alloc, on any thread, before any of it is read.
std::optional<Bytes> ReadFile(TextView path, size_t limit = Bytes::npos);
std::optional<Text> ReadTextFile(TextView path);

// A file that takes the place of another in one step, so the file is either all old or all new, whatever happens to
// the process or the disk. It is written beside the old one, into a temporary that no file of the game can hold or
// block: an unnamed file where the file system allows one, else a new name that no file had. Commit flushes it to the
// disk and puts it in the old one's place; one that is dropped before leaves the old file and nothing of its own. A
// process that is killed after naming its temporary leaves that, whole, until the next replacement of the same file
// clears it. A link stays, and the file that it leads to is replaced.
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

  Text path_;
  int folder_ = -1;
  int file_ = -1;
  Bytes name_;
  Bytes temporary_;  // Empty while the file has no name.
  Bytes buffer_;
};

void ReplaceFile(TextView path, BytesView content);

// The same for text: UTF-8 behind a byte-order mark, line ends as they are.
void ReplaceTextFile(TextView path, TextView text);

// Case-sensitive; "*" stands for any run of characters and "?" for one.
bool MatchesWildcard(TextView name, TextView pattern);

// The names, without the folder, of the matching regular files directly in a folder, in code unit order.
std::vector<Text> ListFiles(TextView folder, TextView pattern = u"*");

// The names of a folder's sub-folders, in code unit order.
std::vector<Text> ListFolders(TextView folder);

// The folders that one walk through sub-folders has entered, known by device and inode: a folder that many links
// lead to is read once, by the first way, and a loop of links ends.
class FolderWalk {
 public:
  // False when the folder was entered before. One that cannot be looked at counts as new, so that its listing can
  // tell why.
  bool Enter(TextView folder);

 private:
  std::set<std::pair<uint64_t, uint64_t>> entered_;
};

// The full paths of the matching files in a folder and then in each of its sub-folders, each folder read once.
std::vector<Text> ListFilesRecursively(TextView folder, TextView pattern);

// The two joined by exactly one "/".
Text JoinPath(TextView folder, TextView name);

// What follows the last "/".
TextView FileNameOf(TextView path);

// What precedes the last "/"; empty when there is none.
TextView FolderOf(TextView path);

// The file name from its last "." on; empty when there is none.
TextView ExtensionOf(TextView path);

}  // namespace vokuna
