#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "variables/save/vyr_data.h"
#include "variables/sort_order.h"
#include "variables/variable_code.h"

namespace vokuna {

class CharacterData;
class ConstantData;
class FixedVariableTerm;
class GameBase;
class MTRandom;
class Regex;
class SingleTerm;
class NameList;
class VariableData;
class VariableToken;
class VokunaConsole;
enum class CharacterIntData;
enum class CharacterStrData;

// The per-character tables that PRINT_ABL, PRINT_TALENT, PRINT_MARK and PRINT_EXP list.
enum class CharacterListing { Abl, Talent, Mark, Exp };

// The one facade through which the game flow, the instructions and the built-in functions act on the variables of a
// loaded game. It owns the store and the random generator. Every range is half-open.
class VariableEvaluator {
 public:
  // Publishes the new store in GlobalStatic. Both arguments must outlive the evaluator.
  VariableEvaluator(const GameBase& gamebase, const ConstantData& constant);
  ~VariableEvaluator();
  VariableEvaluator(const VariableEvaluator&) = delete;
  VariableEvaluator& operator=(const VariableEvaluator&) = delete;

  const ConstantData& Constant() const { return constant_; }
  vokuna::VariableData& VariableData() const { return *var_data_; }

  // Element 0 of the system variables that a game cannot disable.
  Int RESULT() const { return result_[0]; }
  void SetRESULT(Int value) { result_[0] = value; }
  const Text& RESULTS() const { return results_[0]; }
  void SetRESULTS(Text value) { results_[0] = std::move(value); }
  Int COUNT() const { return GetFirst(VariableCode::COUNT); }
  void SetCOUNT(Int value) { SetFirst(VariableCode::COUNT, value); }
  Int TARGET() const { return GetFirst(VariableCode::TARGET); }
  void SetTARGET(Int value) { SetFirst(VariableCode::TARGET, value); }
  Int SELECTCOM() const { return GetFirst(VariableCode::SELECTCOM); }
  void SetSELECTCOM(Int value) { SetFirst(VariableCode::SELECTCOM, value); }

  // Element 0 of the system variables that a game can disable: they then read as -1 and ignore writes.
  Int MASTER() const { return GetFirst(VariableCode::MASTER); }
  void SetMASTER(Int value) { SetFirst(VariableCode::MASTER, value); }
  Int ASSI() const { return GetFirst(VariableCode::ASSI); }
  void SetASSI(Int value) { SetFirst(VariableCode::ASSI, value); }
  void SetASSIPLAY(Int value) { SetFirst(VariableCode::ASSIPLAY, value); }
  Int PREVCOM() const { return GetFirst(VariableCode::PREVCOM); }
  void SetPREVCOM(Int value) { SetFirst(VariableCode::PREVCOM, value); }
  Int NEXTCOM() const { return GetFirst(VariableCode::NEXTCOM); }
  void SetNEXTCOM(Int value) { SetFirst(VariableCode::NEXTCOM, value); }

  std::span<Int> RESULT_ARRAY() { return result_; }
  std::span<Text> RESULTS_ARRAY() { return results_; }
  std::span<Int> SELECTCOM_ARRAY();
  std::span<Int> ITEMSALES();
  std::span<Int> RANDDATA();
  std::span<const Int> ITEMPRICE() const;
  const NameList& ITEMNAME() const;
  // The comment of the next save.
  const Text& SAVEDATA_TEXT() const;
  void SetSAVEDATA_TEXT(Text value);
  Int CHARANUM() const;

  // Stores as many of the values as RESULT holds; its other elements keep theirs.
  void SetResultX(std::span<const Int> values);
  // Stores the count and then the codes. The caller has checked that RESULT holds them all.
  void SetEncodingResult(std::span<const int32_t> codes);

  void Randomize(Int seed);
  void InitRanddata();
  void DumpRanddata();
  // A value in [0, max); max must be positive.
  Int GetNextRand(Int max);

