#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "platform/arithmetic.h"
#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/scope_guard.h"
#include "platform/text.h"

namespace vokuna {
namespace {

namespace fs = std::filesystem;
using Status = struct stat;

// The system would cut a path at a NUL and so reach another file. The empty path reaches none.
Bytes NativePath(TextView path) { return Contains(path, u'\0') ? Bytes() : ToFileName(path); }

[[noreturn]] void Fail(TextView path, std::error_code error = {errno, std::generic_category()}) {
  throw IOError(Concat(path, u": ", FromUtf8(error.message())));
}

std::optional<Status> StatusOf(TextView path) {
  Status status;
  if (stat(NativePath(path).c_str(), &status) != 0) return std::nullopt;
  return status;
}

class Descriptor {
 public:
  Descriptor(const Bytes& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  bool IsOpen() const { return number_ >= 0; }
  bool Flush() const { return fsync(number_) == 0; }
  bool Close() { return IsOpen() && close(std::exchange(number_, -1)) == 0; }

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
  int number_;
};

// Makes a rename durable. Some file systems cannot, and the file is whole either way.
void FlushFolderOf(TextView path) {
  const Descriptor folder(NativePath(Contains(path, u'/') ? FolderOf(path) : u"."), O_RDONLY | O_DIRECTORY);
  if (folder.IsOpen()) folder.Flush();
}

template <typename Filter>
std::vector<Text> ListEntries(TextView folder, Filter accept) {
  std::vector<Text> names;
  std::error_code error;
  for (fs::directory_iterator entry(NativePath(folder), error), end; !error && entry != end; entry.increment(error)) {
    Text name = FromFileName(entry->path().filename().native());
    if (accept(name)) names.push_back(std::move(name));
  }
  if (error) Fail(folder, error);
  std::sort(names.begin(), names.end());
  return names;
}

// Whether the way to `path` passes through the given folder.
bool PassesThrough(TextView path, const Status& folder) {
  for (; !path.empty(); path = FolderOf(path)) {
    const auto status = StatusOf(path);
    if (status && status->st_dev == folder.st_dev && status->st_ino == folder.st_ino) return true;
  }
  return false;
}

// Empty on failure. Folding ".." behind a missing folder can expose a link, which the second pass resolves.
fs::path Resolve(TextView path) {
  std::error_code error;
  fs::path resolved = fs::absolute(NativePath(path), error);
  for (int pass = 0; pass < 2 && !error; ++pass) resolved = fs::weakly_canonical(resolved, error);
  return error ? fs::path() : resolved;
}

size_t FirstCharacterLength(TextView text) { return StartsWithSurrogatePair(text) ? 2 : 1; }

}  // namespace

bool FileExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISREG(status->st_mode);
}

bool FolderExists(TextView path) {
  const auto status = StatusOf(path);
  return status && S_ISDIR(status->st_mode);
}

void CreateFolder(TextView path) {
  std::error_code error;
  fs::create_directories(NativePath(path), error);
  if (error) Fail(path, error);
}

void RemoveFile(TextView path) {
  if (unlink(NativePath(path).c_str()) != 0 && errno != ENOENT) Fail(path);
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
  const auto status = StatusOf(path);
  if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
  const Descriptor file(NativePath(path), O_RDONLY);
  if (!file.IsOpen()) return std::nullopt;
  Bytes bytes(std::min<size_t>(status->st_size, limit), '\0');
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

  // A rename would go through where writing in place is forbidden.
  const Bytes target = NativePath(path);
  if (access(target.c_str(), W_OK) != 0 && errno != ENOENT) Fail(path);

  // The name is fixed, so what a killed process left behind goes with the next write.
  const Bytes temporary = NativePath(Concat(path, u".tmp"));
  unlink(temporary.c_str());
  Descriptor file(temporary, O_WRONLY | O_CREAT | O_EXCL);
  if (!file.IsOpen()) Fail(path);
  const ScopeExit remove_leftover([&] { unlink(temporary.c_str()); });
  if (!file.Write(content) || !file.Flush() || !file.Close()) Fail(path);
  if (rename(temporary.c_str(), target.c_str()) != 0) Fail(path);
  FlushFolderOf(path);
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
  return ListEntries(
      folder, [&](TextView name) { return MatchesWildcard(name, pattern) && FileExists(JoinPath(folder, name)); });
}

std::vector<Text> ListFolders(TextView folder) {
  return ListEntries(folder, [&](TextView name) {
    const auto status = StatusOf(JoinPath(folder, name));
    return status && S_ISDIR(status->st_mode) && !PassesThrough(folder, *status);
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

bool IsInsideFolder(TextView path, TextView folder) {
  const fs::path resolved_path = Resolve(path);
  const fs::path resolved_folder = Resolve(folder);
  return !resolved_path.empty() && !resolved_folder.empty() &&
         (resolved_path / "").native().starts_with((resolved_folder / "").native());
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
