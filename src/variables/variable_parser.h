#pragma once

#include "platform/types.h"
#include "script/term.h"

namespace vokuna {

class VariableToken;
class WordCollection;

// Turns a variable and the indices written after it into a VariableTerm, supplying those that may be left out.
namespace VariableParser {

// Reads the indices, each after its ":", from the words that follow the variable's name.
TermPtr ReduceVariable(VariableToken& token, WordCollection& words);

// Takes indices that are already parsed; none for a variable that stands as another one's index.
TermPtr ReduceVariable(VariableToken& token, TermList indices = {});

// Whether the text before the first ":" names a variable.
bool IsVariable(TextView text);

}  // namespace VariableParser
}  // namespace vokuna
