// The bound of the game folder: what a path is opened beneath, with openat2 where the system has it and name by name
// where it does not; the way that a path of the user's takes into it; and the folders and files that the user named
// beside it.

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

// A folder that paths are opened beneath: the game folder that SetGameFolder sets, or a folder or file that the user
// named beside it. The game folder stays open, so that what lies in it is found from it, by paths that are short
// whatever the folder's own path, and the way to it is followed once. What the user named holds no descriptor, as the
// user may name any number of them: it is found again by its spelling for each open, and is then the same file or
// folder that was named, or nothing.
struct Bound {
  // The game folder: its own in the game's bound, and the one that it names in a bound of the user's.
  std::shared_ptr<const Descriptor> folder;
  Status identity{};
  // As it was given, ending in "/": the program's paths into the folder start with it.
  Bytes spelling;
  // For what the user named: whether it is a file, and what it was.
  bool is_named = false;
  bool is_file = false;
  Status named_identity{};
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

// Whether the folder is the game folder or lies somewhere beneath it, found by going up from it to the root; none,
// with errno set, when a folder on the way cannot be looked at.
std::optional<bool> LiesWithin(Descriptor folder, const Status& game) {
  std::optional<Status> status = folder.StatusOf();
  while (status) {
    if (IsSameFile(*status, game)) return true;
    folder = Descriptor(folder, "..", O_PATH | O_DIRECTORY);
    const std::optional<Status> above = folder.StatusOf();
    if (above && IsSameFile(*above, *status)) return false;
    status = above;
  }
  return std::nullopt;
}

// A name of a path still to take, and whether a link of the game's gave it.
struct Pending {
  Bytes name;
  bool games;
};

void PushPending(std::vector<Pending>& names, BytesView path, bool games) {
  std::vector<Bytes> split;
  PushNames(split, path);
  for (Bytes& name : split) names.push_back({std::move(name), games});
}

// Where a walk ended: in the game folder, at a path there that passes no link; or else at a name in a folder, "." for
// the folder itself.
struct WalkEnd {
  std::optional<Bytes> within;
  Descriptor folder;
  Bytes name;

