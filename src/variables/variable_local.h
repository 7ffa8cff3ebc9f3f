#pragma once

#include <memory>
#include <unordered_map>

#include "variables/array_token.h"

namespace vokuna {

class FunctionLabelLine;

// LOCAL, ARG, LOCALS or ARGS of one function. All calls of the function share the array, recursive ones too.
class LocalVariableToken final : public ArrayToken {
 public:
  // The size of ARG and ARGS is not final while the function's argument list is still being read.
  LocalVariableToken(VariableCode code, TextView function_name, int size, bool size_is_final, ArrayPool& pool);

  const Text& FunctionName() const { return function_name_; }
  bool HasFixedAddress() const override;

  // Drops the values and makes the size final.
  void resize(int new_size);

 private:
  Text function_name_;
  bool size_is_final_;
};

// One of the four families of function-local arrays, which has a variable for each function that uses it.
class VariableLocal {
 public:
  VariableLocal(VariableCode code, int default_size) : code_(code), default_size_(default_size) {}

  TextView Name() const { return NameOf(code_); }
  bool IsForbid() const { return default_size_ == 0; }
  int GetDefaultSize() const { return default_size_; }

  LocalVariableToken* GetExistLocalVariableToken(TextView function_name) const;

  // Makes the variable of a function that has none yet. `func` is the function of the line being parsed, or null. When
  // the line names another function after "@", the variable is at least as large as that function would make it.
  LocalVariableToken* GetNewLocalVariableToken(TextView function_name, const FunctionLabelLine* func);

  // Sizes a function's variable to the larger of the default size and `new_size`.
  void ResizeLocalVariableToken(TextView function_name, int new_size);

  // Clears the variables of all functions.
  void SetDefault() { pool_.Clear(); }

 private:
  bool IsArgument() const { return code_ == VariableCode::ARG || code_ == VariableCode::ARGS; }
  int DeclaredLength(const FunctionLabelLine& func) const;
  int SizeFor(const FunctionLabelLine& func) const;
  void WarnOfUndeclaredUse(const FunctionLabelLine& func) const;
  LocalVariableToken* Add(TextView function_name, int size, bool size_is_final);

  VariableCode code_;
  int default_size_;
  ArrayPool pool_;
  std::unordered_map<TextView, std::unique_ptr<LocalVariableToken>> tokens_;  // Each key points into its token.
};

}  // namespace vokuna
