#pragma once

#include <utility>

#include "script/word.h"

namespace vokuna {

// A macro of a header file. In the body of one with arguments, each use of a parameter is a MacroWord.
struct DefineMacro {
  DefineMacro(Text keyword, WordCollection statement, int arg_count = 0)
      : Keyword(std::move(keyword)), Statement{std::move(statement.Collection)}, ArgCount(arg_count) {
    Statement.SetIsMacro();
  }

  bool HasArguments() const { return ArgCount != 0; }
  bool IsNull() const { return Statement.Collection.empty(); }

  // The body, if that is exactly one identifier; otherwise null.
  const IdentifierWord* IDWord() const {
    return Statement.Collection.size() == 1 ? Statement.Collection.front().As<IdentifierWord>() : nullptr;
  }

  Text Keyword;
  WordCollection Statement;
  int ArgCount;
};

}  // namespace vokuna
