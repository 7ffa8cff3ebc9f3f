#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "script/word.h"

namespace vokuna {

struct SubWord;

// A formatted string as the lexer reads it: literal pieces, which may be empty, with one embedded part between each
// two. So there is always one piece more than there are parts.
struct StrFormWord {
  std::vector<Text> Strs;
  std::vector<SubWord> SubWords;
};

// %text, width, LEFT%
struct PercentSubWord {
  WordCollection Words;
};

// {number, width, LEFT}
struct CurlyBraceSubWord {
  WordCollection Words;
};

// \@ condition ? left # right \@
struct YenAtSubWord {
  WordCollection Words;
  StrFormWord Left;
  std::optional<StrFormWord> Right;
};

// One of $ * + / and = written three times, which stands for the name of a character.
struct TripleSymbolSubWord {
  Char Code;
};

// An embedded part of a formatted string.
struct SubWord {
  std::variant<PercentSubWord, CurlyBraceSubWord, YenAtSubWord, TripleSymbolSubWord> Part;
};

}  // namespace vokuna
