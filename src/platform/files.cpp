#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/scope_guard.h"
#include "platform/text.h"

namespace vokuna {
namespace {

namespace fs = std::filesystem;
using Status = struct stat;

// As many as the system follows in one path.
constexpr int kMaxLinks = 40;

// The system would cut a path at a NUL and so reach another file. The empty path reaches none.
Bytes NativePath(TextView path) { return Contains(path, u'\0') ? Bytes() : ToFileName(path); }

[[noreturn]] void Fail(TextView path, std::error_code error = {errno, std::generic_category()}) {
  throw IOError(Concat(path, u": ", FromUtf8(error.message())));
}

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(const Bytes& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  Descriptor(const Descriptor& folder, const Bytes& name, int flags)
      : number_(openat(folder.number_, name.c_str(), flags | O_CLOEXEC, 0666)) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      number_ = std::exchange(other.number_, -1);
    }
    return *this;
  }
  ~Descriptor() { Close(); }

  int Number() const { return number_; }
  bool IsOpen() const { return number_ >= 0; }
  bool Flush() const { return fsync(number_) == 0; }
  bool Close() { return IsOpen() && close(std::exchange(number_, -1)) == 0; }
  int Release() { return std::exchange(number_, -1); }

  // Shortens `bytes` when the file ends before it is full.
  bool Read(Bytes& bytes) const {
    size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(number_, &bytes[filled], bytes.size() - filled));
      if (count < 0) return false;
      if (count == 0) bytes.resize(filled);
      filled += count;
    }
    return true;
  }

  bool Write(BytesView bytes) const {
    while (!bytes.empty()) {
      const ssize_t count = TEMP_FAILURE_RETRY(write(number_, bytes.data(), bytes.size()));
      if (count < 0) return false;
      bytes.remove_prefix(count);
    }
    return true;
  }

 private:
  int number_ = -1;
};

// The folder part of a path and its last name. A path without a "/" lies in the working folder.
std::pair<Bytes, Bytes> SplitPath(const Bytes& path) {
  const size_t slash = path.rfind('/');
  if (slash == Bytes::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The absolute path with every link and "." and ".." resolved, as far as the path exists; the rest is added as it is
// written. A link at the end is followed too, even when what it leads to is missing. None when a link loops or a
// folder on the way cannot be searched, with errno telling why.
std::optional<Bytes> Resolve(const Bytes& path) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  Bytes resolved;
  if (path.front() != '/') {
    std::error_code error;
    resolved = fs::current_path(error).native();
    if (error) {
      errno = error.value();
      return std::nullopt;
    }
  }
  // The names still to take, the next one last.
  std::vector<Bytes> names;
  const auto push_names = [&](BytesView text) {
    std::vector<Bytes> added;
    for (size_t start = 0; start <= text.size();) {
      const size_t slash = std::min(text.find('/', start), text.size());
      if (slash > start) added.emplace_back(text.substr(start, slash - start));
      start = slash + 1;
    }
    names.insert(names.end(), added.rbegin(), added.rend());
  };
  push_names(path);

  int links = 0;
  while (!names.empty()) {
    const Bytes name = std::move(names.back());
    names.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      resolved.resize(resolved.rfind('/') == Bytes::npos ? 0 : resolved.rfind('/'));
      continue;
    }
    Bytes next = resolved;
    next.append("/").append(name);
    Status status;
    if (lstat(next.c_str(), &status) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
    } else if (S_ISLNK(status.st_mode)) {
      if (++links > kMaxLinks) {
        errno = ELOOP;
        return std::nullopt;
      }
      char target[PATH_MAX];
      const ssize_t length = readlink(next.c_str(), target, sizeof target);
      if (length <= 0) return std::nullopt;
      if (static_cast<size_t>(length) == sizeof target) {
        errno = ENAMETOOLONG;
        return std::nullopt;
      }
      if (target[0] == '/') resolved.clear();
      push_names(BytesView(target, length));
      continue;
    }
    resolved = std::move(next);
  }
  return resolved.empty() ? Bytes("/") : resolved;
}

