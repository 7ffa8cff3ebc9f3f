#pragma once

#include "platform/types.h"

namespace vokuna {

class IdentifierDictionary;
class VokunaConsole;

namespace HeaderFileLoader {

// Declares the macros and the global variables of every header file under the folder, and prints the warnings.
// Returns false when a file or a declaration failed; a file that cannot be opened raises a script error.
bool LoadHeaderFiles(TextView folder, bool report, VokunaConsole& console, IdentifierDictionary& identifiers);

}  // namespace HeaderFileLoader
}  // namespace vokuna
