#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/arithmetic.h"
#include "platform/types.h"

namespace vokuna {

// The indices of one access as a script writes them, the character's position first for a character variable. Those
// that the variable does not have are 0.
using Indices = std::array<Int, 3>;

// The lengths of an array. A dimension that it lacks has length 1, so a scalar is an array of one cell.
struct ArrayShape {
  int dimension = 0;
  std::array<int, 3> lengths = {1, 1, 1};

  static constexpr ArrayShape Of(int a) { return {1, {a, 1, 1}}; }
  static constexpr ArrayShape Of(int a, int b) { return {2, {a, b, 1}}; }
  static constexpr ArrayShape Of(int a, int b, int c) { return {3, {a, b, c}}; }

  constexpr size_t Size() const { return static_cast<size_t>(lengths[0]) * lengths[1] * lengths[2]; }
  constexpr int LastLength() const { return lengths[dimension > 0 ? dimension - 1 : 0]; }

  constexpr bool Contains(const Int* indices) const {
    for (int i = 0; i < dimension; ++i) {
      if (!IsIndexOf(indices[i], lengths[i])) return false;
    }
    return true;
  }

  // Where an element lies in the flat array, the last index running fastest. The indices must have been checked.
  constexpr size_t Offset(const Int* indices) const {
    size_t offset = 0;
    for (int i = 0; i < dimension; ++i) offset = offset * lengths[i] + indices[i];
    return offset;
  }
};

// A view of the flat cells of one array, which are all `Int` or all `Text`. A string cell that was never set is empty.
// The default view refers to nothing, and no index lies within it.
class ArrayRef {
 public:
  ArrayRef() = default;
  ArrayRef(Int* cells, const ArrayShape& shape) : cells_(cells), shape_(shape) {}
  ArrayRef(Text* cells, const ArrayShape& shape) : cells_(cells), shape_(shape), type_(Type::String) {}

  explicit operator bool() const { return cells_ != nullptr; }

  bool IsString() const { return type_ == Type::String; }
  const ArrayShape& Shape() const { return shape_; }
  int Length(int dimension) const { return shape_.lengths[dimension]; }

  template <typename T>
  T* Data() const {
    assert((cells_ == nullptr || IsString() == std::is_same_v<T, Text>));
    return static_cast<T*>(cells_);
  }

  template <typename T>
  std::span<T> Cells() const {
    return {Data<T>(), shape_.Size()};
  }
  std::span<Int> Ints() const { return Cells<Int>(); }
  std::span<Text> Strs() const { return Cells<Text>(); }

  // Turns to the cells of another array of the same type and shape, for less than a copy of the whole view costs.
  void TurnTo(const ArrayRef& other) { cells_ = other.cells_; }
  void TurnTo(Int* cells) {
    assert(!IsString());
    cells_ = cells;
  }

 private:
  // A whole word, because every call copies views and one with padding at its end is copied in slow, overlapping
  // pieces.
  enum class Type : uintptr_t { Integer, String };

  void* cells_ = nullptr;
  ArrayShape shape_ = ArrayShape::Of(0, 0, 0);
  Type type_ = Type::Integer;
};

}  // namespace vokuna