// The bound that SetGameFolder sets: the resolved folder, which is empty when nothing lies in it.
std::mutex bound_mutex;
std::shared_ptr<const Bytes> bound_folder;

std::shared_ptr<const Bytes> Bound() {
  const std::lock_guard lock(bound_mutex);
  return bound_folder;
}

bool LiesWithin(BytesView resolved, BytesView folder) {
  if (folder.empty() || !resolved.starts_with(folder)) return false;
  return resolved.size() == folder.size() || folder.back() == '/' || resolved[folder.size()] == '/';
}

// Whether what the descriptor reaches lies within the folder. It asks the system for the path that the descriptor
// was opened by, which leaves no time in which the path could be changed; without /proc it resolves `path`.
bool LiesWithin(const Descriptor& opened, const Bytes& path, BytesView folder) {
  char real[PATH_MAX];
  const Bytes link = "/proc/self/fd/" + std::to_string(opened.Number());
  const ssize_t length = readlink(link.c_str(), real, sizeof real);
  if (length > 0 && static_cast<size_t>(length) < sizeof real) return LiesWithin(BytesView(real, length), folder);
  if (length >= 0 || errno != ENOENT) return false;
  const std::optional<Bytes> resolved = Resolve(path);
  return resolved && LiesWithin(*resolved, folder);
}

thread_local RefusalListener* listener = nullptr;

void Refused(TextView path) {
  if (listener) listener->Hear(path);
}

// Fails as a folder that may not be written does.
[[noreturn]] void RefuseWriting(TextView path) {
  Refused(path);
  Fail(path, {EACCES, std::generic_category()});
}

// Open only when what the path leads to lies within the bound; errno is ENOENT when it does not.
Descriptor OpenWithin(TextView path, int flags, const Bytes* bound) {
  const Bytes native = NativePath(path);
  Descriptor opened(native, flags);
  if (!opened.IsOpen() || !bound || LiesWithin(opened, native, *bound)) return opened;
  Refused(path);
  errno = ENOENT;
  return {};
}

// Whether a folder, as it is now, lies within the bound. Loading looks at many files of few folders, so the last
// answer is kept, for as long as the bound stays.
bool FolderLiesWithin(const Bytes& folder, const std::shared_ptr<const Bytes>& bound) {
  thread_local struct {
    std::shared_ptr<const Bytes> bound;
    Bytes folder;
    bool lies_within = false;
  } last;
  if (last.bound != bound || last.folder != folder) {
    const std::optional<Bytes> resolved = Resolve(folder);
    last = {bound, folder, resolved && LiesWithin(*resolved, *bound)};
  }
  return last.lies_within;
}

std::optional<Status> StatusOf(TextView path) {
  Status status;
  const auto bound = Bound();
  const Bytes native = NativePath(path);
  if (!bound) return stat(native.c_str(), &status) == 0 ? std::optional(status) : std::nullopt;

  // What is no link lies where its folder does. Only the look at metadata takes this way, which is as quick as
  // without the bound; reading checks what it opened.
  if (lstat(native.c_str(), &status) != 0) return std::nullopt;
  const auto [folder, name] = SplitPath(native);
  if (!S_ISLNK(status.st_mode) && name != "." && name != ".." && !name.empty() && FolderLiesWithin(folder, bound)) {
    return status;
  }
  const Descriptor opened = OpenWithin(path, O_PATH, bound.get());
  if (!opened.IsOpen() || fstat(opened.Number(), &status) != 0) return std::nullopt;
  return status;
}

// Whatever the bound: only the identity of a folder is compared.
std::optional<Status> AnyStatusOf(TextView path) {
  Status status;
  if (stat(NativePath(path).c_str(), &status) != 0) return std::nullopt;
  return status;
}

