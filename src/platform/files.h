#pragma once

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/types.h"

// The file system. Paths use "/"; a path that holds a NUL names nothing. What fails throws IOError, unless its
// result can say so.
//
// While a game folder is set, every function here reaches only what lies inside it, with "..", and links in any
// place, followed. What leads out of it is missing to the functions that look, read and list, and the functions that
// write, create and remove fail on it as in a folder that may not be written, touching nothing. Links that stay
// inside, and a game folder that is itself reached through links, work as usual.
namespace vokuna {

// Resolves the folder once, for every game file until the next call. A folder that cannot be resolved holds nothing.
void SetGameFolder(TextView folder);
void ClearGameFolder();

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

// None when the file cannot be read. With a limit, only that many bytes from its start.
std::optional<Bytes> ReadFile(TextView path, size_t limit = Bytes::npos);
std::optional<Text> ReadTextFile(TextView path);

// Writes beside the file, flushes to the disk and renames, so the file is either all old or all new, whatever
// happens to the process or the disk. A link stays, and the file that it leads to is replaced.
void ReplaceFile(TextView path, BytesView content);

// The same for text: UTF-8 behind a byte-order mark, line ends as they are.
void ReplaceTextFile(TextView path, TextView text);

// Case-sensitive; "*" stands for any run of characters and "?" for one.
bool MatchesWildcard(TextView name, TextView pattern);

// The names, without the folder, of the matching regular files directly in a folder, in code unit order.
std::vector<Text> ListFiles(TextView folder, TextView pattern = u"*");

// The names of a folder's sub-folders, in code unit order. A link back to an enclosing folder is left out, so a
// recursive walk ends.
std::vector<Text> ListFolders(TextView folder);

// The full paths of the matching files in a folder and then in each of its sub-folders.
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