  // How many of the thresholds PALAMLV:1, PALAMLV:2, ... (or those of EXPLV) the value reaches, at most max_level.
  Int getPalamLv(Int value, Int max_level) const { return LevelOf(value, VariableCode::PALAMLV, max_level); }
  Int getExpLv(Int value, Int max_level) const { return LevelOf(value, VariableCode::EXPLV, max_level); }

  // VARSET. The range applies to one-dimensional arrays; any other variable is filled whole.
  void SetValueAll(const FixedVariableTerm& p, Int value, int start, int end);
  void SetValueAll(const FixedVariableTerm& p, const Text& value, int start, int end);
  // CVARSET. The index is a number or a name of the variable's table; the range is one of characters.
  void SetValueAllEachChara(const FixedVariableTerm& p, const SingleTerm& index, Int value, int start, int end);
  void SetValueAllEachChara(const FixedVariableTerm& p, const SingleTerm& index, const Text& value, int start, int end);

  void ResetData();
  void ResetGlobalData();
  // Renames the master character, as the mark of a game that a debug command has touched.
  void IamaMunchkin();

  // Array queries. They walk the last dimension at the term's leading indices; the Chara forms walk the characters at
  // the term's element. The caller has checked the range.
  Int GetArraySum(const FixedVariableTerm& p, Int start, Int end) const;
  Int GetArraySumChara(const FixedVariableTerm& p, Int start, Int end) const;
  Text GetJoinedStr(const FixedVariableTerm& p, TextView delimiter, Int start, Int length) const;
  Int GetMatch(const FixedVariableTerm& p, Int target, Int start, Int end) const;
  Int GetMatch(const FixedVariableTerm& p, TextView target, Int start, Int end) const;
  Int GetMatchChara(const FixedVariableTerm& p, Int target, Int start, Int end) const;
  Int GetMatchChara(const FixedVariableTerm& p, TextView target, Int start, Int end) const;
  Int FindElement(const FixedVariableTerm& p, Int target, Int start, Int end, bool is_last) const;
  Int FindElement(const FixedVariableTerm& p, const Regex& target, Int start, Int end, bool is_exact,
                  bool is_last) const;
  // An empty range gives the element at its start.
  Int GetMaxArray(const FixedVariableTerm& p, Int start, Int end, bool is_max) const;
  Int GetMaxArrayChara(const FixedVariableTerm& p, Int start, Int end, bool is_max) const;
  Int GetInRangeArray(const FixedVariableTerm& p, Int min, Int max, Int start, Int end) const;
  Int GetInRangeArrayChara(const FixedVariableTerm& p, Int min, Int max, Int start, Int end) const;
  // Stores the variable's lengths in RESULT.
  void VarSize(const VariableToken& variable);

  // Rearranging one-dimensional arrays. The start is never negative; a count of -1 means the rest of the array.
  void ShiftArray(const FixedVariableTerm& p, int shift, Int fill, int start, int count);
  void ShiftArray(const FixedVariableTerm& p, int shift, const Text& fill, int start, int count);
  void RemoveArray(const FixedVariableTerm& p, int start, int count);
  void SortArray(const FixedVariableTerm& p, SortOrder order, int start, int count);
  // Copies the elements that both arrays have. They are of one type and dimension, and not bound to characters.
  void CopyArray(VariableToken& source, VariableToken& destination);