// What an entry of a listed folder leads to, when it is of the kind listed (S_IFREG or S_IFDIR). Only a link, or an
// entry of unknown type, may lead out of the folder, which the listing has already checked; one that does so is left
// out and told.
std::optional<Status> EntryOfKind(const Descriptor& folder, TextView folder_path, const Bytes& native, TextView name,
                                  unsigned char type, mode_t kind, const Bytes* bound) {
  Status status;
  if (bound && (type == DT_LNK || type == DT_UNKNOWN)) {
    const Descriptor entry(folder, native, O_PATH);
    if (!entry.IsOpen() || fstat(entry.Number(), &status) != 0 || (status.st_mode & S_IFMT) != kind) {
      return std::nullopt;
    }
    const Text path = JoinPath(folder_path, name);
    if (!LiesWithin(entry, NativePath(path), *bound)) {
      Refused(path);
      return std::nullopt;
    }
  } else if (fstatat(folder.Number(), native.c_str(), &status, 0) != 0 || (status.st_mode & S_IFMT) != kind) {
    return std::nullopt;
  }
  return status;
}

// The filter sees each entry but "." and ".." with the folder opened, the entry's name in both forms and its type as
// the listing gives it.
template <typename Filter>
std::vector<Text> ListEntries(TextView folder, Filter accept) {
  const auto bound = Bound();
  Descriptor opened = OpenWithin(folder, O_RDONLY | O_DIRECTORY, bound.get());
  if (!opened.IsOpen()) Fail(folder);
  // The stream takes the one descriptor, and the entries are looked at through the other.
  const Descriptor searched(dup(opened.Number()));
  DIR* const stream = searched.IsOpen() ? fdopendir(opened.Number()) : nullptr;
  if (!stream) Fail(folder);
  opened.Release();
  const ScopeExit close_stream([&] { closedir(stream); });

  std::vector<Text> names;
  errno = 0;
  while (const dirent* entry = readdir(stream)) {
    const Bytes native = entry->d_name;
    if (native != "." && native != "..") {
      Text name = FromFileName(native);
      if (accept(searched, native, name, entry->d_type, bound.get())) names.push_back(std::move(name));
    }
    errno = 0;
  }
  if (errno != 0) Fail(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the way to `path` passes through the given folder.
bool PassesThrough(TextView path, const Status& folder) {
  for (; !path.empty(); path = FolderOf(path)) {
    const auto status = AnyStatusOf(path);
    if (status && status->st_dev == folder.st_dev && status->st_ino == folder.st_ino) return true;
  }
  return false;
}

size_t FirstCharacterLength(TextView text) { return StartsWithSurrogatePair(text) ? 2 : 1; }

}  // namespace

void SetGameFolder(TextView folder) {
  const std::optional<Bytes> resolved = Resolve(NativePath(folder));
  auto bound = std::make_shared<const Bytes>(resolved.value_or(Bytes()));
  const std::lock_guard lock(bound_mutex);
  bound_folder = std::move(bound);
}

void ClearGameFolder() {
  const std::lock_guard lock(bound_mutex);
  bound_folder.reset();
}

RefusalListener::RefusalListener(std::function<void(TextView path)> tell)
    : tell_(std::move(tell)), outer_(std::exchange(listener, this)) {}

RefusalListener::~RefusalListener() { listener = outer_; }

void RefusalListener::Hear(TextView path) {
  if (told_.emplace(path).second) tell_(path);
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
  Bytes native = NativePath(path);
  if (const auto bound = Bound()) {
    // A link on the way is followed before anything is made.
    const std::optional<Bytes> resolved = Resolve(native);
    if (!resolved) Fail(path);
    Status status;
    if (stat(resolved->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return;
    if (!LiesWithin(*resolved, *bound)) RefuseWriting(path);
    native = *resolved;
  }
  std::error_code error;
  fs::create_directories(native, error);
  if (error) Fail(path, error);
}

void RemoveFile(TextView path) {
  const auto bound = Bound();
  if (!bound) {
    if (unlink(NativePath(path).c_str()) != 0 && errno != ENOENT) Fail(path);
    return;
  }
  const auto [folder_name, name] = SplitPath(NativePath(path));
  const Descriptor folder(folder_name, O_PATH | O_DIRECTORY);
  if (!folder.IsOpen()) {
    if (errno == ENOENT) return;
    Fail(path);
  }
  if (!LiesWithin(folder, folder_name, *bound)) RefuseWriting(path);
  if (unlinkat(folder.Number(), name.c_str(), 0) != 0 && errno != ENOENT) Fail(path);
}

bool IsReadOnly(TextView path) {
  const auto status = StatusOf(path);
  return status && ((status->st_mode & S_IWUSR) == 0 || access(NativePath(path).c_str(), W_OK) != 0);
}

size_t FileSize(TextView path) {
  const auto status = StatusOf(path);
  return status ? static_cast<size_t>(status->st_size) : 0;
}

Int LastWriteTime(TextView path) {
  const auto status = StatusOf(path);
  return status ? WrappingAdd(WrappingMultiply(status->st_mtim.tv_sec, 1'000'000'000), status->st_mtim.tv_nsec) : 0;
}

std::optional<Bytes> ReadFile(TextView path, size_t limit) {
  // Not blocking, a pipe is opened at once and then turned away as no regular file.
  const auto bound = Bound();
  const Descriptor file = OpenWithin(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, bound.get());
  Status status;
  if (!file.IsOpen() || fstat(file.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  Bytes bytes(std::min<size_t>(status.st_size, limit), '\0');
  if (!file.Read(bytes)) return std::nullopt;
  return bytes;
}

std::optional<Text> ReadTextFile(TextView path) {
  const auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  return DecodeText(*bytes);
}

void ReplaceFile(TextView path, BytesView content) {
  // Passing a file size limit must fail the write, not end the process.
  std::signal(SIGXFSZ, SIG_IGN);

  const auto bound = Bound();
  const std::optional<Bytes> target = Resolve(NativePath(path));
  if (!target) Fail(path);
  if (bound && !LiesWithin(*target, *bound)) RefuseWriting(path);

  // Everything from here on happens in the folder as it was opened and checked, whatever becomes of its path.
  const auto [folder_name, name] = SplitPath(*target);
  const Descriptor folder(folder_name, O_RDONLY | O_DIRECTORY);
  if (!folder.IsOpen()) Fail(path);
  if (bound && !LiesWithin(folder, folder_name, *bound)) RefuseWriting(path);

  // A rename would go through where writing in place is forbidden.
  if (faccessat(folder.Number(), name.c_str(), W_OK, 0) != 0 && errno != ENOENT) Fail(path);

  // The name is fixed, so what a killed process left behind goes with the next write.
  const Bytes temporary = name + ".tmp";
  unlinkat(folder.Number(), temporary.c_str(), 0);
  Descriptor file(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (!file.IsOpen()) Fail(path);
  const ScopeExit remove_leftover([&] { unlinkat(folder.Number(), temporary.c_str(), 0); });
  if (!file.Write(content) || !file.Flush() || !file.Close()) Fail(path);
  if (renameat(folder.Number(), temporary.c_str(), folder.Number(), name.c_str()) != 0) Fail(path);

  // Makes the rename durable. Some file systems cannot, and the file is whole either way.
  folder.Flush();
}

void ReplaceTextFile(TextView path, TextView text) {
  Bytes content(kUtf8ByteOrderMark);
  AppendUtf8(content, text);
  ReplaceFile(path, content);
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
  return ListEntries(folder, [&](const Descriptor& opened, const Bytes& native, TextView name, unsigned char type,
                                 const Bytes* bound) {
    if (!MatchesWildcard(name, pattern)) return false;
    if (type == DT_REG) return true;
    return (type == DT_LNK || type == DT_UNKNOWN) && EntryOfKind(opened, folder, native, name, type, S_IFREG, bound);
  });
}

std::vector<Text> ListFolders(TextView folder) {
  return ListEntries(folder, [&](const Descriptor& opened, const Bytes& native, TextView name, unsigned char type,
                                 const Bytes* bound) {
    if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN) return false;
    const auto status = EntryOfKind(opened, folder, native, name, type, S_IFDIR, bound);
    return status && !PassesThrough(folder, *status);
  });
}

std::vector<Text> ListFilesRecursively(TextView folder, TextView pattern) {
  std::vector<Text> paths;
  for (const Text& name : ListFiles(folder, pattern)) paths.push_back(JoinPath(folder, name));
  for (const Text& name : ListFolders(folder)) {
    for (Text& path : ListFilesRecursively(JoinPath(folder, name), pattern)) paths.push_back(std::move(path));
  }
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
