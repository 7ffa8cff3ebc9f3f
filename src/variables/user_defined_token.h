#pragma once

#include <optional>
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

// A DYNAMIC variable: every active call has its own array.
class DynamicVariableToken final : public UserDefinedVariableToken {
 public:
  DynamicVariableToken(const UserDefinedVariableData& data, ArrayPool& pool);

  void SetDefault() override {}
  void In() override;
  void Out() override;

 private:
  ArrayRef MakeArray() const override { FailWithoutArray(); }
  [[gnu::noinline]] void EnterAnyArray();

  // Most of these variables are a single integer, and their functions are often the hottest of a game. For such a one,
  // the value that it starts with.
  std::optional<Int> single_integer_;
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

inline void DynamicVariableToken::In() {
  if (!single_integer_ || depth_ == instances_.size()) return EnterAnyArray();
  const ArrayRef& instance = instances_[depth_];
  *instance.Data<Int>() = *single_integer_;
  if (depth_++ == 0) {
    current_ = instance;
  } else {
    current_.TurnTo(instance);
  }
}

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
