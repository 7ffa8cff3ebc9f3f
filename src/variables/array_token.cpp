/*
 * Manages the single array behind a variable that is not bound to characters. The first use goes
 * through Storage() to MakeArray, which takes cells from the pool and writes the initial values. A
 * reset later works on those same cells, so pointers to them stay good. Lengths and index errors
 * are reported as script errors that name the variable.
 */
#include "variables/array_token.h"

#include <new>

#include "app/errors.h"
#include "platform/arithmetic.h"

namespace vokuna {

ArrayToken::ArrayToken(VariableCode code, const ArrayShape& shape, ArrayPool& pool, InitialValues initial)
    : StorageToken(code, shape), pool_(pool) {
  if (!initial.ints.empty() || !initial.strs.empty()) initial_ = std::make_unique<InitialValues>(std::move(initial));
}

int ArrayToken::GetLength() const {
  if (Dimension() == 0) return VariableToken::GetLength();
  const ArrayShape& shape = Shape();
  if (shape.dimension > 1) ThrowCodeVE(shape.dimension, u"次元配列型変数", name_, u"の長さを取得しようとしました");
  return shape.lengths[0];
}

int ArrayToken::GetLength(Int dimension) const {
  if (Dimension() == 0) return VariableToken::GetLength();
  const ArrayShape& shape = Shape();
  // Dimensions count from 0: a two-dimensional array accepts 0 and 1.
  if (!IsIndexOf(dimension, shape.dimension)) Fail(u"配列型変数", u"の存在しない次元の長さを取得しようとしました");
  return shape.lengths[dimension];
}

ArrayRef ArrayToken::GetArray() const { return Dimension() == 0 ? VariableToken::GetArray() : Storage(); }

const InitialValues& ArrayToken::Initial() const {
  static const InitialValues none;
  return initial_ ? *initial_ : none;
}

void ArrayToken::SetDefault() {
  // An array that was never made needs no reset, since MakeArray gives it the initial values.
  if (!current_) return;
  // Clearing comes first because the initial values may cover only the first cells. With 7 and 8
  // for an array of four, the result is 7, 8, 0, 0.
  ClearArray(current_);
  if (initial_) initial_->CopyTo(current_);
}

void ArrayToken::CheckIndices(const Indices& indices, const IndexMask& do_check) const {
  CheckElementIndices(indices, do_check, IsArray3D() ? u"三次元配列" : IsArray2D() ? u"二次元配列" : u"配列変数");
}

ArrayRef ArrayToken::MakeArray() const {
  const ArrayRef array = Allocate();
  if (initial_) initial_->CopyTo(array);
  return array;
}

ArrayRef ArrayToken::Allocate() const {
  try {
    return pool_.Allocate(IsString(), shape_);
  } catch (const std::bad_alloc&) {
    throw NoRoomCodeVE(Concat(u"配列変数", Name(), u"の領域を確保できませんでした"));
  }
}

ConstantToken::ConstantToken(VariableCode code, int length, ArrayPool& pool, InitialValues values)
    : Unassignable(kReadOnlyNoun, code, ArrayShape::Of(length), pool, std::move(values)) {
  can_restructure_ = true;
}

// Filling goes past the storage to the root, which refuses it.
// NOLINTBEGIN(bugprone-parent-virtual-call)
void ConstantToken::SetValueAll(Int value, int start, int end, Int chara_pos) {
  VariableToken::SetValueAll(value, start, end, chara_pos);
}

void ConstantToken::SetValueAll(const Text& value, int start, int end, Int chara_pos) {
  VariableToken::SetValueAll(value, start, end, chara_pos);
}
// NOLINTEND(bugprone-parent-virtual-call)

}  // namespace vokuna
