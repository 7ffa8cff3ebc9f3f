#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>
#include <vector>

#include "variables/chara_token.h"

namespace vokuna {

// Both formats see every variable as planes of rows of cells. A dimension that a variable lacks has length 1.
struct Grid {
  static Grid Of(const ArrayShape& shape, int dimension) {
    const auto from_last = [&](int distance) {
      return distance < dimension ? shape.lengths[dimension - 1 - distance] : 1;
    };
    return {from_last(2), from_last(1), from_last(0)};
  }

  bool Holds(Int plane, Int row, Int column) const { return plane < planes && row < rows && column < columns; }
  Int Offset(Int plane, Int row, Int column) const { return (plane * rows + row) * columns + column; }

  Int planes;
  Int rows;
  Int columns;
};

// What neither format spells out: 0 and the empty text.
inline bool IsBlank(Int cell) { return cell == 0; }
inline bool IsBlank(const Text& cell) { return cell.empty(); }

// The cells up to the last one that is not blank.
template <typename T>
std::span<T> WithoutBlankTail(std::span<T> cells) {
  // Most of a game's cells are integers that are 0, and a block of them is tested in a few instructions.
  constexpr size_t kBlock = 64;
  size_t length = cells.size();
  if constexpr (std::is_integral_v<T>) {
    static constexpr std::array<Int, kBlock> kZeros = {};
    while (length >= kBlock && std::equal(kZeros.begin(), kZeros.end(), &cells[length - kBlock])) length -= kBlock;
  }
  while (length > 0 && IsBlank(cells[length - 1])) --length;
  return cells.first(length);
}

// The cells of one variable, in the store or in one character.
class SavedVariable {
 public:
  // The owner is null unless the token is bound to characters.
  explicit SavedVariable(VariableToken& token, CharacterData* owner = nullptr)
      : token_(&token), owner_(owner), array_(owner ? AsChara(token)->ArrayOf(*owner) : token.GetArray()) {}

  VariableToken& Token() const { return *token_; }
  const Text& Name() const { return token_->Name(); }
  bool IsString() const { return token_->IsString(); }
  int Dimension() const { return token_->Dimension(); }
  const ArrayShape& Shape() const { return array_.Shape(); }
  Grid AsGrid() const { return Grid::Of(Shape(), Dimension()); }

  template <typename T>
  std::span<T> Cells() const {
    return array_.Cells<T>();
  }

  template <typename T>
  std::span<T> Row(Int plane, Int row) const {
    const Grid grid = AsGrid();
    return Cells<T>().subspan(grid.Offset(plane, row, 0), grid.columns);
  }

  // A character's names can be unset, and the binary format tells that from empty.
  bool IsUnset() const { return owner_ && IsString() && Dimension() == 0 && !owner_->HasName(token_->Code()); }

  // For a string scalar.
  void SetText(Text text) const {
    if (owner_) {
      owner_->SetName(token_->Code(), std::move(text));
    } else {
      Cells<Text>().front() = std::move(text);
    }
  }

 private:
  VariableToken* token_;
  CharacterData* owner_;
  ArrayRef array_;
};

}  // namespace vokuna
