#pragma once

#include "platform/types.h"

namespace vokuna {

class InstructionLine;
class LineStore;

// Turns the text of a debug command into a line that is ready to run, which the store owns. An expression becomes the
// instruction that prints it, on the console or to the debug log. Throws CodeVE for what cannot be parsed, and for
// instructions that would move, suspend or save the game.
InstructionLine& ParseDebugStatement(LineStore& store, TextView command, bool print_to_debug_log);

}  // namespace vokuna
