// The evaluator's operations on the character list and the character templates.

#include <algorithm>
#include <array>

#include "app/errors.h"
#include "loader/constant_data.h"
#include "loader/game_base.h"
#include "platform/arithmetic.h"
#include "platform/sequences.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// The variables that hold a position, and follow their character when the list is picked from or sorted.
constexpr std::array kPointers = {VariableCode::TARGET, VariableCode::ASSI, VariableCode::MASTER};

constexpr TextView kNoCopySource = u"コピー元のキャラクタが存在しません";

// A null template raises the script error before the list changes, so callers can hand over a
// lookup result unchecked.
void Append(VariableData& store, const CharacterTemplate* tmpl) {
  if (!tmpl) ThrowCodeVE(u"定義していないキャラクタを作成しようとしました");
  store.CharacterList().push_back(std::make_unique<CharacterData>(*tmpl, store));
}

const CharacterTemplate& TemplateToRead(const ConstantData& constant, Int template_no, bool is_sp) {
  const CharacterTemplate* tmpl = constant.GetCharacterTemplate_UseSp(template_no, is_sp);
  if (!tmpl) ThrowCodeVE(u"定義していないキャラクタを参照しようとしました");
  return *tmpl;
}

// Entries are stored sparsely, so an index without one reads as T(), which is 0 or an empty text.
template <typename T>
T EntryOrDefault(const std::map<int, T>& entries, int index) {
  const auto found = entries.find(index);
  return found != entries.end() ? found->second : T();
}

// -1 when no element matches.
Int PositionIf(const auto& elements, auto matches) {
  const auto found = std::find_if(elements.begin(), elements.end(), matches);
  return found != elements.end() ? found - elements.begin() : -1;
}

}  // namespace

Int VariableEvaluator::CHARANUM() const { return std::ssize(var_data_->CharacterList()); }

// A position outside the list gives null instead of an error, and each caller decides what that
// means. The list owns the character, so the pointer ends with its removal.
CharacterData* VariableEvaluator::CharacterAt(Int position) const {
  const CharacterList& characters = var_data_->CharacterList();
  return IsIndexOf(position, characters.size()) ? characters[position].get() : nullptr;
}

void VariableEvaluator::AddCharacter(Int template_no) {
  Append(*var_data_, constant_.GetCharacterTemplate(template_no));
}

void VariableEvaluator::AddCharacter_UseSp(Int template_no, bool is_sp) {
  Append(*var_data_, constant_.GetCharacterTemplate_UseSp(template_no, is_sp));
}

// A number that no template has yields a pseudo character, where AddCharacter would raise an
// error.
void VariableEvaluator::AddCharacterFromCsvNo(Int csv_no) {
  const CharacterTemplate* tmpl = constant_.GetCharacterTemplateFromCsvNo(csv_no);
  tmpl ? Append(*var_data_, tmpl) : AddPseudoCharacter();
}

// Number 0 is added first, so it comes before the configured character. A setting of 0 or less
// adds nothing more.
void VariableEvaluator::AddDefaultCharacters() {
  AddCharacterFromCsvNo(0);
  if (gamebase_.DefaultCharacter > 0) AddCharacterFromCsvNo(gamebase_.DefaultCharacter);
}

void VariableEvaluator::AddPseudoCharacter() {
  const CharacterTemplate blank = constant_.GetPseudoChara();
  Append(*var_data_, &blank);
}

// The copy is filled before it joins the list, so a failure while copying leaves the list as it
// was.
void VariableEvaluator::AddCopyChara(Int source) {
  const CharacterData* original = CharacterAt(source);
  if (!original) ThrowCodeVE(kNoCopySource);
  auto copy = std::make_unique<CharacterData>(*var_data_);
  original->CopyTo(*copy);
  var_data_->CharacterList().push_back(std::move(copy));
}

void VariableEvaluator::DelCharacter(Int position) { DelCharacter(std::span(&position, 1)); }

