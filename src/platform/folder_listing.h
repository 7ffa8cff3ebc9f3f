#pragma once

#include <set>
#include <vector>

#include "platform/types.h"

// Listing folders and walking through them, bound as game_folder.h says. A folder that cannot be listed throws
// IOError.
namespace vokuna {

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

}  // namespace vokuna
