#pragma once

#include "platform/types.h"

namespace vokuna::Utils {

// Turns backslashes into "/" and drops doubled separators and a leading one.
Text NormalizePath(TextView path);

// Drops doubled "/" and keeps everything else, so that an absolute path stays absolute. A backslash stays too: on
// this system it is a character of a name, and a game folder is the folder that was named, spelt as it is.
Text NormalizeRootedPath(TextView path);

}  // namespace vokuna::Utils
