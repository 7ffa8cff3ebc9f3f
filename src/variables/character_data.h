#pragma once

#include <bitset>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "platform/types.h"
#include "variables/array_ref.h"
#include "variables/variable_code.h"

namespace vokuna {

class CharacterTemplate;
class VariableData;
class VariableToken;
struct ArraySizes;

// How many cells a character needs for all character variables. The scalars come first, each at its slot. The layout
// grows while the headers declare variables, which is before any character is made.
struct CharacterLayout {
  size_t int_count = SlotCount::kCharacterInteger;
  size_t str_count = SlotCount::kCharacterString;

  // Returns the offset of the variable's cells.
  size_t Reserve(VariableCode code, const ArrayShape& shape);
};

// The values of one character: one run of integers and one of texts, in which each variable has its place.
class CharacterData {
 public:
  // A text key points into the character.
  using SortKey = std::variant<Int, TextView>;

  // A blank character: everything is 0 or unset.
  explicit CharacterData(const VariableData& store);
  CharacterData(const CharacterTemplate& tmpl, const VariableData& store);

  // A new character is made blank and then copied to, so that every one has claimed its memory.
  CharacterData(const CharacterData&) = delete;

  // The lengths, after the character index, of a built-in character variable.
  static ArrayShape CharacterVarLength(VariableCode code, const ArraySizes& sizes);

  // Claims the memory of this many blank characters at once, for a file that says how many it holds. Throws a CodeVE
  // when that does not fit into the budget.
  static void ClaimFor(const VariableData& store, size_t count);

  // Makes `other`, which may be this character, equal to this one.
  void CopyTo(CharacterData& other) const;

  Int NO() const { return ints_[SlotOf(VariableCode::NO)]; }
  // An SP character is one whose CFLAG:0 is not 0.
  bool IsSpChara() const;

  // The cells of a built-in character variable; none when it is disabled. A scalar is an array of one cell.
  ArrayRef GetArray(VariableCode code);
  std::span<Int> IntArray(VariableCode code) { return GetArray(code).Ints(); }
  std::span<Text> StrArray(VariableCode code) { return GetArray(code).Strs(); }

  // NAME, CALLNAME, NICKNAME and MASTERNAME. A name that was never set reads as empty, but binary save files tell the
  // two apart, so names are written through SetName only.
  const Text& Name(VariableCode code) const { return strs_[SlotOf(code)]; }
  bool HasName(VariableCode code) const { return has_name_[SlotOf(code)]; }
  void SetName(VariableCode code, Text name);

  // The value by which SORTCHARA orders this character. For a 2-D variable `element` has the first index in its upper
  // half and the second in its lower.
  SortKey GetSortKey(const VariableToken& variable, Int element);
  // Negative, 0 or positive; texts compare by culture. Both keys are of one variable.
  static int CompareSortKeys(const SortKey& x, const SortKey& y);

  // The first cell of the run of `Int` or of `Text`.
  template <typename T>
  T* Cells() {
    if constexpr (std::is_same_v<T, Int>) {
      return ints_.data();
    } else {
      return strs_.data();
    }
  }

 private:
  CharacterData& operator=(const CharacterData&) = default;

  std::vector<Int> ints_;
  std::vector<Text> strs_;
  std::bitset<SlotCount::kCharacterString> has_name_;
  const VariableData* store_;
};

// The registered characters by position. They are behind pointers so that sorting and swapping move no cells.
using CharacterList = std::vector<std::unique_ptr<CharacterData>>;

}  // namespace vokuna
