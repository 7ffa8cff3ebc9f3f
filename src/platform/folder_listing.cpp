// Listing folders and walking through them.

#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/encoding.h"
#include "platform/file_places.h"
#include "platform/paths.h"
#include "platform/scope_guard.h"

namespace vokuna {
namespace {

// A folder opened for listing, with the place that its entries are found from.
struct Listing {
  Place place;
  Descriptor folder;
};

// What an entry of a listed folder leads to, when it is of the kind listed (S_IFREG or S_IFDIR). Only a link, or an
// entry of unknown type, may lead out of the game folder; one that does is left out and told.
std::optional<Status> EntryOfKind(const Listing& listing, TextView folder_path, const Bytes& native, TextView name,
                                  mode_t kind) {
  std::optional<Status> status;
  if (listing.place.bound) {
    Descriptor entry = listing.place.Open(JoinNative(listing.place.path, native), O_PATH);
    if (!entry.IsOpen() && errno == EXDEV) Refused(JoinPath(folder_path, name));
    status = entry.StatusOf();
  } else if (Status found; fstatat(listing.folder.Number(), native.c_str(), &found, 0) == 0) {
    status = found;
  }
  if (!status || (status->st_mode & S_IFMT) != kind) return std::nullopt;
  return status;
}

// The filter sees each entry but "." and ".." with the listing, the entry's name in both forms and its type as the
// listing gives it.
template <typename Filter>
std::vector<Text> ListEntries(TextView folder, Filter accept) {
  std::optional<Place> place = Locate(folder, Use::kReading);
  Descriptor opened = place ? place->Open(O_RDONLY | O_DIRECTORY) : Descriptor();
  if (!opened.IsOpen()) {
    Missing(folder);
    FailOnFile(folder);
  }
  // The stream takes the one descriptor, and the entries are looked at through the other.
  Listing listing{std::move(*place), Descriptor(dup(opened.Number()))};
  DIR* const stream = listing.folder.IsOpen() ? fdopendir(opened.Number()) : nullptr;
  if (!stream) FailOnFile(folder);
  opened.Release();
  const ScopeExit close_stream([&] { closedir(stream); });

  struct Entry {
    Text name;
    Bytes native;
    unsigned char type;
  };
  std::vector<Entry> entries;
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    Bytes native = entry->d_name;
    if (native != "." && native != "..") entries.push_back({FromFileName(native), std::move(native), entry->d_type});
    errno = 0;
  }
  if (errno != 0) FailOnFile(folder);

  // In order before they are looked at, so that what is refused is told in an order that the system does not choose.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::vector<Text> names;
  for (Entry& entry : entries) {
    if (accept(listing, entry.native, entry.name, entry.type)) names.push_back(std::move(entry.name));
  }
  return names;
}

void AddFilesRecursively(TextView folder, TextView pattern, FolderWalk& walk, std::vector<Text>& paths) {
  if (!walk.Enter(folder)) return;
  for (const Text& name : ListFiles(folder, pattern)) paths.push_back(JoinPath(folder, name));
  for (const Text& name : ListFolders(folder)) AddFilesRecursively(JoinPath(folder, name), pattern, walk, paths);
}

}  // namespace

bool FolderWalk::Enter(TextView folder) {
  const std::optional<Status> status = OpenPlace(folder).StatusOf();
  return !status || entered_.emplace(status->st_dev, status->st_ino).second;
}

std::vector<Text> ListFiles(TextView folder, TextView pattern) {
  return ListEntries(folder, [&](const Listing& listing, const Bytes& native, TextView name, unsigned char type) {
    if (!MatchesWildcard(name, pattern)) return false;
    if (type == DT_REG) return true;
    return (type == DT_LNK || type == DT_UNKNOWN) && EntryOfKind(listing, folder, native, name, S_IFREG);
  });
}

std::vector<Text> ListFolders(TextView folder) {
  return ListEntries(folder, [&](const Listing& listing, const Bytes& native, TextView name, unsigned char type) {
    if (type == DT_DIR) return true;
    return (type == DT_LNK || type == DT_UNKNOWN) && EntryOfKind(listing, folder, native, name, S_IFDIR);
  });
}

std::vector<Text> ListFilesRecursively(TextView folder, TextView pattern) {
  std::vector<Text> paths;
  FolderWalk walk;
  AddFilesRecursively(folder, pattern, walk, paths);
  return paths;
}

}  // namespace vokuna
