/*
 * Builds the value store of one character from the layout its VariableData keeps, fills it from a
 * template, copies it and yields sort keys. Memory is claimed from the budget before cells are
 * allocated, and a failure to get it surfaces as a script error. Scalars are reached directly by
 * slot, while arrays go through the variable's token, which knows their offset and shape. The
 * layout therefore has to be complete before the first character is made.
 */
#include "variables/character_data.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "app/config.h"
#include "app/errors.h"
#include "app/limits.h"
#include "loader/array_sizes.h"
#include "loader/character_template.h"
#include "platform/arithmetic.h"
#include "platform/memory.h"
#include "platform/unicode.h"
#include "variables/variable_data.h"

namespace vokuna {
namespace {

// An entry beyond the array is left out: BASE takes the entries of MAXBASE, which a game can make the longer one.
template <typename T>
void Assign(std::span<T> cells, const std::map<int, T>& entries) {
  for (const auto& [index, value] : entries) {
    if (IsIndexOf(index, cells.size())) cells[index] = value;
  }
}

// Counts the Text objects themselves but not the characters they hold, which CopyTo claims
// separately.
size_t BytesOf(const CharacterLayout& layout) {
  return layout.int_count * sizeof(Int) + layout.str_count * sizeof(Text);
}

[[noreturn]] void ThrowNoRoom() { throw NoRoomCodeVE(u"キャラクタの領域を確保できませんでした"); }

}  // namespace

size_t CharacterLayout::Reserve(VariableCode code, const ArrayShape& shape) {
  // A scalar's slot is already part of the initial counts, so nothing grows. An array gets the old
  // count as its offset: with int_count at 40, a 10 by 5 integer array returns 40 and leaves 90.
  if (shape.dimension == 0) return SlotOf(code);
  size_t& count = HasFlag(code, VariableFlag::kInteger) ? int_count : str_count;
  return std::exchange(count, count + shape.Size());
}

ArrayShape CharacterData::CharacterVarLength(VariableCode code, const ArraySizes& sizes) {
  const VariableTraits variable(code);
  const int slot = variable.CodeInt();
  if (variable.IsArray2D()) {
    const auto [rows, columns] = UnpackLengths2D(sizes.CharacterIntArray2DLength.at(slot));
    return ArrayShape::Of(rows, columns);
  }
  if (!variable.IsArray1D()) return {};
  return ArrayShape::Of(variable.IsString() ? sizes.CharacterStrArrayLength.at(slot)
                                            : sizes.CharacterIntArrayLength.at(slot));
}

CharacterData::CharacterData(const VariableData& store) : store_(&store) {
  const CharacterLayout& layout = store.Layout();
  try {
    // The claim comes first, so that a character over the budget fails before its vectors are
    // allocated.
    ClaimMemory(BytesOf(layout));
    ints_.resize(layout.int_count);
    strs_.resize(layout.str_count);
  } catch (const std::bad_alloc&) {
    ThrowNoRoom();
  }
}

void CharacterData::ClaimFor(const VariableData& store, size_t count) {
  const size_t bytes = BytesOf(store.Layout());
  try {
    // The division detects a product that would wrap: with 16 bytes each and a 64-bit size_t, a
    // count of 2^60 would multiply to 0 and pass as a tiny claim. Asking for SIZE_MAX instead
    // keeps the request huge. The test for 0 guards the division.
    ClaimMemory(bytes != 0 && count > SIZE_MAX / bytes ? SIZE_MAX : count * bytes);
  } catch (const std::bad_alloc&) {
    ThrowNoRoom();
  }
}

void CharacterData::CopyTo(CharacterData& other) const {
  if (&other == this) return;
  // The texts are claimed before the assignment, so a claim that throws leaves the other character
  // as it was.
  for (const Text& text : strs_) ClaimText(text.size());
  other = *this;
}

// The delegated constructor has already zeroed the cells, so whatever the template leaves out
// stays 0 or unset.
CharacterData::CharacterData(const CharacterTemplate& tmpl, const VariableData& store) : CharacterData(store) {
  ints_[SlotOf(VariableCode::NO)] = tmpl.No;
  if (tmpl.Name) SetName(VariableCode::NAME, *tmpl.Name);
  if (tmpl.Callname) SetName(VariableCode::CALLNAME, *tmpl.Callname);
  if (tmpl.Nickname) SetName(VariableCode::NICKNAME, *tmpl.Nickname);
  if (tmpl.Mastername) SetName(VariableCode::MASTERNAME, *tmpl.Mastername);

  const std::span<Int> relation = IntArray(VariableCode::RELATION);
  // The default has to go in before the template's entries, which overwrite it. With a default of
  // 100 and an entry of 250 at index 3, cell 3 ends as 250 and the rest as 100.
  std::fill(relation.begin(), relation.end(), Config::RelationDef);
  Assign(relation, tmpl.Relation);
  Assign(IntArray(VariableCode::MAXBASE), tmpl.Maxbase);
  Assign(IntArray(VariableCode::BASE), tmpl.Maxbase);
  Assign(IntArray(VariableCode::MARK), tmpl.Mark);
  Assign(IntArray(VariableCode::EXP), tmpl.Exp);
  Assign(IntArray(VariableCode::ABL), tmpl.Abl);
  Assign(IntArray(VariableCode::TALENT), tmpl.Talent);
  Assign(IntArray(VariableCode::CFLAG), tmpl.CFlag);
  Assign(IntArray(VariableCode::EQUIP), tmpl.Equip);
  Assign(IntArray(VariableCode::JUEL), tmpl.Juel);
  Assign(StrArray(VariableCode::CSTR), tmpl.CStr);
}

bool CharacterData::IsSpChara() const {
  const CharaVariableToken& flags = *AsChara(store_->GetSystemVariableToken(VariableCode::CFLAG));
  // The test for a disabled CFLAG must come first, because the variable then has no cells and its
  // offset is not its own.
  return !flags.IsForbid() && ints_[flags.Offset()] != 0;
}

ArrayRef CharacterData::GetArray(VariableCode code) {
  return AsChara(store_->GetSystemVariableToken(code))->ArrayOf(*this);
}

void CharacterData::SetName(VariableCode code, Text name) {
  strs_[SlotOf(code)] = std::move(name);
  has_name_[SlotOf(code)] = true;
}

CharacterData::SortKey CharacterData::GetSortKey(const VariableToken& variable, Int element) {
  const ArrayRef array = AsChara(variable)->ArrayOf(*this);
  const ArrayShape& shape = array.Shape();
  // For a 2-D variable, 12884901895 is 3 * 2^32 + 7 and so means the indices 3 and 7. Otherwise
  // the element is the index itself.
  const Indices indices = shape.dimension == 2 ? Indices{element >> 32, element & kMaxInt32} : Indices{element};
  if (!shape.Contains(indices.data())) ThrowCodeVE(u"ソートキーが配列外を参照しています");

  const size_t offset = shape.Offset(indices.data());
  if (array.IsString()) return TextView(array.Strs()[offset]);
  return array.Ints()[offset];
}

int CharacterData::CompareSortKeys(const SortKey& x, const SortKey& y) {
  if (const auto* text = std::get_if<TextView>(&x)) return CompareByCulture(*text, std::get<TextView>(y));
  // Text keys have returned above, so this compares integers. Subtracting them instead could
  // overflow.
  return x < y ? -1 : x == y ? 0 : 1;
}

}  // namespace vokuna
