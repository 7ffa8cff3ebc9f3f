#pragma once

// For the files of platform/ that write the game's files, and for no one else: the folder that a file is written in,
// once the bound of the game folder has opened it.

#include "platform/descriptor.h"
#include "platform/types.h"

namespace vokuna {

// The folder that a file to be written lies in, opened to write in, and the file's name there.
struct FolderToWrite {
  Descriptor folder;
  Bytes name;
};

// A link at the end is followed, even when what it leads to is missing, so that the file at its end is the one
// written. Fails on what leads out of the game folder as a folder that may not be written does.
FolderToWrite OpenFolderToWrite(TextView path);

// Fails on a path that leads out of the game folder as a folder that may not be written does, and tells it.
[[noreturn]] void RefuseWriting(TextView path);

// Whether this process may write the open file, asked of the file itself, so that no link in its place is followed.
bool MayWrite(const Descriptor& file);

}  // namespace vokuna
