#include "failing_calls/failing_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <utility>

namespace vokuna {
namespace {

// Only the thread that arms them counts calls, so the test's own threads and those of the libraries go on as usual.
thread_local bool armed = false;
thread_local int calls_left = 0;
thread_local int calls = 0;
thread_local bool failed = false;
thread_local bool refuse_unnamed_files = false;
thread_local std::function<void()> before_chosen;

// Whether this call is the one that fails, with errno set as it then is.
bool Fails() {
  if (!armed) return false;
  ++calls;
  if (failed || --calls_left > 0) return false;
  failed = true;
  if (before_chosen) {
    armed = false;
    before_chosen();
    armed = true;
    return false;
  }
  errno = EIO;
  return true;
}

// The mode follows the flags only when they may create a file.
mode_t ModeOf(int flags, va_list arguments) {
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  return creates ? va_arg(arguments, mode_t) : 0;
}

// What the system tells of the process, such as its resident size for the memory budget, is no file that is written.
bool IsOfTheSystem(const char* path) {
  return std::strncmp(path, "/proc/", 6) == 0 || std::strncmp(path, "/sys/", 5) == 0;
}

int Open(int folder, const char* path, int flags, mode_t mode) {
  if (refuse_unnamed_files && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (!IsOfTheSystem(path) && Fails()) return -1;
  return static_cast<int>(syscall(SYS_openat, folder, path, flags, mode));
}

// Whether an openat2 fails, as the other opens may.
bool OpenFails(const char* path, const open_how& how) {
  if (refuse_unnamed_files && (how.flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return true;
  }
  return !IsOfTheSystem(path) && Fails();
}

}  // namespace

FailingCalls::FailingCalls(int failing, bool unnamed_files) {
  calls_left = failing;
  calls = 0;
  failed = false;
  refuse_unnamed_files = !unnamed_files;
  armed = true;
}

FailingCalls::FailingCalls(int chosen, std::function<void()> before, bool unnamed_files)
    : FailingCalls(chosen, unnamed_files) {
  before_chosen = std::move(before);
}

FailingCalls::~FailingCalls() {
  armed = false;
  refuse_unnamed_files = false;
  before_chosen = nullptr;
}

bool FailingCalls::Failed() const { return failed; }

int FailingCalls::Calls() const { return calls; }

}  // namespace vokuna

// These take the place of the system library's own, which they call through the kernel. Its names for the
// parameters are reserved to it.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = vokuna::ModeOf(flags, arguments);
  va_end(arguments);
  return vokuna::Open(AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = vokuna::ModeOf(flags, arguments);
  va_end(arguments);
  return vokuna::Open(folder, path, flags, mode);
}

// A system call takes at most six arguments, each passed as a long, and those that it does not take are never read.
// Only openat2 is counted; the rest go to the system library's own.
long syscall(long number, ...) {
  using SystemCall = long (*)(long, ...);
  static const auto system_call = reinterpret_cast<SystemCall>(dlsym(RTLD_NEXT, "syscall"));
  va_list arguments;
  va_start(arguments, number);
  if (number == SYS_openat2) {
    va_list opening;
    va_copy(opening, arguments);
    va_arg(opening, int);
    const char* path = va_arg(opening, const char*);
    const open_how* how = va_arg(opening, const open_how*);
    va_end(opening);
    if (vokuna::OpenFails(path, *how)) {
      va_end(arguments);
      return -1;
    }
  }
  long passed[6];
  for (long& argument : passed) argument = va_arg(arguments, long);
  va_end(arguments);
  return system_call(number, passed[0], passed[1], passed[2], passed[3], passed[4], passed[5]);
}

int fstat(int file, struct stat* status) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_fstat, file, status));
}

int fstat64(int file, struct stat64* status) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_fstat, file, status));
}

int fchmod(int file, mode_t mode) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_fchmod, file, mode));
}

int faccessat(int folder, const char* path, int mode, int flags) {
  if (vokuna::Fails()) return -1;
  if (flags == 0) return static_cast<int>(syscall(SYS_faccessat, folder, path, mode));
  return static_cast<int>(syscall(SYS_faccessat2, folder, path, mode, flags));
}

ssize_t write(int file, const void* bytes, size_t count) {
  if (vokuna::Fails()) return -1;
  return syscall(SYS_write, file, bytes, count);
}

int fsync(int file) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_fsync, file));
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_linkat, from_folder, from, to_folder, to, flags));
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  if (vokuna::Fails()) return -1;
  return static_cast<int>(syscall(SYS_renameat, from_folder, from, to_folder, to));
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
