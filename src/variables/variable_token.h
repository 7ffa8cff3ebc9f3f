#pragma once

#include <array>
#include <span>
#include <utility>

#include "app/errors.h"
#include "platform/types.h"
#include "script/term.h"
#include "variables/array_ref.h"
#include "variables/variable_code.h"

namespace vokuna {

class ExpressionMediator;

// Which of the three indices a check looks at.
using IndexMask = std::array<bool, 3>;
inline constexpr IndexMask kEveryIndex = {true, true, true};

// The one object through which a script variable is read and written. The store owns all tokens. Every operation checks
// its indices and reports a bad one, like a use that does not fit the variable's type or shape, as a script error.
class VariableToken : public VariableTraits {
 public:
  VariableToken(const VariableToken&) = delete;
  VariableToken& operator=(const VariableToken&) = delete;
  virtual ~VariableToken() = default;

  const Text& Name() const { return name_; }
  OperandType VariableType() const { return IsInteger() ? OperandType::Integer : OperandType::String; }

  bool IsConst() const { return is_const_; }
  // A read under constant indices may be replaced by its value.
  bool CanRestructure() const { return can_restructure_; }
  // The size table has disabled the variable.
  bool IsForbid() const { return is_forbid_; }
  bool IsPrivate() const { return is_private_; }
  bool IsGlobal() const { return is_global_; }
  bool IsSavedata() const { return is_savedata_; }
  bool IsReference() const { return is_reference_; }

  virtual Int GetIntValue(ExpressionMediator& exm, const Indices& indices) const;
  // The view is of the variable itself, or of `scratch` when the text is computed.
  virtual TextView ViewStrValue(ExpressionMediator& exm, const Indices& indices, Text& scratch) const;
  Text GetStrValue(ExpressionMediator& exm, const Indices& indices) const;

  virtual void SetValue(Int value, const Indices& indices);
  virtual void SetValue(Text value, const Indices& indices);
  // Stores along the last dimension. Values that run past its end are an error, raised after the others are stored.
  virtual void SetValue(std::span<const Int> values, const Indices& indices);
  virtual void SetValue(std::span<const Text> values, const Indices& indices);
  // Fills [start, end) of a 1-D array, and any other variable whole.
  virtual void SetValueAll(Int value, int start, int end, Int chara_pos);
  virtual void SetValueAll(const Text& value, int start, int end, Int chara_pos);
  // Returns the new value.
  virtual Int PlusValue(Int value, const Indices& indices);

  virtual int GetLength() const;
  // Dimension 0 is the first after the character index.
  virtual int GetLength(Int dimension) const;
  virtual ArrayRef GetArray() const;
  // Valid until the character list changes.
  virtual ArrayRef GetArrayChara(Int chara_pos) const;

  void CheckElement(const Indices& indices, const IndexMask& do_check = kEveryIndex) const {
    CheckIndices(indices, do_check);
  }
  // Checks the indices, and that both bounds lie from 0 to the length of the last dimension. The bounds are arguments
  // number `i1` and `i2` of the instruction or function `func_name`.
  virtual void IsArrayRangeValid(const Indices& indices, Int index1, Int index2, TextView func_name, Int i1,
                                 Int i2) const;

 protected:
  explicit VariableToken(VariableCode code);

  virtual void CheckIndices(const Indices& indices, const IndexMask& do_check) const;

  // Raises the script error that has the variable's name between the two texts.
  [[noreturn]] void Fail(TextView before, TextView after) const;
  // Raises the error for a use of the variable as something, such as an integer array, that it is not.
  [[noreturn]] void FailAs(TextView kind) const;

  Text name_;
  bool is_const_;
  bool is_global_;
  bool is_savedata_;
  bool can_restructure_ = false;
  bool is_forbid_ = false;
  bool is_private_ = false;
  bool is_reference_ = false;
};

// Makes a kind of token refuse every assignment. `noun` is what the message calls such a variable.
template <typename Base>
class Unassignable : public Base {
 public:
  template <typename... Arguments>
  explicit Unassignable(TextView noun, Arguments&&... arguments)
      : Base(std::forward<Arguments>(arguments)...), noun_(noun) {}

  void SetValue(Int, const Indices&) final { throw Refusal(); }
  void SetValue(Text, const Indices&) final { throw Refusal(); }
  void SetValue(std::span<const Int>, const Indices&) final { throw Refusal(); }
  void SetValue(std::span<const Text>, const Indices&) final { throw Refusal(); }
  Int PlusValue(Int, const Indices&) final { throw Refusal(); }

 private:
  CodeVE Refusal() const { return CodeVE(Concat(noun_, this->Name(), u"に代入しようとしました")); }

  TextView noun_;
};

inline constexpr TextView kReadOnlyNoun = u"読み取り専用の変数";

// A variable whose values lie in the cells of an array. The kinds differ only in where they find that array.
class StorageToken : public VariableToken {
 public:
  // The lengths after the character index.
  virtual const ArrayShape& Shape() const { return shape_; }

  // The cell that the indices select. `T` is the variable's type, `Int` or `Text`.
  template <typename T>
  T& Element(const Indices& indices) const {
    CheckElement(indices);
    const ArrayRef array = ArrayAt(indices[0]);
    return array.Data<T>()[array.Shape().Offset(ElementIndices(indices))];
  }

  // The run of cells along the last dimension under the leading indices. The last index itself is not looked at.
  template <typename T>
  std::span<T> Row(Indices indices) const {
    if (Dimension() > 0) indices[IsCharacterData() + Dimension() - 1] = 0;
    return {&Element<T>(indices), static_cast<size_t>(Shape().LastLength())};
  }

  Int GetIntValue(ExpressionMediator& exm, const Indices& indices) const override;
  TextView ViewStrValue(ExpressionMediator& exm, const Indices& indices, Text& scratch) const override;
  void SetValue(Int value, const Indices& indices) override;
  void SetValue(Text value, const Indices& indices) override;
  void SetValue(std::span<const Int> values, const Indices& indices) override;
  void SetValue(std::span<const Text> values, const Indices& indices) override;
  void SetValueAll(Int value, int start, int end, Int chara_pos) override;
  void SetValueAll(const Text& value, int start, int end, Int chara_pos) override;
  Int PlusValue(Int value, const Indices& indices) override;
  void IsArrayRangeValid(const Indices& indices, Int index1, Int index2, TextView func_name, Int i1,
                         Int i2) const override;

 protected:
  StorageToken(VariableCode code, const ArrayShape& shape);

  // The variable's array; for a character variable, that of the character at `chara_pos`.
  virtual ArrayRef ArrayAt(Int chara_pos) const = 0;

  // Checks the indices after the character's. `noun` is what the message calls a variable of this kind.
  void CheckElementIndices(const Indices& indices, const IndexMask& do_check, TextView noun) const;

  ArrayShape shape_;

 private:
  const Int* ElementIndices(const Indices& indices) const { return indices.data() + IsCharacterData(); }

  template <typename T>
  void StoreRun(std::span<const T> values, const Indices& indices);
  template <typename T>
  void Fill(const T& value, int start, int end, Int chara_pos);
};

// Null for a computed variable, the only kind that has no cells.
inline StorageToken* AsStorage(VariableToken& token) {
  return token.IsCalc() ? nullptr : static_cast<StorageToken*>(&token);
}
inline const StorageToken* AsStorage(const VariableToken& token) {
  return token.IsCalc() ? nullptr : static_cast<const StorageToken*>(&token);
}

}  // namespace vokuna
