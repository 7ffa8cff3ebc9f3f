#pragma once

#include "script/term.h"

namespace vokuna {

// A variable term that means the same as `term`, whose folded indices are `indices`, but that reaches its cell without
// a call to the token. Null for a variable whose token must see every access.
TermPtr SpecializeVariable(const VariableTerm& term, std::span<const TermPtr> indices);

}  // namespace vokuna
