/*
 * Carries out bulk assignments, resets, level lookups and random numbers for a loaded game, on the
 * store and generator that it owns. Single system values are element 0 of an array, and GetFirst
 * and SetFirst cope with an array that is disabled and so empty. The SetValueAll forms go through
 * Fill, which works on one variable, while the SetValueAllEachChara forms go through
 * FillCharacters, which writes the same element of many characters. RESULT and RESULTS are reached
 * through spans taken once, at construction.
 */
#include "variables/variable_evaluator.h"

#include <algorithm>

#include "app/errors.h"
#include "app/global_static.h"
#include "app/mt_random.h"
#include "console/vokuna_console.h"
#include "loader/constant_data.h"
#include "platform/arithmetic.h"
#include "platform/sequences.h"
#include "variables/variable_data.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// The window title is the one computed variable that a bulk assignment changes.
void AssignComputed(const VariableToken& /*variable*/, Int /*value*/) {}
// A value for any other computed text is dropped without an error, as integers are by the overload
// above.
void AssignComputed(const VariableToken& variable, const Text& value) {
  if (variable.Code() == VariableCode::WINDOW_TITLE) GlobalStatic::Console->SetWindowTitle(value);
}

template <typename T>
void Fill(const FixedVariableTerm& p, const T& value, int start, int end) {
  VariableToken& variable = p.Identifier();
  if (variable.IsCalc()) return AssignComputed(variable, value);
  // The range is checked only when it is not the whole array: with a length of 100, 0 to 100 skips
  // the check and 10 to 20 does not. A character array filled whole goes on to the check of its
  // indices instead.
  if (variable.IsArray1D() && (start != 0 || end != variable.GetLength())) {
    p.IsArrayRangeValid(start, end, u"VARSET", 3, 4);
  } else if (variable.IsCharacterData()) {
    variable.CheckElement(p.GetIndices());
  }
  variable.SetValueAll(value, start, end, p.Index1());
}

template <typename T>
void FillCharacters(const VariableEvaluator& evaluator, VariableToken& variable, const SingleTerm& index,
                    const T& value, int start, int end) {
  if (variable.IsConst()) ThrowCodeVE(kReadOnlyNoun, variable.Name(), u"に代入しようとしました");
  if (variable.IsCalc()) return AssignComputed(variable, value);
  // With no characters the call ends before the index is resolved, so a wrong name or number goes
  // unreported then.
  if (evaluator.CHARANUM() == 0) return;

  Int element = -1;
  if (variable.IsArray1D()) {
    element = index.IsInteger() ? index.Int() : evaluator.Constant().KeywordToInteger(variable.Code(), index.Str(), 1);
    // One check against character 0, which exists at this point, serves for the whole loop,
    // because the element is the same for each character. The positions are not checked here, so
    // the caller must pass a valid range; 1 to 3 writes characters 1 and 2.
    variable.CheckElement({0, element, 0});
  }
  for (int position = start; position < end; ++position) variable.SetValue(value, {position, element, 0});
}

}  // namespace

// The spans come from the store, so var_data_ must stay declared before result_ and results_ in
// the class.
VariableEvaluator::VariableEvaluator(const GameBase& gamebase, const ConstantData& constant)
    : gamebase_(gamebase),
      constant_(constant),
      var_data_(std::make_unique<vokuna::VariableData>(gamebase, constant)),
      rand_(std::make_unique<MTRandom>()),
      result_(var_data_->IntArray(VariableCode::RESULT)),
      results_(var_data_->StrArray(VariableCode::RESULTS)) {
  GlobalStatic::VariableData = var_data_.get();
}

// Defined here because the header only forward-declares the store and the generator, and
// unique_ptr needs the complete types to delete them.
VariableEvaluator::~VariableEvaluator() = default;

Int VariableEvaluator::GetFirst(VariableCode code) const {
  const std::span<const Int> array = var_data_->IntArray(code);
  return array.empty() ? -1 : array[0];
}

void VariableEvaluator::SetFirst(VariableCode code, Int value) {
  const std::span<Int> array = var_data_->IntArray(code);
  if (!array.empty()) array[0] = value;
}

std::span<Int> VariableEvaluator::SELECTCOM_ARRAY() { return var_data_->IntArray(VariableCode::SELECTCOM); }

std::span<Int> VariableEvaluator::ITEMSALES() { return var_data_->IntArray(VariableCode::ITEMSALES); }

