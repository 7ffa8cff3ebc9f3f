#pragma once

#include "platform/types.h"

namespace vokuna {

class LogicalLine;
class VariableToken;

// The line whose text is being parsed: the one that a loader holds, else the one being run. Null when there is neither.
LogicalLine* ScannedLine();

// Collects a warning about that line, which stays usable.
void WarnAtScannedLine(TextView message, int level);

// The variable that the name means in that line, or null.
VariableToken* FindVariable(TextView name);

}  // namespace vokuna
