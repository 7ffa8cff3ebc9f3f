#pragma once

#include "script/word.h"

namespace vokuna {

// Replaces the macros of the running game in a token list, and those that their bodies bring in. Leaves the cursor at
// the first token.
void ExpandMacros(WordCollection& words);

// For a place where only a name can stand: the identifier that `name` is a macro for, or else `name` itself. Throws
// CodeVE for a macro with any other body.
TextView ExpandToIdentifier(TextView name);

}  // namespace vokuna
