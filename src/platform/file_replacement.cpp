// Writing a file that replaces another in one step: through a temporary beside it that no file of the game can hold
// or block, flushed, and renamed over the old one once it is whole.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>

#include "platform/encoding.h"
#include "platform/file_descriptor.h"
#include "platform/files.h"

namespace vokuna {
namespace {

bool WriteAll(int file, BytesView bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(file, bytes.data(), bytes.size()));
    if (count < 0) return false;
    bytes.remove_prefix(count);
  }
  return true;
}

// A replacement's temporary is named only when it is put in place, or where the file system has no unnamed files. The
// name is hidden, so that no pattern of a game lists it, and random, so that no file of the game is likely to hold it;
// a file that does is passed over, for it is created only where nothing is.
constexpr int kTemporaryNameTries = 64;
constexpr size_t kNameKeptInTemporary = 200;

constexpr size_t kTemporaryNumberDigits = 8;
constexpr BytesView kTemporaryExtension = ".tmp";

Bytes TemporaryName(const Bytes& name) {
  char number[kTemporaryNumberDigits + 1];
  std::snprintf(number, sizeof number, "%08x", std::random_device()());
  return Bytes(".").append(name, 0, kNameKeptInTemporary).append(".").append(number).append(kTemporaryExtension);
}

// Whether `entry` is a name that TemporaryName gives for `name`.
bool IsTemporaryName(BytesView entry, BytesView name) {
  const BytesView kept = name.substr(0, kNameKeptInTemporary);
  if (entry.size() != 1 + kept.size() + 1 + kTemporaryNumberDigits + kTemporaryExtension.size()) return false;
  if (!entry.starts_with('.') || entry.substr(1, kept.size()) != kept || !entry.ends_with(kTemporaryExtension)) {
    return false;
  }
  const BytesView number = entry.substr(1 + kept.size());
  const auto is_digit = [](char digit) { return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'); };
  return number.front() == '.' &&
         std::all_of(number.begin() + 1, number.begin() + 1 + kTemporaryNumberDigits, is_digit);
}

// A replacement that was ended between naming its temporary and putting it in place leaves the whole temporary for
// good, so each replacement first removes what earlier ones of the same file left. A replacement of it that is under
// way elsewhere then fails, and leaves the old file.
void RemoveLeftTemporaries(const Descriptor& folder, const Bytes& name) {
  Descriptor listed(folder, ".", O_RDONLY | O_DIRECTORY);
  DIR* const stream = listed.IsOpen() ? fdopendir(listed.Number()) : nullptr;
  if (!stream) return;
  listed.Release();
  while (const dirent* entry = readdir(stream)) {
    if (IsTemporaryName(entry->d_name, name)) unlinkat(folder.Number(), entry->d_name, 0);
  }
  closedir(stream);
}

// Not open where the file system or the system has no unnamed files, or without the link that names one.
Descriptor OpenUnnamed(const Descriptor& folder) {
  Descriptor file(folder, ".", O_TMPFILE | O_WRONLY);
  if (file.IsOpen() && access(ProcessLinkOf(file.Number()).c_str(), F_OK) != 0) file.Close();
  return file;
}

Descriptor CreateTemporary(const Descriptor& folder, const Bytes& name, Bytes& temporary) {
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    temporary = TemporaryName(name);
    Descriptor file(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (file.IsOpen() || errno != EEXIST) {
      if (!file.IsOpen()) temporary.clear();
      return file;
    }
  }
  temporary.clear();
  return {};
}

// Links the unnamed file into its folder under a new name, which it then holds.
bool NameUnnamed(int folder, int file, const Bytes& name, Bytes& temporary) {
  const Bytes link = ProcessLinkOf(file);
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    Bytes candidate = TemporaryName(name);
    if (linkat(AT_FDCWD, link.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

FileReplacement::FileReplacement(TextView path) : path_(path) {
  // Passing a file size limit must fail the write, not end the process.
  std::signal(SIGXFSZ, SIG_IGN);

  // Everything from here on happens in the folder as it was opened, whatever becomes of its path.
  FolderToWrite found = OpenFolderToWrite(path);
  Descriptor& folder = found.folder;
  Bytes& name = found.name;

  // The links on the way have been followed, so a link in the old file's place now was put there since, and may lead
  // anywhere: it is refused as a link out is.
  const Descriptor old_file(folder, name, O_PATH | O_NOFOLLOW);
  if (const std::optional<Status> status = old_file.StatusOf()) {
    if (S_ISLNK(status->st_mode)) RefuseWriting(path);
    // A rename would go through where writing in place is forbidden.
    if (!MayWrite(old_file)) FailOnFile(path);
  } else if (errno != ENOENT) {
    FailOnFile(path);
  }

  RemoveLeftTemporaries(folder, name);
  Descriptor file = OpenUnnamed(folder);
  if (!file.IsOpen()) file = CreateTemporary(folder, name, temporary_);
  if (!file.IsOpen()) FailOnFile(path);
  folder_ = folder.Release();
  file_ = file.Release();
  name_ = std::move(name);
}

FileReplacement::~FileReplacement() {
  if (file_ >= 0) close(file_);
  if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
  close(folder_);
}

void FileReplacement::WriteBuffer() {
  if (!WriteAll(file_, buffer_)) FailOnFile(path_);
  buffer_.clear();
}

void FileReplacement::Commit() {
  WriteBuffer();
  if (fsync(file_) != 0) FailOnFile(path_);
  if (temporary_.empty() && !NameUnnamed(folder_, file_, name_, temporary_)) FailOnFile(path_);
  if (close(std::exchange(file_, -1)) != 0) FailOnFile(path_);
  if (renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) FailOnFile(path_);
  temporary_.clear();

  // Makes the rename durable. Some file systems cannot, and the file is whole either way.
  fsync(folder_);
}

void ReplaceFile(TextView path, BytesView content) {
  FileReplacement file(path);
  file.Buffer().assign(content);
  file.Commit();
}

void ReplaceTextFile(TextView path, TextView text) {
  FileReplacement file(path);
  file.Buffer().assign(kUtf8ByteOrderMark);
  AppendUtf8(file.Buffer(), text);
  file.Commit();
}

}  // namespace vokuna
