#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/file_descriptor.h"
#include "platform/memory.h"
#include "platform/scope_guard.h"
#include "platform/text.h"

namespace vokuna {
namespace {

namespace fs = std::filesystem;

// As many as the system follows in one path.
constexpr int kMaxLinks = 40;

// How often openat2 is asked before the path is taken name by name, which no renaming elsewhere can stop.
constexpr int kOpenTries = 16;

// The system would cut a path at a NUL and so reach another file. The empty path reaches none.
Bytes NativePath(TextView path) { return Contains(path, u'\0') ? Bytes() : ToFileName(path); }

bool IsSameFile(const Status& one, const Status& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The folder part of a path and its last name. A path without a "/" lies in the working folder.
std::pair<Bytes, Bytes> SplitPath(const Bytes& path) {
  const size_t slash = path.rfind('/');
  if (slash == Bytes::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The name within a folder that is given by its path from somewhere, "." standing for the place itself.
Bytes JoinNative(const Bytes& folder, const Bytes& name) {
  if (folder == ".") return name;
  return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// Adds the names of a path to those still to take, which hold the next one last.
void PushNames(std::vector<Bytes>& names, BytesView path) {
  const size_t first = names.size();
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start) names.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  std::reverse(names.begin() + static_cast<ptrdiff_t>(first), names.end());
}

std::optional<Bytes> ReadLink(int folder, const Bytes& name) {
  char target[PATH_MAX];
  const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
  if (length < 0) return std::nullopt;
  if (length == 0 || static_cast<size_t>(length) == sizeof target) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  return Bytes(target, length);
}

// Opens a path of any length: one that the system would find too long is entered a part at a time.
Descriptor OpenAnyLength(const Bytes& path, int flags) {
  if (path.size() < PATH_MAX) return {AT_FDCWD, path, flags};
  Descriptor folder(AT_FDCWD, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY);
  size_t start = 0;
  while (folder.IsOpen() && path.size() - start >= PATH_MAX) {
    const size_t slash = path.rfind('/', start + PATH_MAX - 1);
    if (slash == Bytes::npos || slash <= start) {
      errno = ENAMETOOLONG;
      return {};
    }
    folder = Descriptor(folder, path.substr(start, slash - start), O_PATH | O_DIRECTORY);
    start = slash + 1;
  }
  return folder.IsOpen() ? Descriptor(folder, path.substr(start), flags) : Descriptor();
}

// Set where the system has no openat2, or where tests ask for the way that takes its place.
std::atomic<bool> name_by_name = false;

// The way of OpenBeneath without openat2. Each name is opened only as a place, which reads or wakes nothing, and
// looked at before it is followed: a link's names are taken in its place, and nothing is opened for the flags but
// what was reached without leaving the folder.
Descriptor OpenNameByName(int folder, const Bytes& path, int flags) {
  if (path.starts_with('/')) {
    errno = EXDEV;
    return {};
  }
  // The folders entered, the innermost last.
  std::vector<Descriptor> entered;
  const auto current = [&] { return entered.empty() ? folder : entered.back().Number(); };
  std::vector<Bytes> names;
  PushNames(names, path);
  int links = 0;
  while (!names.empty()) {
    const Bytes name = std::move(names.back());
    names.pop_back();
    if (name == "..") {
      if (entered.empty()) {
        errno = EXDEV;
        return {};
      }
      entered.pop_back();
    }
    if (name == "." || name == "..") continue;
    if (names.empty() && (flags & O_NOFOLLOW) != 0) return {current(), name, flags};

    Descriptor entry(current(), name, O_PATH | O_NOFOLLOW);
    const std::optional<Status> status = entry.StatusOf();
    if (!status) return {};
    if (S_ISLNK(status->st_mode)) {
      const std::optional<Bytes> target = ReadLink(entry.Number(), "");
      if (!target) return {};
      if (++links > kMaxLinks || target->starts_with('/')) {
        errno = links > kMaxLinks ? ELOOP : EXDEV;
        return {};
      }
      PushNames(names, *target);
    } else if (names.empty()) {
      // Should a link take its place meanwhile, it is not followed.
      return (flags & O_PATH) != 0 ? std::move(entry) : Descriptor(current(), name, flags | O_NOFOLLOW);
    } else if (S_ISDIR(status->st_mode)) {
      entered.push_back(std::move(entry));
    } else {
      errno = ENOTDIR;
      return {};
    }
  }
  return {current(), ".", flags};
}

// Opens the path from the folder, following links, but never to what lies above it: a ".." or a link that leads
// out fails with EXDEV before anything outside is opened, whether or not anything lies there.
Descriptor OpenBeneath(int folder, const Bytes& path, int flags) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  // The system gives up on a ".." when something anywhere was renamed meanwhile, and may then be asked again.
  for (int tries = 0; tries < kOpenTries && !name_by_name.load(std::memory_order_relaxed); ++tries) {
    const long number = syscall(SYS_openat2, folder, path.c_str(), &how, sizeof how);
    if (number >= 0) return Descriptor(static_cast<int>(number));
    if (errno == EAGAIN) continue;
    // Some sandboxes refuse system calls that they do not know with EPERM.
    if (errno != ENOSYS && errno != EPERM) return {};
    name_by_name = true;
  }
  return OpenNameByName(folder, path, flags);
}

// A folder that paths are opened beneath: the game folder that SetGameFolder sets, or one that the user named. The
// folder stays open, so that what lies in it is found from it, by paths that are short whatever the folder's own
// path, and the way to it is followed once.
struct Bound {
  std::shared_ptr<const Descriptor> folder;
  Status identity{};
  // As it was given, ending in "/": the program's paths into the folder start with it.
  Bytes spelling;
  // Set for a file that the user named, which `folder` then holds open in place of a folder.
  bool is_file = false;
  // What the user named outside the game folder; only in the game folder's own bound.
  std::vector<std::shared_ptr<const Bound>> named;
};

std::mutex bound_mutex;
std::shared_ptr<const Bound> bound_folder;

std::shared_ptr<const Bound> CurrentBound() {
  const std::lock_guard lock(bound_mutex);
  return bound_folder;
}

// Where a path is opened from: a bound folder, and the path within it; or, for what is not bound, the path itself.
struct Place {
  std::shared_ptr<const Bound> bound;
  Bytes path;

  Descriptor Open(const Bytes& within, int flags) const {
    if (!bound) return OpenAnyLength(within, flags);
    // The system's name of the open file reaches that very file, wherever it has gone since.
    if (bound->is_file) return OpenAnyLength(ProcessLinkOf(bound->folder->Number()), flags);
    return OpenBeneath(bound->folder->Number(), within, flags);
  }
  Descriptor Open(int flags) const { return Open(path, flags); }
};

bool IsWithin(BytesView path, BytesView folder) {
  if (!path.starts_with(folder)) return false;
  return path.size() == folder.size() || folder.ends_with('/') || path[folder.size()] == '/';
}

// The path from the bound of one that starts with the bound's spelling: "." for the bound itself.
std::optional<Bytes> PathBySpelling(const Bytes& path, const Bound& bound) {
  const BytesView folder = BytesView(bound.spelling).substr(0, bound.spelling.size() - 1);
  if (bound.is_file) {
    if (path != folder) return std::nullopt;
  } else if (!IsWithin(path, folder)) {
    return std::nullopt;
  }
  const size_t start = std::min(path.find_first_not_of('/', folder.size()), path.size());
  return start == path.size() ? Bytes(".") : path.substr(start);
}

// The path from the game folder of one that does not start with the folder's spelling. The folders on its way are
// entered in turn, and what follows the first one that is the game folder lies in it; EXDEV when none is.
std::optional<Bytes> PathFromIdentity(const Bytes& path, const Bound& bound) {
  Descriptor folder(AT_FDCWD, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY);
  std::vector<Bytes> names;
  PushNames(names, path);
  for (std::optional<Status> status; (status = folder.StatusOf());) {
    if (IsSameFile(*status, bound.identity)) {
      Bytes within = ".";
      for (auto name = names.rbegin(); name != names.rend(); ++name) within = JoinNative(within, *name);
      return within;
    }
    if (names.empty()) break;
    folder = Descriptor(folder, names.back(), O_PATH | O_DIRECTORY);
    names.pop_back();
  }
  errno = EXDEV;
  return std::nullopt;
}

enum class Use { kReading, kWriting };

// None when the path names nothing, with errno ENOENT, or when it leads out of the game folder, with EXDEV. For
// reading, what the user named is found by its spelling too, and the innermost of the folders whose spelling the path
// starts with is the one that it is opened beneath.
std::optional<Place> Locate(TextView path, Use use) {
  Bytes native = NativePath(path);
  auto bound = CurrentBound();
  if (native.empty() || (bound && !bound->folder->IsOpen())) {
    errno = ENOENT;
    return std::nullopt;
  }
  if (!bound) return Place{nullptr, std::move(native)};
  std::optional<Place> found;
  const auto consider = [&](const std::shared_ptr<const Bound>& candidate) {
    if (found && found->bound->spelling.size() >= candidate->spelling.size()) return;
    if (std::optional<Bytes> within = PathBySpelling(native, *candidate)) found = Place{candidate, std::move(*within)};
  };
  consider(bound);
  if (use == Use::kReading) {
    for (const auto& named : bound->named) consider(named);
  }
  if (found) return found;
  std::optional<Bytes> within = PathFromIdentity(native, *bound);
  if (!within) return std::nullopt;
  return Place{std::move(bound), std::move(*within)};
}

thread_local RefusalListener* listener = nullptr;

void Refused(TextView path) {
  if (listener) listener->Hear(path);
}

// What leads out of the game folder is told, and is missing: errno is ENOENT.
Descriptor Missing(TextView path) {
  if (errno == EXDEV) {
    Refused(path);
    errno = ENOENT;
  }
  return {};
}

Descriptor OpenWithin(TextView path, int flags) {
  const std::optional<Place> place = Locate(path, Use::kReading);
  Descriptor opened = place ? place->Open(flags) : Descriptor();
  return opened.IsOpen() ? std::move(opened) : Missing(path);
}

// Only a place is opened, which reads nothing and wakes nothing at the other end of a pipe.
std::optional<Status> StatusOf(TextView path) { return OpenWithin(path, O_PATH).StatusOf(); }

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

Int Nanoseconds(const timespec& time) {
  return WrappingAdd(WrappingMultiply(time.tv_sec, 1'000'000'000), time.tv_nsec);
}

size_t FirstCharacterLength(TextView text) { return StartsWithSurrogatePair(text) ? 2 : 1; }

}  // namespace

void SetGameFolder(TextView folder) {
  auto bound = std::make_shared<Bound>();
  bound->spelling = NativePath(folder);
  auto opened = std::make_shared<Descriptor>();
  if (!bound->spelling.empty()) {
    if (!bound->spelling.ends_with('/')) bound->spelling.push_back('/');
    *opened = OpenAnyLength(bound->spelling, O_PATH | O_DIRECTORY);
  }
  if (const std::optional<Status> status = opened->StatusOf()) {
    bound->identity = *status;
  } else {
    opened->Close();
  }
  bound->folder = std::move(opened);
  const std::lock_guard lock(bound_mutex);
  bound_folder = std::move(bound);
}

void ClearGameFolder() {
  const std::lock_guard lock(bound_mutex);
  bound_folder.reset();
}

void AllowReading(TextView path) {
  const std::shared_ptr<const Bound> game = CurrentBound();
  Bytes native = NativePath(path);
  if (!game || native.empty()) return;
  // What lies in the game folder is read as the game reads it. Located as for writing, the path is looked for there
  // alone, and not among what was named before.
  if (const std::optional<Place> place = Locate(path, Use::kWriting); place && place->Open(O_PATH).IsOpen()) return;

  auto named = std::make_shared<Bound>();
  auto opened = std::make_shared<Descriptor>(OpenAnyLength(native, O_PATH));
  const std::optional<Status> status = opened->StatusOf();
  if (!status || !(S_ISDIR(status->st_mode) || S_ISREG(status->st_mode))) return;
  named->folder = std::move(opened);
  named->identity = *status;
  named->is_file = S_ISREG(status->st_mode);
  named->spelling = std::move(native);
  if (!named->spelling.ends_with('/')) named->spelling.push_back('/');

  const std::lock_guard lock(bound_mutex);
  if (bound_folder != game) return;
  auto bound = std::make_shared<Bound>(*bound_folder);
  bound->named.push_back(std::move(named));
  bound_folder = std::move(bound);
}

void ResolveNameByName(bool always) { name_by_name = always; }

RefusalListener::RefusalListener(std::function<void(TextView path)> tell)
    : tell_(std::move(tell)), outer_(std::exchange(listener, this)) {}

RefusalListener::~RefusalListener() { listener = outer_; }

void RefusalListener::Hear(TextView path) {
  if (told_.emplace(path).second) tell_(path);
}

bool FolderWalk::Enter(TextView folder) {
  const std::optional<Status> status = StatusOf(folder);
  return !status || entered_.emplace(status->st_dev, status->st_ino).second;
}

bool FileExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISREG(status->st_mode);
}

bool FolderExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISDIR(status->st_mode);
}

void CreateFolder(TextView path) {
  const std::optional<Place> place = Locate(path, Use::kWriting);
  if (!place) FailWriting(path);
  if (!place->bound) {
    std::error_code error;
    fs::create_directories(place->path, error);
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
  const Descriptor file = OpenWithin(path, O_PATH);
  const std::optional<Status> status = file.StatusOf();
  if (!status) return false;
  return (status->st_mode & S_IWUSR) == 0 || !MayWrite(file);
}

size_t FileSize(TextView path) {
  const auto status = StatusOf(path);
  return status ? static_cast<size_t>(status->st_size) : 0;
}

Int LastWriteTime(TextView path) {
  const auto status = StatusOf(path);
  return status ? Nanoseconds(status->st_mtim) : 0;
}

std::optional<FileIdentity> IdentityOf(TextView path) {
  const auto status = StatusOf(path);
  if (!status) return std::nullopt;
  return FileIdentity{status->st_dev, status->st_ino, status->st_size, Nanoseconds(status->st_mtim),
                      Nanoseconds(status->st_ctim)};
}

namespace {

// A text file of more than this is decoded a piece at a time.
constexpr size_t kTextPieceBytes = 4 << 20;

// Opening a pipe or a device could release or wake what waits at its other end, so only what is known to be a
// regular file is opened for reading, and then only when it is still the same file. Closed otherwise.
Descriptor OpenRegularFile(TextView path, Status& status) {
  const std::optional<Status> found = StatusOf(path);
  if (!found || !S_ISREG(found->st_mode)) return {};
  Descriptor file = OpenWithin(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  const std::optional<Status> opened = file.StatusOf();
  if (!opened || !IsSameFile(*opened, *found)) return {};
  status = *opened;
  return file;
}

// Gives the file's bytes from `start` on to `take`, a piece at a time, each cut where its UTF-8 is complete.
bool ForEachUtf8Piece(const Descriptor& file, off_t start, const std::function<void(BytesView)>& take) {
  if (lseek(file.Number(), start, SEEK_SET) != start) return false;
  Bytes buffer(kTextPieceBytes, '\0');
  size_t held = 0;
  for (;;) {
    const std::optional<size_t> filled = file.Fill(buffer.data() + held, buffer.size() - held);
    if (!filled) return false;
    held += *filled;
    const BytesView bytes(buffer.data(), held);
    if (held < buffer.size()) {
      take(bytes);
      return true;
    }
    const size_t complete = CompleteUtf8Length(bytes);
    take(bytes.substr(0, complete));
    held = bytes.size() - complete;
    std::memmove(buffer.data(), buffer.data() + complete, held);
  }
}

}  // namespace

std::optional<Bytes> ReadFile(TextView path, size_t limit) {
  Status status;
  const Descriptor file = OpenRegularFile(path, status);
  if (!file.IsOpen()) return std::nullopt;
  const size_t size = std::min<size_t>(status.st_size, limit);
  // Asked on threads that are not counted too, so that a file that cannot fit is refused wherever it is read, before
  // it is read.
  ClaimMemory(size);
  Bytes bytes(size, '\0');
  if (!file.Read(bytes)) return std::nullopt;
  return bytes;
}

std::optional<Text> ReadTextFile(TextView path) {
  Status status;
  const Descriptor file = OpenRegularFile(path, status);
  if (!file.IsOpen()) return std::nullopt;
  // No encoding spells a unit of two bytes in more than three, so a file whose text could not fit is refused before
  // any of it is read.
  ClaimMemory(static_cast<size_t>(status.st_size) / 3 * 2);
  Bytes start(std::min<size_t>(status.st_size, kTextPieceBytes), '\0');
  if (!file.Read(start)) return std::nullopt;
  if (start.size() < kTextPieceBytes) return DecodeText(start);
  if (!IsUtf8Text(start)) {
    // Only UTF-8 is decoded in pieces; the wider encodings are as large as their text, or larger.
    start.resize(status.st_size);
    const std::optional<size_t> rest = file.Fill(start.data() + kTextPieceBytes, start.size() - kTextPieceBytes);
    if (!rest) return std::nullopt;
    start.resize(kTextPieceBytes + *rest);
    return DecodeText(start);
  }

  // Read whole, the bytes and a text with room for as many units would be held at once, up to three times what the
  // text needs. A large file is read twice instead, a piece at a time: once to count its units, once to decode them.
  const off_t skipped = BytesView(start).starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  start.clear();
  start.shrink_to_fit();
  size_t units = 0;
  if (!ForEachUtf8Piece(file, skipped, [&](BytesView piece) { units += Utf16LengthOfUtf8(piece); })) return {};
  Text text;
  text.reserve(units);
  if (!ForEachUtf8Piece(file, skipped, [&](BytesView piece) { AppendFromUtf8(text, piece); })) return {};
  return text;
}

bool MatchesWildcard(TextView name, TextView pattern) {
  // Only the latest "*" ever needs to take more, which keeps the match free of recursion.
  std::optional<TextView> pattern_after_star;
  TextView name_after_star;
  while (!name.empty()) {
    if (pattern.starts_with(u'*')) {
      pattern.remove_prefix(1);
      pattern_after_star = pattern;
      name_after_star = name;
    } else if (pattern.starts_with(u'?') || pattern.starts_with(name.front())) {
      name.remove_prefix(pattern.front() == u'?' ? FirstCharacterLength(name) : 1);
      pattern.remove_prefix(1);
    } else if (pattern_after_star) {
      name_after_star.remove_prefix(FirstCharacterLength(name_after_star));
      name = name_after_star;
      pattern = *pattern_after_star;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of(u'*') == TextView::npos;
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

Text JoinPath(TextView folder, TextView name) {
  return folder.ends_with(u'/') ? Concat(folder, name) : Concat(folder, u'/', name);
}

TextView FileNameOf(TextView path) {
  const size_t slash = path.rfind(u'/');
  return slash == TextView::npos ? path : path.substr(slash + 1);
}

TextView FolderOf(TextView path) {
  const size_t slash = path.rfind(u'/');
  return slash == TextView::npos ? TextView() : path.substr(0, slash);
}

TextView ExtensionOf(TextView path) {
  const TextView name = FileNameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot == TextView::npos ? TextView() : name.substr(dot);
}

}  // namespace vokuna
