#pragma once

#include <map>

#include "process/arguments/argument_builder.h"
#include "process/arguments/function_arg_type.h"

// An instruction line keeps its argument as text until it is parsed: while loading when the block structure depends
// on it, otherwise when the line first runs. A failure is always local to its line, which becomes an error line.
namespace vokuna::ArgumentParser {

// Builders live as long as the program. Asking for a kind that has none is an internal error.
const ArgumentBuilder& GetArgumentBuilder(FunctionArgType kind);
const std::map<FunctionArgType, ArgumentBuilder>& GetArgumentBuilderDictionary();

// The builder of an ExpressionsArgument for a signature of the letters I (integer) and S (string). A negative minimum
// requires every position.
const ArgumentBuilder& GetNormalArgumentBuilder(TextView signature, int min_arg);

// Parses the line's argument unless that was done before. False means that the line is an error line. Outside debug
// mode a debug-only instruction is accepted without getting a record.
bool SetArgumentTo(InstructionLine* line);

// For a line that is about to be used: parses it if need be, and raises its message if it is or becomes an error line.
void RequireArgument(InstructionLine& line);

}  // namespace vokuna::ArgumentParser