  // What lies at the end outside the game folder, opened with the flags; a link that takes its place meanwhile is
  // not followed.
  Descriptor Open(int flags) const { return {folder, name, name == "." ? flags : flags | O_NOFOLLOW}; }
};

// Takes the path a name at a time from `base`, as the system takes it, each name looked at before it is followed.
// From where the path enters the game folder on, it is taken as the game's own paths are: a link of the game's that
// leads out of the game fails with EXDEV, and only a ".." of the path's own, or of a link that lies outside the game,
// leaves it again. With `bounded`, nothing leads above `base` either, as in a folder that the user named. A base that
// lies in the game below its top cannot tell where in the game the path leads, and fails with EXDEV.
std::optional<WalkEnd> Walk(Descriptor base, BytesView path, const Status& game, bool bounded) {
  struct Entered {
    Bytes name;
    Descriptor folder;
  };
  // The folders entered from the base, the innermost last, and how many of them there were at the game's top while
  // the walk is in the game.
  std::vector<Entered> entered;
  std::optional<size_t> game_top;
  const auto current = [&]() -> const Descriptor& { return entered.empty() ? base : entered.back().folder; };
  const auto fail = [](int error) {
    errno = error;
    return std::optional<WalkEnd>();
  };
  // Whether the folder that the walk has come to is the game folder.
  const auto arrive = [&](const Descriptor& folder) {
    const std::optional<Status> status = folder.StatusOf();
    if (status && !game_top && IsSameFile(*status, game)) game_top = entered.size();
    return status.has_value();
  };
  const auto restart = [&](Descriptor folder) {
    base = std::move(folder);
    entered.clear();
    return arrive(base);
  };
  const auto end = [&](Bytes name) {
    WalkEnd found;
    if (game_top) {
      Bytes within = ".";
      for (size_t i = *game_top; i < entered.size(); ++i) within = JoinNative(within, entered[i].name);
      found.within = name == "." ? std::move(within) : JoinNative(within, name);
    } else {
      found.folder = entered.empty() ? std::move(base) : std::move(entered.back().folder);
      found.name = std::move(name);
    }
    return std::optional(std::move(found));
  };

  if (!arrive(base)) return std::nullopt;
  if (!game_top && !bounded) {
    const std::optional<bool> within = LiesWithin(Descriptor(base, ".", O_PATH | O_DIRECTORY), game);
    if (!within) return std::nullopt;
    if (*within) return fail(EXDEV);
  }
  std::vector<Pending> names;
  PushPending(names, path, false);
  int links = 0;
  while (!names.empty()) {
    const Pending next = std::move(names.back());
    names.pop_back();
    if (next.name == ".") continue;
    if (next.name == "..") {
      if (game_top && entered.size() == *game_top) {
        if (next.games) return fail(EXDEV);
        game_top.reset();
      }
      if (!entered.empty()) {
        entered.pop_back();
      } else if (bounded) {
        return fail(EXDEV);
      } else if (!restart(Descriptor(base, "..", O_PATH | O_DIRECTORY))) {
        return std::nullopt;
      }
      continue;
    }

    Descriptor entry(current(), next.name, O_PATH | O_NOFOLLOW);
    const std::optional<Status> status = entry.StatusOf();
    // What is yet to be made is found by its name, as a file to write is.
    if (!status && errno == ENOENT && names.empty()) return end(next.name);
    if (!status) return std::nullopt;
    if (S_ISLNK(status->st_mode)) {
      const std::optional<Bytes> target = ReadLink(entry.Number(), "");
      if (!target) return std::nullopt;
      if (++links > kMaxLinks) return fail(ELOOP);
      if (target->starts_with('/')) {
        if (game_top || bounded) return fail(EXDEV);
        if (!restart(Descriptor(AT_FDCWD, "/", O_PATH | O_DIRECTORY))) return std::nullopt;
      }
      PushPending(names, *target, game_top.has_value());
    } else if (S_ISDIR(status->st_mode)) {
      entered.push_back({next.name, std::move(entry)});
      if (!arrive(entered.back().folder)) return std::nullopt;
    } else if (names.empty()) {
      return end(next.name);
    } else {
      return fail(ENOTDIR);
    }
  }
  return end(".");
}

// Where a path that the user named is taken from.
Descriptor StartOf(const Bytes& path) { return {AT_FDCWD, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY}; }

// What the user named, found again by its spelling, and then only when it is still what was named; ENOENT else.
Descriptor OpenNamed(const Bound& named) {
  const std::optional<WalkEnd> end = Walk(StartOf(named.spelling), named.spelling, named.identity, false);
  if (!end) return {};
  if (end->within) {
    errno = ENOENT;
    return {};
  }
  Descriptor place = end->Open(O_PATH);
  const std::optional<Status> status = place.StatusOf();
  if (!status) return {};
  if (!IsSameFile(*status, named.named_identity)) {
    errno = ENOENT;
    return {};
  }
  return place;
}

// Opens a path within what the user named: beneath the folder so named, and in the game folder as the game opens it
// when the path leads into that.
Descriptor OpenWithinNamed(const Bound& named, const Bytes& within, int flags) {
  Descriptor place = OpenNamed(named);
  if (!place.IsOpen()) return {};
  // The system's name of the open file reaches that very file.
  if (named.is_file)
    return (flags & O_PATH) != 0 ? std::move(place) : OpenAnyLength(ProcessLinkOf(place.Number()), flags);
  const std::optional<WalkEnd> end = Walk(std::move(place), within, named.identity, true);
  if (!end) return {};
  return end->within ? OpenBeneath(named.folder->Number(), *end->within, flags) : end->Open(flags);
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
  if (bound->is_named) return OpenWithinNamed(*bound, within, flags);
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
    // What was named last under a spelling is what the spelling names.
    if (found && found->bound->spelling.size() > candidate->spelling.size()) return;
    if (std::optional<Bytes> within = PathBySpelling(native, *candidate)) found = Place{candidate, std::move(*within)};
  };
  consider(bound);
  if (use == Use::kReading) {
    for (const auto& named : bound->named) consider(named);
  }
  if (found) return found;
  // A path of another spelling lies in the game folder when it enters it.
  std::optional<WalkEnd> end = Walk(StartOf(native), native, bound->identity, false);
  if (!end) return std::nullopt;
  if (!end->within) {
    errno = EXDEV;
    return std::nullopt;
  }
  return Place{std::move(bound), std::move(*end->within)};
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

std::error_code AllowReading(TextView path) {
  const std::shared_ptr<const Bound> game = CurrentBound();
  Bytes native = NativePath(path);
  if (!game || !game->folder->IsOpen() || native.empty()) return {};
  // Whatever the path leads to in the game folder is the game's, and is read as the game reads it; a way out by a link
  // of the game's names nothing, and is told when it is looked at.
  const std::optional<WalkEnd> end = Walk(StartOf(native), native, game->identity, false);
  const Descriptor opened = end && !end->within ? end->Open(O_PATH) : Descriptor();
  const std::optional<Status> status = opened.StatusOf();
  if (!end || (!end->within && !status)) return NamesNothing(errno) ? std::error_code() : LastError();
  if (end->within || !(S_ISDIR(status->st_mode) || S_ISREG(status->st_mode))) return {};

  auto named = std::make_shared<Bound>();
  named->folder = game->folder;
  named->identity = game->identity;
  named->is_named = true;
  named->is_file = S_ISREG(status->st_mode);
  named->named_identity = *status;
  named->spelling = std::move(native);
  if (!named->spelling.ends_with('/')) named->spelling.push_back('/');

  const std::lock_guard lock(bound_mutex);
  if (bound_folder != game) return {};
  auto bound = std::make_shared<Bound>(*bound_folder);
  bound->named.push_back(std::move(named));
  bound_folder = std::move(bound);
  return {};
}

void ResolveNameByName(bool always) { name_by_name = always; }

RefusalListener::RefusalListener(std::function<void(TextView path)> tell)
    : tell_(std::move(tell)), outer_(std::exchange(listener, this)) {}

RefusalListener::~RefusalListener() { listener = outer_; }

void RefusalListener::Hear(TextView path) {
  if (told_.emplace(path).second) tell_(path);
}

}  // namespace vokuna
