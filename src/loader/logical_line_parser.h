#pragma once

#include <vector>

#include "platform/types.h"

namespace vokuna {

class FunctionLabelLine;
class LineStore;
class LogicalLine;
class StringStream;
class VokunaConsole;
struct LineSource;

// Turns source lines into logical lines, which the given store owns. A line that cannot be used becomes an error line
// or a warning; no script error reaches the caller. A stream holds the whole text of its source.
namespace LogicalLineParser {

// An instruction or an assignment. Gives null when the text holds only blanks and a comment.
LogicalLine* ParseLine(LineStore& store, StringStream& stream, const LineSource& source);
// The same for a typed statement, which belongs to no file.
LogicalLine* ParseLine(LineStore& store, TextView text);

// The stream stands on the "@" or "$".
LogicalLine* ParseLabelLine(LineStore& store, StringStream& stream, const LineSource& source, VokunaConsole& console);

// Applies the "#" line at the cursor to its function. `only_names` lists the event functions that already have #ONLY.
// Returns false when the failure makes the load unclean.
bool ParseSharpLine(FunctionLabelLine& label, StringStream& stream, const LineSource& source,
                    std::vector<Text>& only_names);

}  // namespace LogicalLineParser
}  // namespace vokuna
