#pragma once

#include <memory>

#include "variables/variable_token.h"

namespace vokuna {

class VariableData;

// The token of a variable that has no cells: its value comes from the game's identity or from the running game. The
// configuration and the debug mode of this moment decide how RAND and the source position variables behave.
std::unique_ptr<VariableToken> MakeComputedToken(VariableCode code, const VariableData& store);

}  // namespace vokuna
