#pragma once

#include <functional>
#include <system_error>
#include <unordered_set>

#include "platform/types.h"

// The folder that a game's files are bound to. Paths use "/"; a path that holds a NUL names nothing.
//
// While a game folder is set, every function of the file headers (file_reading.h, file_writing.h, folder_listing.h)
// reaches only what lies inside it, with "..", and links in any place, followed. A way that leads out, at any step, is
// judged by itself and never by what lies at its end: nothing outside is opened or looked at, and whether anything lies
// there makes no difference. What leads out is missing to the functions that look, read and list, and the functions
// that write, create and remove fail on it as in a folder that may not be written, touching nothing. Links that stay
// inside, and a game folder that is itself reached through links, work as usual. Only regular files and folders are
// opened, each once, and what is read or listed is what that one open found: a pipe or a device is never woken or
// waited on, whatever is put in a file's place meanwhile.
namespace vokuna {

// Opens the folder once, for every game file until the next call; what lies in it is found from there, whatever the
// length of the folder's own path. A folder that cannot be opened holds nothing.
void SetGameFolder(TextView folder);
void ClearGameFolder();

// A path that the user named, such as a script file to check. It is taken a name at a time, the user's links followed
// wherever they lead, until it enters the game folder: from there on it is the game's, and is read as the game reads
// it, so that a link of the game's that leads out is refused however the user's path came to it; only a ".." of the
// user's own leaves the game again. Until the game folder is set again, a file outside that is named so is looked at
// and read where it was named, and a folder outside that is named so is bound as the game folder is, so that a link
// in it that leads out of it is refused: each is found again by its spelling, holding no descriptor meanwhile, and is
// missing once that spelling leads elsewhere. Writing stays bound to the game folder everywhere. Gives the system's
// error when the path could not be looked at, for another reason than that nothing lies there or that it leads out
// of the game.
std::error_code AllowReading(TextView path);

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

}  // namespace vokuna
