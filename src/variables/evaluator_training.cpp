// The evaluator's services to the fixed game flow: the shop, the values of a training and the texts that show them.
// A game sizes each array and each name table by itself, so no two can be presumed to be equally long.

#include <algorithm>
#include <initializer_list>

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "loader/constant_data.h"
#include "platform/arithmetic.h"
#include "platform/sequences.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

constexpr TextView kNoSuchCharacter = u"存在しない登録キャラクタを参照しようとしました";

// The gauge of PRINT_PALAM has one mark for each level, and is followed by the value in a field of its own.
constexpr TextView kLevelMarks = u"-=>*";
constexpr Int kGaugeCells = 10;
constexpr size_t kValueWidth = 6;

// An entry is `before`, the name, `after`, and then the value and a blank if it is shown.
struct ListingStyle {
  // An element of `values` takes its name from the same index of `names`, though the two may
  // differ in length.
  VariableCode values;
  VariableCode names;
  TextView before;
  TextView after;
  bool shows_value;
};

// In the order of CharacterListing.
constexpr ListingStyle kListingStyles[] = {
    {VariableCode::ABL, VariableCode::ABLNAME, u"", u"LV", true},
    {VariableCode::TALENT, VariableCode::TALENTNAME, u"[", u"]", false},
    {VariableCode::MARK, VariableCode::MARKNAME, u"", u"LV", true},
    {VariableCode::EXP, VariableCode::EXPNAME, u"", u"", true},
};

// Empty when the table has no name there.
TextView NameAt(const NameList& names, size_t index) {
  return index < names.size() && names[index] ? TextView(*names[index]) : TextView();
}

// Shows the value as a share of the threshold, rounded down: 250 of 1000 fills 250 * 10 / 1000 = 2
// cells and leaves 8 dots.
Text Gauge(Int value, Int threshold, Char mark) {
  // A threshold of 0 or less counts as reached, which also keeps the division below from dividing
  // by zero.
  const bool is_full = threshold <= 0 || value >= threshold;
  // The multiplication may wrap for a huge value, so the clamp is what keeps both repeat counts
  // between 0 and 10.
  const Int filled = is_full     ? kGaugeCells
                     : value < 1 ? 0
                                 : std::clamp<Int>(WrappingMultiply(value, kGaugeCells) / threshold, 0, kGaugeCells);
  return Concat(u'[', Text(filled, mark), Text(kGaugeCells - filled, u'.'), u']');
}

// `owner` is the store or a character.
void Clear(auto& owner, std::initializer_list<VariableCode> codes) {
  for (const VariableCode code : codes) {
    const std::span<Int> array = owner.IntArray(code);
    std::fill(array.begin(), array.end(), 0);
  }
}

void ResetStain(CharacterData& character) {
  // Clearing comes first so that cells beyond the end of the configured defaults are 0 and do not
  // keep old values.
  Clear(character, {VariableCode::STAIN});
  CopyFitting(Config::StainDefault, character.IntArray(VariableCode::STAIN));
}

// A negative change counts too, unseen, but only where the opposite change is positive. A null console shows nothing.
void ApplyChanges(std::span<Int> params, std::span<const Int> up, std::span<const Int> down, const NameList& names,
                  VokunaConsole* console) {
  // Stops at the shortest of the three arrays, and parameters beyond that stay as they are.
  for (size_t i = 0; i < std::min({params.size(), up.size(), down.size()}); ++i) {
    // With up 0 and down -3 nothing happens. With up 5 and down -3, a value of 100 becomes 108 and
    // the line shows 100+5=108, without the part for -3.
    if (up[i] <= 0 && down[i] <= 0) continue;
    const Int before = params[i];
    params[i] = WrappingSubtract(WrappingAdd(before, up[i]), down[i]);
    if (!console) continue;
    Text line = Concat(NameAt(names, i), u' ', before);
    if (up[i] > 0) line += Concat(u'+', up[i]);
    if (down[i] > 0) line += Concat(u'-', down[i]);
    console->Print(Concat(line, u'=', params[i]));
    console->NewLine();
  }
}

}  // namespace

// An item is on sale only if its flag is set and it has a name, and the index must lie within both
// tables before either is read.
bool VariableEvaluator::ItemSales(Int item) const {
  const std::span<const Int> sales = var_data_->IntArray(VariableCode::ITEMSALES);
  return IsIndexOf(item, std::min(sales.size(), ITEMNAME().size())) && sales[item] != 0 && ITEMNAME()[item].has_value();
}

// All checks come before the first write, so a refused purchase changes neither the money nor the
// items nor BOUGHT.
bool VariableEvaluator::BuyItem(Int item) {
  const std::span<Int> owned = var_data_->IntArray(VariableCode::ITEM);
  // ItemSales has checked the index only against its own two tables, so the price and the stock
  // need a check of their own.
  if (!ItemSales(item) || !IsIndexOf(item, std::min(ITEMPRICE().size(), owned.size()))) return false;
  const Int money = GetFirst(VariableCode::MONEY);
  const Int price = ITEMPRICE()[item];
  if (money < price) return false;
  SetFirst(VariableCode::MONEY, WrappingSubtract(money, price));
  owned[item] = WrappingAdd(owned[item], 1);
  SetFirst(VariableCode::BOUGHT, item);
  return true;
}

Text VariableEvaluator::GetHavingItemsString() const {
  const std::span<const Int> owned = var_data_->IntArray(VariableCode::ITEM);
  const NameList& names = constant_.GetCsvNameList(VariableCode::ITEMNAME);
  Text items;
  for (size_t i = 0; i < std::min(owned.size(), names.size()); ++i) {
    // Any count other than 0 is listed, a negative one too. An item without a name still shows its
    // count in brackets.
    if (owned[i] != 0) items += Concat(NameAt(names, i), u'(', owned[i], u") ");
  }
  return u"所持アイテム：" + (items.empty() ? u"なし" : items);
}

