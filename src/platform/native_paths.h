#pragma once

#include <utility>
#include <vector>

#include "platform/types.h"

// For the files of platform/ that reach the game's files: the pieces of a path as the system spells it, which the way
// to a file is taken by.
namespace vokuna {

// The system would cut a path at a NUL and so reach another file. The empty path reaches none.
Bytes NativePath(TextView path);

// The folder part of a path and its last name. A path without a "/" lies in the working folder.
std::pair<Bytes, Bytes> SplitPath(const Bytes& path);

// The name within a folder that is given by its path from somewhere, "." standing for the place itself.
Bytes JoinNative(const Bytes& folder, const Bytes& name);

// Adds the names of a path to those still to take, which hold the next one last.
void PushNames(std::vector<Bytes>& names, BytesView path);

}  // namespace vokuna