  // The character list. Only PickUpChara and SortChara re-point TARGET, ASSI and MASTER.
  void AddCharacter(Int template_no);
  void AddCharacter_UseSp(Int template_no, bool is_sp);
  // Adds a blank character when there is no such template.
  void AddCharacterFromCsvNo(Int csv_no);
  // Those that a new game begins with: number 0, and the one that "GAMEBASE.CSV" names.
  void AddDefaultCharacters();
  void AddPseudoCharacter();
  void AddCopyChara(Int source);
  void DelCharacter(Int position);
  void DelCharacter(std::span<const Int> positions);
  void DelAllCharacter();
  // Keeps the listed characters, in the listed order, and removes all others.
  void PickUpChara(std::span<const Int> positions);
  void SwapChara(Int x, Int y);
  void CopyChara(Int source, Int destination);
  // A null key sorts by NO. The element of a two-dimensional key is packed as first * 2^32 + second.
  void SortChara(const VariableToken* key, Int element, SortOrder order, bool fix_master);
  // The first or last character of the range whose variable holds the word at the term's element, or -1.
  Int FindChara(const FixedVariableTerm& p, Int word, Int start, Int end, bool is_last) const;
  Int FindChara(const FixedVariableTerm& p, TextView word, Int start, Int end, bool is_last) const;
  // The position of the first character with that NO, or -1.
  Int GetChara(Int no) const;
  Int GetChara_UseSp(Int no, bool is_sp) const;

  // The character templates.
  Int ExistCsv(Int template_no, bool is_sp) const;
  Text GetCharacterStrfromCSVData(Int template_no, CharacterStrData type, bool is_sp, Int index) const;
  Int GetCharacterIntfromCSVData(Int template_no, CharacterIntData type, bool is_sp, Int index) const;

  // The shop.
  bool ItemSales(Int item) const;
  // False, with nothing changed, when the item is not on sale or the money is short.
  bool BuyItem(Int item);
  Text GetHavingItemsString() const;

  // Training.
  Text GetCharacterDataString(Int target, CharacterListing listing) const;
  // One cell of PRINT_PALAM, or none when the parameter has neither a name nor a value.
  std::optional<Text> GetCharacterParamString(Int target, int param) const;
  void UpdateInBeginTrain();
  void UpdateAfterShowUsercom();
  void UpdateAfterInputCom();
  void UpdateAfterSourceCheck();
  void UpdateInUpcheck(VokunaConsole& window, bool skip_print);
  void CUpdateInUpcheck(VokunaConsole& window, Int target, bool skip_print);
  void SetDefaultStain(Int position);

  // Save slots, the global file and the data files.
  // The number that a script gave to the instruction or function `name`, or a script error when no slot has it.
  static int ToSlot(Int number, TextView name);
  VyrDataResult CheckData(int index, VyrSaveFileType type) const;
  VyrDataResult CheckData(TextView name, VyrSaveFileType type) const;
  // The names, without prefix and extension, of the character or variable files that match the wildcard pattern.
  std::vector<Text> GetDatFiles(bool charadat, TextView pattern) const;
  // False when the slot could not be written; the earlier file is then whole.
  bool SaveTo(int index, TextView comment);
  // The caller has checked the slot.
  bool LoadFrom(int index);
  void DelData(int index);
  bool SaveGlobal();
  bool LoadGlobal();
  void SaveChara(TextView name, TextView comment, std::span<const int> positions);
  // These two loads tell their outcome in RESULT.
  void LoadChara(TextView name);
  void LoadVariable(TextView name);
  void SaveVariable(TextView name, TextView comment, std::span<VariableToken* const> variables);

 private:
  // Element 0 of a built-in integer array, which reads as -1 and ignores writes when the array is disabled.
  Int GetFirst(VariableCode code) const;
  void SetFirst(VariableCode code, Int value);
  // Element `level` of PALAMLV or EXPLV, or a script error when the table is shorter.
  Int Threshold(VariableCode table, Int level) const;
  Int LevelOf(Int value, VariableCode table, Int max_level) const;
  // Null when no character stands there.
  CharacterData* CharacterAt(Int position) const;

  const GameBase& gamebase_;
  const ConstantData& constant_;
  std::unique_ptr<vokuna::VariableData> var_data_;
  std::unique_ptr<MTRandom> rand_;
  // Every RETURN writes these, and the store's arrays never move.
  std::span<Int> result_;
  std::span<Text> results_;
};

}  // namespace vokuna
