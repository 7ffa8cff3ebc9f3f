#pragma once

#include <memory>

#include "variables/array_pool.h"
#include "variables/variable_token.h"

namespace vokuna {

// A stored variable that is not bound to characters. As it stands it is a built-in one: it has one array for the whole
// game, which is made on first use.
class ArrayToken : public StorageToken {
 public:
  ArrayToken(VariableCode code, const ArrayShape& shape, ArrayPool& pool, InitialValues initial = {});

  int GetLength() const override;
  int GetLength(Int dimension) const override;
  ArrayRef GetArray() const override;

  // As GetArray, but a scalar serves too, as an array of one cell.
  const ArrayRef& Storage() const {
    if (!current_) current_ = MakeArray();
    return current_;
  }

  // The array as it is at this moment, or the view of nothing when there is none yet. Specialised terms keep the
  // address of this member and go through the token only for an index that it does not hold.
  const ArrayRef& Current() const { return current_; }

  // Whether Storage() will give the same cells for the rest of the game.
  virtual bool HasFixedAddress() const { return true; }

  const InitialValues& Initial() const;

  // Clears the array in place and gives it its initial values again.
  virtual void SetDefault();

  // The folded term of element 0, once there is one and if its cell is fixed. Most uses of a variable name it without
  // an index, and in a large game it saves much memory that they all share this term.
  TermPtr FirstCellTerm;

 protected:
  ArrayRef ArrayAt(Int) const final { return Storage(); }
  void CheckIndices(const Indices& indices, const IndexMask& do_check) const override;

  // Called when the variable is used while it has no current array.
  virtual ArrayRef MakeArray() const;

  // New cells of the variable's shape, all 0 or empty. A lack of memory is a script error.
  ArrayRef Allocate() const;

  mutable ArrayRef current_;

 private:
  ArrayPool& pool_;
  std::unique_ptr<const InitialValues> initial_;  // Null when there are none, as for the locals of every function.
};

// ITEMPRICE or a name list: a read-only array of the game's data tables.
class ConstantToken final : public Unassignable<ArrayToken> {
 public:
  ConstantToken(VariableCode code, int length, ArrayPool& pool, InitialValues values);

  void SetValueAll(Int value, int start, int end, Int chara_pos) override;
  void SetValueAll(const Text& value, int start, int end, Int chara_pos) override;
  void SetDefault() override {}
};

// Null for a computed variable and for a character variable.
inline ArrayToken* AsArray(VariableToken& token) {
  return token.IsCalc() || token.IsCharacterData() ? nullptr : static_cast<ArrayToken*>(&token);
}

}  // namespace vokuna
