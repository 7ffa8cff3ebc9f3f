#pragma once

#include <vector>

#include "variables/array_token.h"

namespace vokuna {

struct UserDefinedVariableData;

// The code and the lengths that a declaration gives its variable.
VariableCode CodeOf(const UserDefinedVariableData& data);
ArrayShape ShapeOf(const UserDefinedVariableData& data);

// A variable declared by #DIM or #DIMS. As it stands it is a static one, whose one array all calls share.
class UserDefinedVariableToken : public ArrayToken {
 public:
  UserDefinedVariableToken(const UserDefinedVariableData& data, ArrayPool& pool);

  bool IsStatic() const { return is_static_; }
  bool HasFixedAddress() const final { return is_static_; }

  // A call of the variable's function begins, or ends for whatever reason.
  virtual void In() {}
  virtual void Out() {}

  // The error for a variable that is not static, used while it has no array.
  [[noreturn]] void FailWithoutArray() const;

 protected:
  void CheckIndices(const Indices& indices, const IndexMask& do_check) const final;

 private:
  bool is_static_;
};

// A DYNAMIC variable: every active call has its own array. A single integer lives in a slot of its function's
// frame instead, and is entered and left with the other slots of that frame.
class DynamicVariableToken final : public UserDefinedVariableToken {
 public:
  DynamicVariableToken(const UserDefinedVariableData& data, ArrayPool& pool);

  bool IsSingleInteger() const { return IsInteger() && shape_.Size() == 1; }
  Int InitialInteger() const { return Initial().ints.empty() ? 0 : Initial().ints[0]; }
  // Where its function's frame shows a single integer its slot.
  ArrayRef& SlotPlace() { return current_; }

  void SetDefault() override {}
  // Only for a variable that is no single integer.
  void In() override;
  void Out() override;

 private:
  ArrayRef MakeArray() const override { FailWithoutArray(); }

  // One array for each depth of recursion reached so far. They are kept for the next call at that depth.
  std::vector<ArrayRef> instances_;
  size_t depth_ = 0;
};

// A REF parameter: every active call binds it to an array of its caller.
class ReferenceToken final : public UserDefinedVariableToken {
 public:
  ReferenceToken(const UserDefinedVariableData& data, ArrayPool& pool);

  // The array must be that of a variable which MatchType accepted.
  void SetRef(const ArrayRef& array) { current_ = array; }

  // Whether the variable may be bound to this reference; if not, `error` says why.
  bool MatchType(const VariableToken* other, bool allow_chara, Text& error) const;

  const ArrayShape& Shape() const override;
  void SetDefault() override {}
  void In() override;
  void Out() override;

 private:
  ArrayRef MakeArray() const override { FailWithoutArray(); }
  TextView MismatchWith(const VariableToken* other, bool allow_chara) const;

  std::vector<ArrayRef> outer_bindings_;
};

inline void DynamicVariableToken::Out() {
  if (depth_ > 1) {
    current_.TurnTo(instances_[--depth_ - 1]);
  } else {
    depth_ = 0;
    current_ = ArrayRef();
  }
}

inline void ReferenceToken::In() {
  outer_bindings_.push_back(current_);
  current_ = ArrayRef();
}

inline void ReferenceToken::Out() {
  if (outer_bindings_.empty()) return;
  current_ = outer_bindings_.back();
  outer_bindings_.pop_back();
}

}  // namespace vokuna
