#pragma once

// For the files of platform/ that reach the game's files, and for no one else: where a path is opened from while a
// game folder is bound, and how a failure is told.

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/descriptor.h"
#include "platform/encoding.h"
#include "platform/exception.h"
#include "platform/native_paths.h"
#include "platform/text.h"
#include "platform/types.h"

namespace vokuna {

[[noreturn]] inline void FailOnFile(TextView path, std::error_code error = {errno, std::generic_category()}) {
  throw IOError(Concat(path, u": ", FromUtf8(error.message())));
}

// Whether a failed open says that nothing lies at the path, or that the way leads out of the game folder, rather than
// that the system could not look.
inline bool NamesNothing(int error) { return error == ENOENT || error == ENOTDIR || error == EXDEV; }

inline std::error_code LastError() { return {errno, std::generic_category()}; }

// As many as the system follows in one path.
constexpr int kMaxLinks = 40;

// The target of the link `name` in `folder`; "" names the link that `folder` itself holds open.
std::optional<Bytes> ReadLink(int folder, const Bytes& name);

struct Bound;

// Where a path is opened from: a bound folder, and the path within it; or, for what is not bound, the path itself.
struct Place {
  std::shared_ptr<const Bound> bound;
  Bytes path;

  // Links are followed, but never out of the bound: a way out fails with EXDEV before anything outside is opened.
  Descriptor Open(const Bytes& within, int flags) const;
  Descriptor Open(int flags) const { return Open(path, flags); }
};

enum class Use { kReading, kWriting };

// None when the path names nothing, with errno ENOENT, or when it leads out of the game folder, with EXDEV. For
// reading, what the user named is found by its spelling too, and the innermost of the folders whose spelling the path
// starts with is the one that it is opened beneath.
std::optional<Place> Locate(TextView path, Use use);

// Tells the listener of this thread of a path that leads out of the game folder.
void Refused(TextView path);

// What leads out of the game folder is told, and is missing: errno is ENOENT.
Descriptor Missing(TextView path);

// The path opened for reading as a place (O_PATH), which reads nothing and wakes nothing at the other end of a pipe;
// closed, with errno set, when it is missing or leads out.
Descriptor OpenPlace(TextView path);

}  // namespace vokuna
