#pragma once

#include <optional>
#include <vector>

#include "script/user_defined_method_term.h"

// Function references. The language reserves them, but their declaration and REF are not available, so no game holds
// one.
namespace vokuna {

// A name that points to an expression function of a fixed signature.
class UserDefinedRefMethod {
 public:
  struct Parameter {
    OperandType Type;
    // Of the array that is passed by reference; 0 for a value.
    int Dimension = 0;

    bool operator==(const Parameter&) const = default;
  };

  UserDefinedRefMethod(Text name, OperandType return_type, std::vector<Parameter> parameters)
      : Name(std::move(name)), RetType(return_type), ArgTypeList(std::move(parameters)) {}

  // Whether the other has this signature.
  bool MatchType(const CalledFunction& call) const;
  bool MatchType(const UserDefinedRefMethod& other) const {
    return RetType == other.RetType && ArgTypeList == other.ArgTypeList;
  }

  void SetReference(std::optional<CalledFunction> call) { target_ = call; }
  const std::optional<CalledFunction>& Target() const { return target_; }

  const Text Name;
  const OperandType RetType;
  const std::vector<Parameter> ArgTypeList;

 private:
  std::optional<CalledFunction> target_;
};

// The call of whatever a reference points to when it is evaluated.
class UserDefinedRefMethodTerm final : public SuperUserDefinedMethodTerm {
 public:
  UserDefinedRefMethodTerm(const UserDefinedRefMethod& reference, TermList arguments)
      : SuperUserDefinedMethodTerm(reference.RetType), reference_(reference), arguments_(std::move(arguments)) {}

  TermPtr Restructure(ExpressionMediator& exm) override;

 private:
  MethodValue& Run(ExpressionMediator& exm) const override;

  const UserDefinedRefMethod& reference_;
  TermList arguments_;
};

// A reference written without parentheses. It only names the function and cannot be evaluated.
class UserDefinedRefMethodNoArgTerm final : public SuperUserDefinedMethodTerm {
 public:
  explicit UserDefinedRefMethodNoArgTerm(const UserDefinedRefMethod& reference)
      : SuperUserDefinedMethodTerm(reference.RetType), reference_(reference) {}

  // Empty while the reference points to nothing.
  TextView GetRefName() const;

 private:
  MethodValue& Run(ExpressionMediator& exm) const override;

  const UserDefinedRefMethod& reference_;
};

}  // namespace vokuna