std::span<Int> VariableEvaluator::RANDDATA() { return var_data_->IntArray(VariableCode::RANDDATA); }

std::span<const Int> VariableEvaluator::ITEMPRICE() const { return constant_.ItemPrice; }

const NameList& VariableEvaluator::ITEMNAME() const { return constant_.GetCsvNameList(VariableCode::ITEMNAME); }

const Text& VariableEvaluator::SAVEDATA_TEXT() const {
  return AsStorage(var_data_->GetSystemVariableToken(VariableCode::SAVEDATA_TEXT))->Element<Text>({});
}

void VariableEvaluator::SetSAVEDATA_TEXT(Text value) {
  var_data_->GetSystemVariableToken(VariableCode::SAVEDATA_TEXT).SetValue(std::move(value), {});
}

void VariableEvaluator::SetResultX(std::span<const Int> values) { CopyFitting(values, result_); }

void VariableEvaluator::SetEncodingResult(std::span<const int32_t> codes) {
  // RESULT must have one element more than there are codes: three codes set RESULT:0 to 3 and fill
  // RESULT:1 to RESULT:3.
  result_[0] = std::ssize(codes);
  std::copy(codes.begin(), codes.end(), result_.begin() + 1);
}

void VariableEvaluator::Randomize(Int seed) { *rand_ = MTRandom(seed); }

void VariableEvaluator::InitRanddata() { rand_->SetRand(RANDDATA()); }

void VariableEvaluator::DumpRanddata() { rand_->GetRand(RANDDATA()); }

Int VariableEvaluator::GetNextRand(Int max) { return rand_->NextInt64(max); }

Int VariableEvaluator::Threshold(VariableCode table, Int level) const {
  return AsStorage(var_data_->GetSystemVariableToken(table))->Element<Int>({level, 0, 0});
}

// Stops at the first threshold above the value, so the table must ascend. With 100 at index 1 and
// 500 at index 2, a value of 300 passes the first, fails the second and gives 1; exactly 100 also
// gives 1. Element 0 is never read, and a max_level of 0 returns 0 without reading the table.
Int VariableEvaluator::LevelOf(Int value, VariableCode table, Int max_level) const {
  for (Int level = 0; level < Low32(max_level); ++level) {
    if (value < Threshold(table, level + 1)) return level;
  }
  return max_level;
}

void VariableEvaluator::SetValueAll(const FixedVariableTerm& p, Int value, int start, int end) {
  Fill(p, value, start, end);
}

void VariableEvaluator::SetValueAll(const FixedVariableTerm& p, const Text& value, int start, int end) {
  Fill(p, value, start, end);
}

void VariableEvaluator::SetValueAllEachChara(const FixedVariableTerm& p, const SingleTerm& index, Int value, int start,
                                             int end) {
  // FillCharacters takes its type from the value and does not compare it with the variable's, so
  // the match is made sure of here.
  if (!p.IsInteger()) ThrowCodeVE(u"整数型でない変数", p.Identifier().Name(), u"に整数値を代入しようとしました");
  FillCharacters(*this, p.Identifier(), index, value, start, end);
}

void VariableEvaluator::SetValueAllEachChara(const FixedVariableTerm& p, const SingleTerm& index, const Text& value,
                                             int start, int end) {
  if (!p.IsString()) ThrowCodeVE(u"文字列型でない変数", p.Identifier().Name(), u"に文字列型を代入しようとしました");
  FillCharacters(*this, p.Identifier(), index, value, start, end);
}

void VariableEvaluator::ResetData() {
  var_data_->SetDefaultLocalValue();
  var_data_->SetDefaultValue();
  // SetDefaultValue leaves the characters in place, so they are removed separately. Global
  // variables keep their values until ResetGlobalData.
  DelAllCharacter();
}

void VariableEvaluator::ResetGlobalData() { var_data_->SetDefaultGlobalValue(); }

void VariableEvaluator::IamaMunchkin() {
  // A disabled MASTER reads as -1, where no character stands, so nothing is renamed.
  CharacterData* master = CharacterAt(MASTER());
  if (!master) return;
  for (const VariableCode name : {VariableCode::NAME, VariableCode::CALLNAME, VariableCode::NICKNAME}) {
    master->SetName(name, u"イカサマ");
  }
}

}  // namespace vokuna
