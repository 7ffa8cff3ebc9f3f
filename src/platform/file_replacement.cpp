// Writing a file that replaces another in one step: through a temporary beside it that no file of the game can hold
// or block, flushed, and renamed over the old one once it is whole.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>

#include "platform/digest.h"
#include "platform/encoding.h"
#include "platform/file_places.h"
#include "platform/file_writing.h"
#include "platform/folder_to_write.h"

namespace vokuna {
namespace {

// A replacement's temporary is named only when it is put in place, or where the file system has no unnamed files. The
// name is hidden, so that no pattern of a game lists it, and random, so that no file of the game is likely to hold it;
// a file that does is passed over, for it is created only where nothing is. It starts with the file's own name, so
// that it tells whose it is: a name too long to be kept whole beside the rest is cut, and the digest of the whole name
// follows the cut, so that two files whose names start alike never take each other's temporaries for their own.
constexpr int kTemporaryNameTries = 64;
constexpr size_t kNameKeptInTemporary = 200;
constexpr size_t kNameDigestDigits = 16;
constexpr char kAfterCutName = '~';

constexpr size_t kTemporaryNumberDigits = 8;
constexpr BytesView kTemporaryExtension = ".tmp";

// Of the old file's mode only whom it is open to carries over. The bits that run a program as its owner or group, and
// the sticky bit, mean nothing for a file that is only read and written, and may have been set by someone else on a
// file that they put in its place.
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// The replacement belongs to its writer's group, which need not be the old file's. That group's members may have had
// no more of the old file than everyone, and get no more of the replacement.
mode_t ForAnotherGroup(mode_t permissions) {
  const mode_t everyone = permissions & S_IRWXO;
  return (permissions & ~S_IRWXG) | (permissions & S_IRWXG & (everyone << 3));
}

// What every temporary of the file starts with.
Bytes TemporaryPrefix(BytesView name) {
  Bytes prefix = Bytes(".").append(name.substr(0, kNameKeptInTemporary));
  if (name.size() > kNameKeptInTemporary) {
    prefix.push_back(kAfterCutName);
    prefix.append(ToUtf8(Md5(name)), 0, kNameDigestDigits);
  }
  return prefix.append(".");
}

Bytes TemporaryName(BytesView name) {
  char number[kTemporaryNumberDigits + 1];
  std::snprintf(number, sizeof number, "%08x", std::random_device()());
  return TemporaryPrefix(name).append(number).append(kTemporaryExtension);
}

// Whether `entry` is a name that TemporaryName gives for `name`. The number is written in lower-case hexadecimal.
bool IsTemporaryName(BytesView entry, BytesView name) {
  const Bytes prefix = TemporaryPrefix(name);
  if (entry.size() != prefix.size() + kTemporaryNumberDigits + kTemporaryExtension.size()) return false;
  if (!entry.starts_with(prefix) || !entry.ends_with(kTemporaryExtension)) return false;
  const BytesView number = entry.substr(prefix.size(), kTemporaryNumberDigits);
  const auto is_hex_digit = [](char digit) { return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'); };
  return std::all_of(number.begin(), number.end(), is_hex_digit);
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
Descriptor OpenUnnamed(const Descriptor& folder, mode_t mode) {
  Descriptor file(folder, ".", O_TMPFILE | O_WRONLY, mode);
  if (file.IsOpen() && access(ProcessLinkOf(file.Number()).c_str(), F_OK) != 0) file.Close();
  return file;
}

Descriptor CreateTemporary(const Descriptor& folder, const Bytes& name, mode_t mode, Bytes& temporary) {
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    temporary = TemporaryName(name);
    Descriptor file(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (file.IsOpen() || errno != EEXIST) {
      if (!file.IsOpen()) temporary.clear();
      return file;
    }
  }
  temporary.clear();
  return {};
}

// Links the unnamed file into its folder under a new name, which it then holds.
bool NameUnnamed(const Descriptor& folder, const Descriptor& file, const Bytes& name, Bytes& temporary) {
  const Bytes link = ProcessLinkOf(file.Number());
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    Bytes candidate = TemporaryName(name);
    if (linkat(AT_FDCWD, link.c_str(), folder.Number(), candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary = std::move(candidate);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A write past the process's file size limit sends the thread SIGXFSZ, which would end the process. The signal is
// held back on this thread while it writes, and one that the write raised is taken before it is let through again, so
// that such a write fails as on a full disk and nothing else of the process changes.
bool WriteHoldingBackTheSizeSignal(const Descriptor& file, BytesView bytes) {
  sigset_t size_signal;
  sigemptyset(&size_signal);
  sigaddset(&size_signal, SIGXFSZ);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &size_signal, &before);
  const bool written = file.WriteAll(bytes);
  const int error = errno;
  if (!written && error == EFBIG) {
    const timespec now{};
    sigtimedwait(&size_signal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}

}  // namespace

FileReplacement::FileReplacement(TextView path) : path_(path) {
  // Everything from here on happens in the folder as it was opened, whatever becomes of its path.
  FolderToWrite found = OpenFolderToWrite(path);

  // The links on the way have been followed, so a link in the old file's place now was put there since, and may lead
  // anywhere: it is refused as a link out is.
  const Descriptor old_file(found.folder, found.name, O_PATH | O_NOFOLLOW);
  if (const std::optional<Status> status = old_file.StatusOf()) {
    if (S_ISLNK(status->st_mode)) RefuseWriting(path);
    // A rename would go through where writing in place is forbidden.
    if (!MayWrite(old_file)) FailOnFile(path);
    kept_ = KeptPermissions{status->st_mode & kPermissionBits, status->st_gid};
  } else if (errno != ENOENT) {
    FailOnFile(path);
  }

  // Until Commit knows the replacement's group, nobody may open it who might not open the old file.
  const mode_t mode = kept_ ? ForAnotherGroup(kept_->mode) : kNewFileMode;
  RemoveLeftTemporaries(found.folder, found.name);
  file_ = OpenUnnamed(found.folder, mode);
  if (!file_.IsOpen()) file_ = CreateTemporary(found.folder, found.name, mode, temporary_);
  if (!file_.IsOpen()) FailOnFile(path);
  folder_ = std::move(found.folder);
  name_ = std::move(found.name);
}

FileReplacement::~FileReplacement() {
  file_.Close();
  if (!temporary_.empty()) unlinkat(folder_.Number(), temporary_.c_str(), 0);
}

void FileReplacement::WriteBuffer() {
  if (!WriteHoldingBackTheSizeSignal(file_, buffer_)) FailOnFile(path_);
  buffer_.clear();
}

// The process's mask may have taken away some of what the old file allowed, which the player chose for it; the
// replacement is given all of it.
void FileReplacement::KeepPermissions() {
  if (!kept_) return;
  const std::optional<Status> status = file_.StatusOf();
  if (!status) FailOnFile(path_);
  const mode_t mode = status->st_gid == kept_->group ? kept_->mode : ForAnotherGroup(kept_->mode);
  if (fchmod(file_.Number(), mode) != 0) FailOnFile(path_);
}

void FileReplacement::Commit() {
  WriteBuffer();
  KeepPermissions();
  if (fsync(file_.Number()) != 0) FailOnFile(path_);
  if (temporary_.empty() && !NameUnnamed(folder_, file_, name_, temporary_)) FailOnFile(path_);
  if (!file_.Close()) FailOnFile(path_);
  if (renameat(folder_.Number(), temporary_.c_str(), folder_.Number(), name_.c_str()) != 0) FailOnFile(path_);
  temporary_.clear();

  // Makes the rename durable. Some file systems cannot, and the file is whole either way.
  fsync(folder_.Number());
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
