#pragma once

#include <optional>
#include <vector>

#include "script/term.h"

namespace vokuna {

// A built-in function. One object serves every call in every game, so it holds no state of a call.
class FunctionMethod {
 public:
  FunctionMethod(const FunctionMethod&) = delete;
  FunctionMethod& operator=(const FunctionMethod&) = delete;
  virtual ~FunctionMethod() = default;

  OperandType ReturnType() const { return return_type_; }
  const Text& Name() const { return name_; }
  void SetMethodName(TextView name) { name_ = name; }

  // Whether a call may be replaced by its result when the line is parsed.
  bool CanRestructure() const { return can_restructure_; }

  // Whether UniqueRestructure, in place of the common rule, folds the arguments and decides that they are constant.
  bool HasUniqueRestructure() const { return has_unique_restructure_; }

  // The message for the first fault in the arguments of a call written as `name`, if there is one. By default the
  // arguments must all be present and have the types given to the constructor.
  virtual std::optional<Text> CheckArgumentType(TextView name, const TermList& arguments) const;

  // A function overrides the one of its result type.
  virtual Int GetIntValue(ExpressionMediator& exm, const TermList& arguments) const;
  virtual Text GetStrValue(ExpressionMediator& exm, const TermList& arguments) const;

  CountedPtr<SingleTerm> GetReturnValue(ExpressionMediator& exm, const TermList& arguments) const;

  virtual bool UniqueRestructure(ExpressionMediator& exm, TermList& arguments) const;

 protected:
  FunctionMethod(OperandType return_type, std::vector<OperandType> argument_types, bool can_restructure,
                 bool has_unique_restructure = false);

 private:
  OperandType return_type_;
  bool can_restructure_;
  bool has_unique_restructure_;
  std::vector<OperandType> argument_types_;
  Text name_;
};

// The message for the first argument that is omitted or not of its type, among those that have a type.
std::optional<Text> CheckTypes(TextView name, const TermList& arguments, const std::vector<OperandType>& types);

// Reports that an operation was asked for a value of the type that it does not have.
[[noreturn]] void ThrowWrongResultType();

// The call of a built-in function on arguments that have passed its check.
class FunctionMethodTerm final : public IOperandTerm {
 public:
  FunctionMethodTerm(const FunctionMethod& method, TermList arguments);

  Int GetIntValue(ExpressionMediator& exm) const override;
  Text GetStrValue(ExpressionMediator& exm) const override;
  TermPtr Restructure(ExpressionMediator& exm) override;
  bool IsInert() const override;

 private:
  const FunctionMethod& method_;
  TermList arguments_;
};

}  // namespace vokuna