// Every position is checked before the first removal, so an error leaves the list untouched.
// Positions mean the list as it stood at the call: deleting 0 and 2 of four characters leaves the
// old 1 and 3 at 0 and 1. The variables in kPointers are not adjusted here.
void VariableEvaluator::DelCharacter(std::span<const Int> positions) {
  CharacterList& characters = var_data_->CharacterList();
  std::vector<bool> named(characters.size());
  for (const Int position : positions) {
    if (!CharacterAt(position)) ThrowCodeVE(u"存在しない登録キャラクタ(", position, u")を削除しようとしました");
    if (named[position]) ThrowCodeVE(u"同一の登録キャラクタ番号(", position, u")が複数回指定されました");
    named[position] = true;
  }
  // Emptying the entries first keeps the remaining positions valid. The gaps are closed in one go
  // afterwards.
  for (const Int position : positions) characters[position].reset();
  std::erase(characters, nullptr);
}

void VariableEvaluator::DelAllCharacter() { var_data_->CharacterList().clear(); }

// Keeps the named characters in the order given and drops the others. Negative positions and
// repeats are passed over, not reported.
void VariableEvaluator::PickUpChara(std::span<const Int> positions) {
  std::vector<Int> kept;
  for (const Int position : positions) {
    if (position >= 0 && !IsOneOf(position, kept)) kept.push_back(position);
  }

  // Each swap may displace a character that is still to come, so this tracks where they all stand by now.
  std::vector<Int> standing = kept;
  // With A B C and the positions 2, 0, the first swap gives C B A and turns the pending 0 into 2.
  // The second swaps 2 and 1 for C A B, and the cut to two leaves C A.
  for (Int place = 0; place < std::ssize(standing); ++place) {
    const Int position = standing[place];
    if (position == place) continue;
    SwapChara(position, place);
    // The character that stood at `place` is now at `position`, so later entries that meant it
    // must look there.
    std::replace(standing.begin() + place + 1, standing.end(), place, position);
  }
  CharacterList& characters = var_data_->CharacterList();
  // The smaller size is taken because growing the list would add null characters.
  characters.resize(std::min(characters.size(), kept.size()));

  // This searches `kept`, which still has the old positions, and not `standing`. After picking 2,
  // 0, a pointer of 2 becomes 0, one of 0 becomes 1, and one of 1 becomes -1 because its character
  // is gone.
  for (const VariableCode pointer : kPointers) {
    SetFirst(pointer, PositionIf(kept, [old = GetFirst(pointer)](Int position) { return position == old; }));
  }
}

// Only the owning pointers change places, so each CharacterData keeps its address. The variables
// in kPointers are left to the caller.
void VariableEvaluator::SwapChara(Int x, Int y) {
  if (!CharacterAt(x) || !CharacterAt(y)) ThrowCodeVE(u"存在しない登録キャラクタを入れ替えようとしました");
  std::swap(var_data_->CharacterList()[x], var_data_->CharacterList()[y]);
}

void VariableEvaluator::CopyChara(Int source, Int destination) {
  if (!CharacterAt(source)) ThrowCodeVE(kNoCopySource);
  if (!CharacterAt(destination)) ThrowCodeVE(u"コピー先のキャラクタが存在しません");
  CharacterAt(source)->CopyTo(*CharacterAt(destination));
}

