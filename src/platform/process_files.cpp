#include "platform/process_files.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/descriptor.h"

namespace vokuna {

bool HasOwnProcessFiles() {
  struct statfs system {};
  if (statfs("/proc/self/", &system) != 0 || system.f_type != PROC_SUPER_MAGIC) return false;
  // A pipe is a file of its own that no name in any folder leads to, so only the process's own view can show it.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const Descriptor reading(ends[0]);
  const Descriptor writing(ends[1]);
  const std::optional<Status> own = reading.StatusOf();
  Status shown{};
  return own && stat(ProcessLinkOf(reading.Number()).c_str(), &shown) == 0 && shown.st_dev == own->st_dev &&
         shown.st_ino == own->st_ino;
}

}  // namespace vokuna
