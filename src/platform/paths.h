#pragma once

#include "platform/types.h"

// Wildcards and the parts of a path, by their spelling alone.
namespace vokuna {

// Case-sensitive; "*" stands for any run of characters and "?" for one.
bool MatchesWildcard(TextView name, TextView pattern);

// The two joined by exactly one "/".
Text JoinPath(TextView folder, TextView name);

// What follows the last "/".
TextView FileNameOf(TextView path);

// What precedes the last "/"; empty when there is none.
TextView FolderOf(TextView path);

// The file name from its last "." on; empty when there is none.
TextView ExtensionOf(TextView path);

}  // namespace vokuna
