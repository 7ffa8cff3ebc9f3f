// The bound of the game folder: what a path is opened beneath, with openat2 where the system has it and name by name
// where it does not, and the folders and files that the user named beside it.

#include "platform/game_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <mutex>

#include "platform/encoding.h"
#include "platform/file_places.h"
#include "platform/text.h"

namespace vokuna {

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

namespace {

// How often openat2 is asked before the path is taken name by name, which no renaming elsewhere can stop.
constexpr int kOpenTries = 16;

bool IsSameFile(const Status& one, const Status& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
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

std::mutex bound_mutex;
std::shared_ptr<const Bound> bound_folder;

std::shared_ptr<const Bound> CurrentBound() {
  const std::lock_guard lock(bound_mutex);
  return bound_folder;
}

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

// Whether the folder is the game folder or lies somewhere beneath it, found by going up from it to the root.
bool LiesWithin(Descriptor folder, const Status& game) {
  for (std::optional<Status> status = folder.StatusOf(); status;) {
    if (IsSameFile(*status, game)) return true;
    folder = Descriptor(folder, "..", O_PATH | O_DIRECTORY);
    const std::optional<Status> above = folder.StatusOf();
    if (above && IsSameFile(*above, *status)) return false;
    status = above;
  }
  return false;
}

// Whether the names of the path, taken as they are spelled, climb above where it starts.
bool SpelledOut(BytesView path) {
  std::vector<Bytes> names;
  PushNames(names, path);
  size_t depth = 0;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (*name == "..") {
      if (depth == 0) return true;
      --depth;
    } else if (*name != ".") {
      ++depth;
    }
  }
  return false;
}

thread_local RefusalListener* listener = nullptr;

}  // namespace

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

Descriptor Place::Open(const Bytes& within, int flags) const {
  if (!bound) return OpenAnyLength(within, flags);
  // The system's name of the open file reaches that very file, wherever it has gone since.
  if (bound->is_file) return OpenAnyLength(ProcessLinkOf(bound->folder->Number()), flags);
  return OpenBeneath(bound->folder->Number(), within, flags);
}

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

void Refused(TextView path) {
  if (listener) listener->Hear(path);
}

Descriptor Missing(TextView path) {
  if (errno == EXDEV) {
    Refused(path);
    errno = ENOENT;
  }
  return {};
}

Descriptor OpenPlace(TextView path) {
  const std::optional<Place> place = Locate(path, Use::kReading);
  Descriptor opened = place ? place->Open(O_PATH) : Descriptor();
  return opened.IsOpen() ? std::move(opened) : Missing(path);
}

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
  // Whatever lies in the game folder is the game's, and is read as the game reads it, a link that leads out refused
  // and told. A path that leaves by a ".." of its own spelling is the user's way out, and names what it leads to.
  // Located as for writing, the path is looked for in the game folder alone, and not among what was named before.
  if (const std::optional<Place> place = Locate(path, Use::kWriting); place && !SpelledOut(place->path)) return;

  auto named = std::make_shared<Bound>();
  auto opened = std::make_shared<Descriptor>(OpenAnyLength(native, O_PATH));
  const std::optional<Status> status = opened->StatusOf();
  if (!status || !(S_ISDIR(status->st_mode) || S_ISREG(status->st_mode))) return;
  // A way from outside that comes into the game folder below its top is the game's too, and as its spelling cannot
  // say where in the game it leads, it is refused.
  Descriptor folder = S_ISDIR(status->st_mode) ? Descriptor(*opened, ".", O_PATH | O_DIRECTORY)
                                               : OpenAnyLength(SplitPath(native).first, O_PATH | O_DIRECTORY);
  if (LiesWithin(std::move(folder), game->identity)) {
    Refused(path);
    return;
  }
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

}  // namespace vokuna