// Sorts a list of old positions and then moves the characters in one pass. A null key sorts by NO.
void VariableEvaluator::SortChara(const VariableToken* key, Int element, SortOrder order, bool fix_master) {
  CharacterList& characters = var_data_->CharacterList();
  if (characters.size() < 2) return;
  if (!key) key = &var_data_->GetSystemVariableToken(VariableCode::NO);
  // -1 means that nobody is held in place, also when MASTER names no character in the list.
  const Int fixed = fix_master && CharacterAt(MASTER()) ? MASTER() : -1;

  std::vector<CharacterData::SortKey> keys;
  std::vector<Int> old_positions;
  for (Int position = 0; position < std::ssize(characters); ++position) {
    // The fixed character gets a key too, although it is never compared, so that keys stay indexed
    // by old position.
    keys.push_back(characters[position]->GetSortKey(*key, element));
    if (position != fixed) old_positions.push_back(position);
  }
  // Equal keys keep their order in both directions, so descending is not the reverse of ascending.
  std::stable_sort(old_positions.begin(), old_positions.end(), [&](Int x, Int y) {
    const int comparison = CharacterData::CompareSortKeys(keys[x], keys[y]);
    return order == SortOrder::DESENDING ? comparison > 0 : comparison < 0;
  });
  // The others are already in order, so inserting the fixed one at its own index puts it back
  // where it was. With 1 fixed and the others sorted as 2, 0, the result is 2, 1, 0.
  if (fixed >= 0) old_positions.insert(old_positions.begin() + fixed, fixed);

  CharacterList sorted;
  sorted.reserve(characters.size());
  // Each old position occurs exactly once, so no character is moved from twice.
  for (const Int position : old_positions) sorted.push_back(std::move(characters[position]));
  characters = std::move(sorted);

  for (const VariableCode pointer : kPointers) {
    // The index at which an old position is found is the new position of that character. A pointer
    // that names nobody keeps its value, whereas PickUpChara sets it to -1.
    const Int moved = PositionIf(old_positions, [old = GetFirst(pointer)](Int position) { return position == old; });
    if (moved >= 0) SetFirst(pointer, moved);
  }
}

Int VariableEvaluator::GetChara(Int no) const {
  return PositionIf(var_data_->CharacterList(), [no](const auto& character) { return character->NO() == no; });
}

Int VariableEvaluator::GetChara_UseSp(Int no, bool is_sp) const {
  return PositionIf(var_data_->CharacterList(),
                    [=](const auto& character) { return character->NO() == no && character->IsSpChara() == is_sp; });
}

Int VariableEvaluator::ExistCsv(Int template_no, bool is_sp) const {
  return constant_.GetCharacterTemplate_UseSp(template_no, is_sp) != nullptr;
}

Text VariableEvaluator::GetCharacterStrfromCSVData(Int template_no, CharacterStrData type, bool is_sp,
                                                   Int index) const {
  // In the order of CharacterStrData.
  static constexpr std::array kNames = {&CharacterTemplate::Name, &CharacterTemplate::Callname,
                                        &CharacterTemplate::Nickname, &CharacterTemplate::Mastername};
  const CharacterTemplate& tmpl = TemplateToRead(constant_, template_no, is_sp);
  // A text that the template does not give reads as empty. CSTR must not reach this lookup, as
  // kNames has no entry for it.
  if (type != CharacterStrData::CSTR) return (tmpl.*kNames[static_cast<size_t>(type)]).value_or(Text());
  // The range is checked only if the template has some CSTR entry. Without one, any index reads as
  // empty.
  if (!tmpl.CStr.empty() && !IsIndexOf(Low32(index), tmpl.ArrayStrLength(type))) {
    ThrowCodeVE(u"CSTRの参照可能範囲外を参照しました");
  }
  return EntryOrDefault(tmpl.CStr, Low32(index));
}

Int VariableEvaluator::GetCharacterIntfromCSVData(Int template_no, CharacterIntData type, bool is_sp, Int index) const {
  // In the order of CharacterIntData. A template gives BASE and MAXBASE one value.
  static constexpr std::array kTables = {
      &CharacterTemplate::Maxbase, &CharacterTemplate::Abl,   &CharacterTemplate::Talent,
      &CharacterTemplate::Mark,    &CharacterTemplate::Exp,   &CharacterTemplate::Relation,
      &CharacterTemplate::CFlag,   &CharacterTemplate::Equip, &CharacterTemplate::Juel};
  const CharacterTemplate& tmpl = TemplateToRead(constant_, template_no, is_sp);
  // Unlike for CSTR, the range is checked even when the template has no entries in this table.
  if (!IsIndexOf(index, tmpl.ArrayLength(type))) ThrowCodeVE(u"参照可能範囲外を参照しました");
  return EntryOrDefault(tmpl.*kTables[static_cast<size_t>(type)], Low32(index));
}

}  // namespace vokuna
