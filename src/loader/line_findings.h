#pragma once

#include <exception>

#include "platform/types.h"

namespace vokuna {

class FunctionLabelLine;
class LogicalLine;

// What the checks of a loaded line have to say about it.

// A level-1 warning; the line still runs.
void WarnOfLine(LogicalLine& line, TextView message);
// A level-2 warning; the line raises the message when it is reached.
void RejectLine(LogicalLine& line, TextView message);
// Reports, behind the heading, the exception that cut a pass short, and makes calls of the function fail.
void RejectFunction(FunctionLabelLine& label, TextView heading, const std::exception& error);

}  // namespace vokuna
