#pragma once

#include "platform/types.h"

namespace vokuna::Utils {

// Turns backslashes into "/" and drops doubled separators and a leading one.
Text NormalizePath(TextView path);

// The same, but an absolute path stays absolute.
Text NormalizeRootedPath(TextView path);

}  // namespace vokuna::Utils