// Elements that are 0 or have no name are skipped. A name N with the value 3 gives "NLV3 " for an
// ABL and just "[N]" for a TALENT.
Text VariableEvaluator::GetCharacterDataString(Int target, CharacterListing listing) const {
  CharacterData* character = CharacterAt(target);
  if (!character) ThrowCodeVE(kNoSuchCharacter);
  const ListingStyle& style = kListingStyles[static_cast<size_t>(listing)];
  const std::span<const Int> values = character->IntArray(style.values);
  const NameList& names = constant_.GetCsvNameList(style.names);
  Text text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i] == 0 || NameAt(names, i).empty()) continue;
    text += Concat(style.before, NameAt(names, i), style.after);
    if (style.shows_value) text += Concat(values[i], u' ');
  }
  return text;
}

// No text comes back for an index outside the array, or for a 0 without a name. A nameless
// parameter with another value is still shown, with a blank name.
std::optional<Text> VariableEvaluator::GetCharacterParamString(Int target, int param) const {
  CharacterData* character = CharacterAt(target);
  if (!character) ThrowCodeVE(kNoSuchCharacter);
  const std::span<const Int> params = character->IntArray(VariableCode::PALAM);
  if (!IsIndexOf(param, params.size())) return std::nullopt;
  const Int value = params[param];
  const TextView name = NameAt(constant_.GetCsvNameList(VariableCode::PALAMNAME), param);
  if (value == 0 && name.empty()) return std::nullopt;

  // The cap is 3, the last index of the four marks, so that the lookup in kLevelMarks stays inside
  // the text.
  const Int level = getPalamLv(value, std::ssize(kLevelMarks) - 1);
  // The gauge is measured from 0 up to the next level's threshold, not from where the current
  // level starts. At 300 with the next threshold at 500 it shows 6 marks.
  const Text gauge = Gauge(value, Threshold(VariableCode::PALAMLV, level + 1), kLevelMarks[level]);
  return Concat(name, gauge, RightAligned(value, kValueWidth));
}

// Resets the store's training state first and then that of every character in the list, not only
// of the target.
void VariableEvaluator::UpdateInBeginTrain() {
  SetASSIPLAY(0);
  SetPREVCOM(-1);
  SetNEXTCOM(-1);
  Clear(*var_data_, {VariableCode::TFLAG});
  for (Text& text : var_data_->StrArray(VariableCode::TSTR)) text.clear();
  for (const auto& character : var_data_->CharacterList()) {
    Clear(*character, {VariableCode::GOTJUEL, VariableCode::TEQUIP, VariableCode::EX, VariableCode::PALAM,
                       VariableCode::SOURCE, VariableCode::TCVAR});
    // STAIN goes back to the configured defaults, so it is not among the arrays set to 0 above.
    ResetStain(*character);
  }
}

// Drops the pending changes that UpdateInUpcheck and CUpdateInUpcheck would otherwise apply, both
// the store's and each character's own.
void VariableEvaluator::UpdateAfterShowUsercom() {
  Clear(*var_data_, {VariableCode::UP, VariableCode::DOWN, VariableCode::LOSEBASE});
  for (const auto& character : var_data_->CharacterList()) {
    Clear(*character, {VariableCode::DOWNBASE, VariableCode::CUP, VariableCode::CDOWN});
  }
}

void VariableEvaluator::UpdateAfterInputCom() {
  for (const auto& character : var_data_->CharacterList()) Clear(*character, {VariableCode::NOWEX});
}

void VariableEvaluator::UpdateAfterSourceCheck() {
  for (const auto& character : var_data_->CharacterList()) Clear(*character, {VariableCode::SOURCE});
}

// Applies the store's UP and DOWN to the target's PALAM. Skipping the print hides only the lines,
// and the values change all the same.
void VariableEvaluator::UpdateInUpcheck(VokunaConsole& window, bool skip_print) {
  if (CharacterData* character = CharacterAt(TARGET())) {
    ApplyChanges(character->IntArray(VariableCode::PALAM), var_data_->IntArray(VariableCode::UP),
                 var_data_->IntArray(VariableCode::DOWN), constant_.GetCsvNameList(VariableCode::PALAMNAME),
                 skip_print ? nullptr : &window);
  }
  // This happens even when TARGET names nobody, so the changes cannot fall to a later target.
  Clear(*var_data_, {VariableCode::UP, VariableCode::DOWN});
}

// Works like UpdateInUpcheck but with the character's own CUP and CDOWN. A target that does not
// exist is ignored without an error.
void VariableEvaluator::CUpdateInUpcheck(VokunaConsole& window, Int target, bool skip_print) {
  CharacterData* character = CharacterAt(target);
  if (!character) return;
  ApplyChanges(character->IntArray(VariableCode::PALAM), character->IntArray(VariableCode::CUP),
               character->IntArray(VariableCode::CDOWN), constant_.GetCsvNameList(VariableCode::PALAMNAME),
               skip_print ? nullptr : &window);
  // Without this, a second call would apply the same changes again.
  Clear(*character, {VariableCode::CUP, VariableCode::CDOWN});
}

void VariableEvaluator::SetDefaultStain(Int position) {
  CharacterData* character = CharacterAt(position);
  if (!character) ThrowCodeVE(u"存在しないキャラクターを参照しようとしました");
  ResetStain(*character);
}

}  // namespace vokuna
