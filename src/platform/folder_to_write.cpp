// The folder that a file is written into, found as the bound of the game folder allows, and what is made and removed
// there.

#include "platform/folder_to_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_places.h"
#include "platform/file_writing.h"

namespace vokuna {
namespace {

// With `follow`, a link at the end is followed, even when what it leads to is missing, so that the file at its end
// is the one written.
std::optional<FolderToWrite> OpenFolderOf(const Place& place, bool follow) {
  Bytes path = place.path;
  for (int links = 0;; ++links) {
    auto [folder, name] = SplitPath(path);
    FolderToWrite found{place.Open(folder, O_RDONLY | O_DIRECTORY), std::move(name)};
    if (!found.folder.IsOpen()) return std::nullopt;
    if (!follow) return found;
    const std::optional<Bytes> target = ReadLink(found.folder.Number(), found.name);
    if (!target) {
      if (errno == EINVAL || errno == ENOENT) return found;
      return std::nullopt;
    }
    if (links == kMaxLinks || (place.bound && target->starts_with('/'))) {
      errno = links == kMaxLinks ? ELOOP : EXDEV;
      return std::nullopt;
    }
    path = target->starts_with('/') ? *target : JoinNative(folder, *target);
  }
}

// Fails on what leads out of the game folder as RefuseWriting does, and on the rest as the system says.
[[noreturn]] void FailWriting(TextView path) {
  if (errno == EXDEV) RefuseWriting(path);
  FailOnFile(path);
}

}  // namespace

void RefuseWriting(TextView path) {
  Refused(path);
  FailOnFile(path, {EACCES, std::generic_category()});
}

bool MayWrite(const Descriptor& file) {
  if (faccessat(file.Number(), "", W_OK, AT_EMPTY_PATH) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // Without faccessat2, the file is reached through the name that the system gives the descriptor.
  return access(ProcessLinkOf(file.Number()).c_str(), W_OK) == 0;
}

FolderToWrite OpenFolderToWrite(TextView path) {
  const std::optional<Place> place = Locate(path, Use::kWriting);
  std::optional<FolderToWrite> found = place ? OpenFolderOf(*place, /*follow=*/true) : std::nullopt;
  if (!found) FailWriting(path);
  return std::move(*found);
}

void CreateFolder(TextView path) {
  const std::optional<Place> place = Locate(path, Use::kWriting);
  if (!place) FailWriting(path);
  if (!place->bound) {
    std::error_code error;
    std::filesystem::create_directories(place->path, error);
    if (error) FailOnFile(path, error);
    return;
  }
  // Each folder on the way is made where its name leads, so that a link is followed before anything is made.
  std::vector<Bytes> names;
  PushNames(names, place->path);
  for (Place made{place->bound, "."}; !names.empty(); names.pop_back()) {
    made.path = JoinNative(made.path, names.back());
    const std::optional<FolderToWrite> found = OpenFolderOf(made, /*follow=*/true);
    if (!found) FailWriting(path);
    if (mkdirat(found->folder.Number(), found->name.c_str(), 0777) != 0 && errno != EEXIST) FailOnFile(path);
  }
  if (!place->Open(O_PATH | O_DIRECTORY).IsOpen()) FailWriting(path);
}

void RemoveFile(TextView path) {
  const std::optional<Place> place = Locate(path, Use::kWriting);
  const std::optional<FolderToWrite> found = place ? OpenFolderOf(*place, /*follow=*/false) : std::nullopt;
  if (!found) {
    if (errno == ENOENT) return;
    FailWriting(path);
  }
  if (unlinkat(found->folder.Number(), found->name.c_str(), 0) != 0 && errno != ENOENT) FailOnFile(path);
}

bool IsReadOnly(TextView path) {
  const Descriptor file = OpenPlace(path);
  const std::optional<Status> status = file.StatusOf();
  if (!status) return false;
  return (status->st_mode & S_IWUSR) == 0 || !MayWrite(file);
}

}  // namespace vokuna
