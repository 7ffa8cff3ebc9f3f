/*
 * Gives variable tokens their default behaviour and, for those with storage, the access to their
 * cells. The base class answers reads, writes and array requests with a script error that names
 * the variable, so a derived token overrides just what it supports. StorageToken first checks the
 * type, then goes to the cell through Element or, for fills, takes the cells of a whole array.
 * Bulk writes of text claim their memory before they change a cell.
 */
#include "variables/variable_token.h"

#include <algorithm>

#include "app/errors.h"
#include "app/limits.h"
#include "app/str_conv.h"
#include "platform/arithmetic.h"

namespace vokuna {
namespace {

constexpr TextView kAsInteger = u"整数型";
constexpr TextView kAsString = u"文字列型";
constexpr TextView kAsIntegerArray = u"整数型配列";
constexpr TextView kAsStringArray = u"文字列型配列";

bool IsSaved(VariableCode code) {
  using namespace VariableFlag;
  // This test comes first, so a code that passes it is saved even if a flag in the next test would
  // exclude it.
  if (HasFlag(code, kGlobal | kSaveExtended)) return true;
  if (HasFlag(code, kUnchangeable | kCalc | kExtended | kLocal) || IsUnnamedSlot(code)) return false;
  // Slots count from 0: if a kind saves 100 slots, slot 99 is saved and slot 100 is not.
  return SlotOf(code) < SavedSlotCount(KindOf(code));
}

}  // namespace

VariableToken::VariableToken(VariableCode code)
    : VariableTraits(code),
      name_(NameOf(code)),
      is_const_(Readonly()),
      is_global_(HasFlag(code, VariableFlag::kGlobal)),
      is_savedata_(IsSaved(code)) {}

void VariableToken::Fail(TextView before, TextView after) const { ThrowCodeVE(before, name_, after); }

// Does not return, which is why the value-returning defaults below can end in it without a return
// statement.
void VariableToken::FailAs(TextView kind) const {
  ThrowCodeVE(kind, u"でない変数", name_, u"を", kind, u"として呼び出しました");
}

Text VariableToken::GetStrValue(ExpressionMediator& exm, const Indices& indices) const {
  Text scratch;
  // The view may point into the local `scratch`, so the text has to be copied before returning.
  return Text(ViewStrValue(exm, indices, scratch));
}

Int VariableToken::GetIntValue(ExpressionMediator&, const Indices&) const { FailAs(kAsInteger); }
TextView VariableToken::ViewStrValue(ExpressionMediator&, const Indices&, Text&) const { FailAs(kAsString); }
void VariableToken::SetValue(Int, const Indices&) { FailAs(kAsInteger); }
// NOLINTNEXTLINE(performance-unnecessary-value-param): the overrides keep the text.
void VariableToken::SetValue(Text, const Indices&) { FailAs(kAsString); }
void VariableToken::SetValue(std::span<const Int>, const Indices&) { FailAs(kAsIntegerArray); }
void VariableToken::SetValue(std::span<const Text>, const Indices&) { FailAs(kAsStringArray); }
void VariableToken::SetValueAll(Int, int, int, Int) { FailAs(kAsIntegerArray); }
void VariableToken::SetValueAll(const Text&, int, int, Int) { FailAs(kAsStringArray); }
Int VariableToken::PlusValue(Int, const Indices&) { FailAs(kAsInteger); }

int VariableToken::GetLength() const { Fail(u"配列型でない変数", u"の長さを取得しようとしました"); }
// The qualified name bypasses any override of the plain GetLength, so this default raises the
// error whatever a derived class does there.
int VariableToken::GetLength(Int) const { return VariableToken::GetLength(); }

ArrayRef VariableToken::GetArray() const {
  // The message depends on what the caller got wrong: a character variable needs a character to
  // select its array, while any other that ends up here has no array. GetArrayChara mirrors this.
  if (IsCharacterData()) Fail(u"キャラクタ変数", u"を非キャラ変数として呼び出しました");
  Fail(u"配列型でない変数", u"の配列を取得しようとしました");
}

ArrayRef VariableToken::GetArrayChara(Int) const {
  if (IsCharacterData()) Fail(u"配列型でない変数", u"の配列を取得しようとしました");
  Fail(u"非キャラクタ変数", u"をキャラ変数として呼び出しました");
}

void VariableToken::CheckIndices(const Indices&, const IndexMask&) const {}

void VariableToken::IsArrayRangeValid(const Indices& indices, Int, Int, TextView, Int, Int) const {
  // Without storage there is no length to hold the two bounds against, so only the indices are
  // checked.
  CheckElement(indices);
}

StorageToken::StorageToken(VariableCode code, const ArrayShape& shape) : VariableToken(code), shape_(shape) {
  // A shape without cells marks the variable as forbidden.
  is_forbid_ = shape.Size() == 0;
}

Int StorageToken::GetIntValue(ExpressionMediator&, const Indices& indices) const {
  // The type has to be settled before Element, whose template argument decides how the cell is
  // read.
  if (!IsInteger()) FailAs(kAsInteger);
  return Element<Int>(indices);
}

TextView StorageToken::ViewStrValue(ExpressionMediator&, const Indices& indices, Text&) const {
  if (!IsString()) FailAs(kAsString);
  // The view points at the cell itself and leaves the scratch text unused, so it is good only
  // until that cell changes.
  return Element<Text>(indices);
}

void StorageToken::SetValue(Int value, const Indices& indices) {
  if (!IsInteger()) FailAs(kAsInteger);
  Element<Int>(indices) = value;
}

void StorageToken::SetValue(Text value, const Indices& indices) {
  if (!IsString()) FailAs(kAsString);
  Element<Text>(indices) = std::move(value);
}

Int StorageToken::PlusValue(Int value, const Indices& indices) {
  if (!IsInteger()) FailAs(kAsInteger);
  Int& cell = Element<Int>(indices);
  // WrappingAdd keeps an overflowing sum defined, where a plain signed addition would not be.
  return cell = WrappingAdd(cell, value);
}

// Stores as much as fits and only then reports the excess. In a row of 10, five values from index
// 7 find room for 3: cells 7 to 9 are written, then the error is raised and they keep their new
// values. An empty run returns before the indices are looked at.
template <typename T>
void StorageToken::StoreRun(std::span<const T> values, const Indices& indices) {
  if (values.empty()) return;
  if constexpr (std::is_same_v<T, Text>) {
    // All texts are claimed before the first is copied, so a refusal leaves the array as it was.
    for (const Text& value : values) ClaimText(value.size());
  }
  T* const first = &Element<T>(indices);
  // Room is counted along the last dimension only, so a run in a larger array never spills into
  // the next row.
  const size_t room = Shape().LastLength() - ElementIndices(indices)[Dimension() - 1];
  std::copy_n(values.begin(), std::min(values.size(), room), first);
  if (values.size() > room) Fail(u"配列変数", u"の要素数を超えて代入しようとしました");
}

void StorageToken::SetValue(std::span<const Int> values, const Indices& indices) {
  if (!IsInteger() || Dimension() == 0) FailAs(kAsIntegerArray);
  StoreRun(values, indices);
}

void StorageToken::SetValue(std::span<const Text> values, const Indices& indices) {
  if (!IsString() || Dimension() == 0) FailAs(kAsStringArray);
  StoreRun(values, indices);
}

// The range from `start` up to but not including `end` applies to one-dimensional arrays; for
// other dimensions both are ignored and all cells are filled.
template <typename T>
void StorageToken::Fill(const T& value, int start, int end, Int chara_pos) {
  std::span<T> cells = ArrayAt(chara_pos).Cells<T>();
  if (Dimension() == 1) {
    // An empty or reversed range is dropped before the bounds test, so it raises no error even
    // when it lies outside the array.
    if (start >= end) return;
    // Here `end` is greater than `start`, so once `start` is known not to be negative the cast of
    // `end` is exact.
    if (start < 0 || static_cast<size_t>(end) > cells.size()) throw IndexOutOfRangeError();
    cells = cells.subspan(start, end - start);
  }
  // Most fills clear, and with the zero written out the loop becomes one call of memset.
  if constexpr (std::is_same_v<T, Int>) {
    if (value == 0) return std::fill(cells.begin(), cells.end(), 0);
  } else {
    ClaimTexts(value.size(), cells.size());
  }
  std::fill(cells.begin(), cells.end(), value);
}

void StorageToken::SetValueAll(Int value, int start, int end, Int chara_pos) {
  if (!IsInteger()) FailAs(kAsIntegerArray);
  Fill(value, start, end, chara_pos);
}

void StorageToken::SetValueAll(const Text& value, int start, int end, Int chara_pos) {
  if (!IsString()) FailAs(kAsStringArray);
  Fill(value, start, end, chara_pos);
}

void StorageToken::CheckElementIndices(const Indices& indices, const IndexMask& do_check, TextView noun) const {
  const ArrayShape& shape = Shape();
  for (int dimension = 0; dimension < shape.dimension; ++dimension) {
    // The character index comes first and is not tested here. For a character array of length 100
    // with indices 2, 150, dimension 0 maps to position 1, and the error names argument 2.
    const int position = IsCharacterData() + dimension;
    if (do_check[position] && !IsIndexOf(indices[position], shape.lengths[dimension])) {
      ThrowCodeVE(noun, name_, u"の第", FullWidthNumber(position + 1), u"引数(", indices[position],
                  u")は配列の範囲外です");
    }
  }
}

void StorageToken::IsArrayRangeValid(const Indices& indices, Int index1, Int index2, TextView func_name, Int i1,
                                     Int i2) const {
  CheckElement(indices);
  if (Dimension() == 0) return;
  const auto check_bound = [&](Int bound, Int argument_number) {
    // A bound may equal the length, since a range can end just past the last cell: with length 10,
    // both bounds accept 0 to 10 and 11 fails. The argument numbers serve only the message.
    if (bound >= 0 && bound <= Shape().LastLength()) return;
    ThrowCodeVE(func_name, u"命令の第", argument_number, u"引数(", bound, u")は配列", name_, u"の範囲外です");
  };
  check_bound(index1, i1);
  check_bound(index2, i2);
}

}  // namespace vokuna
