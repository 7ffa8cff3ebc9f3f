#pragma once

#include <vector>

#include "platform/types.h"

namespace vokuna {

class WordCollection;

// One parsed #DIM or #DIMS line, from which the variable store makes a variable.
struct UserDefinedVariableData {
  // Reads the words after the keyword, or raises a script error.
  static UserDefinedVariableData Create(WordCollection& words, bool is_string, bool is_private);

  Text Name;
  bool TypeIsStr = false;
  bool Reference = false;
  int Dimension = 1;
  std::vector<int> Lengths;  // One for each dimension; all 0 for a reference.

  // The initial values of the first elements; empty when none were written.
  std::vector<Int> DefaultInt;
  std::vector<Text> DefaultStr;

  bool Global = false;
  bool Save = false;
  bool Static = true;
  bool Private = false;
  bool CharaData = false;
  bool Const = false;
};

}  // namespace vokuna
