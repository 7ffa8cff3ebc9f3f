/*
 * Loads the CSV tables of a game and then answers lookups by name, by index and by character
 * number. LoadData first reads the array lengths, then fills one NameList per table and turns it
 * into a name-to-index dictionary, and finally does the same for the names of the character
 * templates. Script names are resolved in two steps: NamedSubscriptOf maps a variable and
 * subscript position to a table, and GetKeywordDictionary checks the position and picks the
 * dictionary. The dictionaries hold views of strings stored in names_ and templates_, so neither
 * may change once they are indexed.
 */
#include "loader/constant_data.h"

#include <algorithm>
#include <cstdint>

#include "app/config.h"
#include "app/errors.h"
#include "app/program.h"
#include "loader/csv_file.h"
#include "platform/arithmetic.h"
#include "platform/file_reading.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vokuna {
namespace {

using Code = VariableCode;

// Indexed by the NameTable value, so the entries must stay in the order of that enumeration.
constexpr std::array<TextView, countNameCsv> kTableFiles = {
    u"ABL.CSV",     u"EXP.CSV",    u"TALENT.CSV",  u"PALAM.CSV",  u"TRAIN.CSV",   u"MARK.CSV",    u"ITEM.CSV",
    u"BASE.CSV",    u"SOURCE.CSV", u"EX.CSV",      u"STR.CSV",    u"EQUIP.CSV",   u"TEQUIP.CSV",  u"FLAG.CSV",
    u"TFLAG.CSV",   u"CFLAG.CSV",  u"TCVAR.CSV",   u"CSTR.CSV",   u"STAIN.CSV",   u"CDFLAG1.CSV", u"CDFLAG2.CSV",
    u"STRNAME.CSV", u"TSTR.CSV",   u"SAVESTR.CSV", u"GLOBAL.CSV", u"GLOBALS.CSV",
};

// Stands in place of a table for the names of the characters.
constexpr NameTable kCharacterNames = countNameCsv;

// One subscript of a variable that may be written as a name.
struct NamedSubscript {
  // Counted from 0; messages to the user add 1.
  int position;
  NameTable table;
  TextView file;  // As messages spell it.
};

// A switch rather than a search, because a computed name comes this way on every access.
std::optional<NamedSubscript> NamedSubscriptOf(Code code, int position) {
  // clang-format off
  switch (code) {
    case Code::ITEM: case Code::ITEMSALES: case Code::ITEMPRICE: return {{0, itemIndex, u"Item.csv"}};
    case Code::FLAG:                    return {{0, flagIndex, u"flag.csv"}};
    case Code::TFLAG:                   return {{0, tflagIndex, u"tflag.csv"}};
    case Code::UP: case Code::DOWN:     return {{0, paramIndex, u"palam.csv"}};
    case Code::LOSEBASE:                return {{0, baseIndex, u"base.csv"}};
    case Code::SAVESTR:                 return {{0, savestrnameIndex, u"savestr.csv"}};
    case Code::STR:                     return {{0, strnameIndex, u"strname.csv"}};
    case Code::TSTR:                    return {{0, tstrnameIndex, u"tstr.csv"}};
    case Code::GLOBAL:                  return {{0, globalIndex, u"global.csv"}};
    case Code::GLOBALS:                 return {{0, globalsIndex, u"globals.csv"}};
    case Code::TRAINNAME:               return {{0, trainIndex, u"train.csv"}};
    case Code::CDFLAGNAME1:             return {{0, cdflag1Index, u"cdflag1.csv"}};
    case Code::CDFLAGNAME2:             return {{0, cdflag2Index, u"cdflag2.csv"}};
    case Code::BASE: case Code::MAXBASE: case Code::DOWNBASE: return {{1, baseIndex, u"base.csv"}};
    case Code::ABL:                     return {{1, ablIndex, u"abl.csv"}};
    case Code::TALENT:                  return {{1, talentIndex, u"talent.csv"}};
    case Code::EXP:                     return {{1, expIndex, u"exp.csv"}};
    case Code::MARK:                    return {{1, markIndex, u"mark.csv"}};
    case Code::PALAM: case Code::JUEL: case Code::GOTJUEL:
    case Code::CUP: case Code::CDOWN:   return {{1, paramIndex, u"palam.csv"}};
    case Code::SOURCE:                  return {{1, sourceIndex, u"source.csv"}};
    case Code::EX: case Code::NOWEX:    return {{1, exIndex, u"ex.csv"}};
    case Code::CFLAG:                   return {{1, cflagIndex, u"cflag.csv"}};
    case Code::EQUIP:                   return {{1, equipIndex, u"equip.csv"}};
    case Code::TEQUIP:                  return {{1, tequipIndex, u"tequip.csv"}};
    case Code::STAIN:                   return {{1, stainIndex, u"stain.csv"}};
    case Code::TCVAR:                   return {{1, tcvarIndex, u"tcvar.csv"}};
    case Code::CSTR:                    return {{1, cstrIndex, u"cstr.csv"}};
    case Code::RELATION:                return {{1, kCharacterNames, u"chara*.csv"}};
    case Code::NAME:
      // Names of characters are offered for NAME only to a caller that asks without a definite
      // position. A definite one yields nothing here, which GetKeywordDictionary turns into an
      // error.
      if (position != ConstantData::kAnyPosition) return std::nullopt;
      return {{position, kCharacterNames, u"chara*.csv"}};
    case Code::CDFLAG:
      // Position 2 has its own table and every other position falls to the entry for 1. A request
      // for position 0 therefore gets an entry whose position differs, and GetKeywordDictionary
      // refuses it.
      if (position == 2) return {{2, cdflag2Index, u"cdflag2.csv"}};
      return {{1, cdflag1Index, u"cdflag1.csv"}};
    default:                            return std::nullopt;
  }
  // clang-format on
}

[[noreturn]] void ThrowHasNoNames(Code code) {
  ThrowCodeVE(u"配列変数", NameOf(code), u"の要素を文字列で指定することはできません");
}

// Where several indexes carry one name, the first to be added keeps it.
void AddName(KeywordDictionary& dictionary, const std::optional<Text>& name, int index) {
  // An empty name is never entered, so a lookup of "" finds nothing. With "X" at indexes 3 and 7,
  // "X" gives 3, because try_emplace leaves an existing key alone.
  if (name && !name->empty()) dictionary.try_emplace(*name, index);
}

}  // namespace

void ConstantData::LoadData(TextView csv_dir, VokunaConsole& console, bool report) {
  // The lengths must be known first: ItemPrice and each NameList below take their size from
  // MaxDataList.
  LoadVariableSizeData(JoinPath(csv_dir, u"VariableSize.CSV"), console, report);
  ItemPrice.resize(MaxDataList[itemIndex]);
  for (int table = 0; table < countNameCsv; ++table) {
    names_[table] = NameList(MaxDataList[table]);
    LoadNameTable(csv_dir, static_cast<NameTable>(table), console, report || Program::AnalysisMode);
    // The texts of this table can be read by index only; its dictionary stays empty.
    if (table == strIndex) continue;
    int index = 0;
    // Indexing waits until the whole file is read, because NameList::Set may move or replace
    // strings that the keys point into. The span starts at element 0, so the counter equals the
    // array index; unnamed elements still advance it.
    for (const auto& name : names_[table].UpToLastName()) AddName(name_to_index_[table], name, index++);
  }

  LoadCharacterData(csv_dir, console, report);
  // The keys view strings inside templates_, so the vector must be complete and in its final order
  // by now. Templates are visited in that order, and the first use of a name wins whichever field
  // it comes from: a nickname in an earlier template beats the same text as the full name in a
  // later one.
  for (const CharacterTemplate& character : templates_) {
    for (const auto* name : {&character.Name, &character.Callname, &character.Nickname}) {
      AddName(character_numbers_, *name, Low32(character.No));
    }
  }
}

void ConstantData::LoadNameTable(TextView csv_dir, NameTable table, VokunaConsole& console, bool report) {
  const Text path = JoinPath(csv_dir, kTableFiles[table]);
  // A missing table is no error: the array keeps its length and has no names.
  if (!FileExists(path)) return;
  NameList& names = names_[table];
  ReadCsvFile(path, kTableFiles[table], console, report, [&](const CsvLine& line) {
    const auto index = ParseInteger<int32_t>(line[0]);
    // Returning true from this callback skips just the current line; returning false gives up the
    // rest of the file.
    if (!index) {
      line.Warn(u"一つ目の値を整数値に変換できません");
      return true;
    }
    // A table of length 0 can take no line at all, so one warning is enough and reading stops.
    if (names.empty()) {
      line.Warn(u"禁止設定された名前配列です", 2);
      return false;
    }
    if (!IsIndexOf(*index, names.size())) {
      line.Warn(Concat(*index, u"は配列の範囲外です"));
      return true;
    }
    if (names[*index]) line.Warn(Concat(*index, u"番目の要素はすでに定義されています（新しい値で上書きします）"));
    names.Set(*index, line[1]);
    // The price is an optional third field. If it cannot be read, the name from this line still
    // stands and the price keeps its former value.
    if (table == itemIndex && line.size() > 2) {
      if (const auto price = ParseInteger<Int>(line[2])) {
        ItemPrice[*index] = *price;
      } else {
        line.Warn(u"金額が読み取れません");
      }
    }
    return true;
  });
}

// The slot of the code serves directly as the table number; at() throws for a slot beyond the last
// table instead of reading past the array.
const NameList& ConstantData::GetCsvNameList(VariableCode code) const { return names_.at(SlotOf(code)); }

const KeywordDictionary* ConstantData::GetKeywordDictionary(TextView& error_file, VariableCode code,
                                                            int position) const {
  const auto subscript = NamedSubscriptOf(code, position);
  // Set before any check can throw, so the caller has a defined value on every path; it is empty
  // where the variable has no names.
  error_file = subscript ? subscript->file : TextView();
  if (position == kAnyPosition) {
    // Two tables belong to CDFLAG, and without a position there is no telling which of them is
    // meant.
    if (code == Code::CDFLAG) ThrowCodeVE(u"CDFLAGの要素の取得にはCDFLAGNAME1又はCDFLAGNAME2を使用します");
    if (!subscript) return nullptr;
  } else if (!subscript) {
    ThrowHasNoNames(code);
  } else if (subscript->position != position) {
    // BASE takes names at position 1, so asking for position 0 ends here and the message speaks of
    // element 1.
    ThrowCodeVE(u"配列変数", NameOf(code), u"の", position + 1, u"番目の要素を文字列で指定することはできません");
  }
  return subscript->table == kCharacterNames ? &character_numbers_ : &name_to_index_[subscript->table];
}

int ConstantData::KeywordToInteger(VariableCode code, TextView key, int position) const {
  if (key.empty()) ThrowCodeVE(u"キーワードを空には出来ません");
  TextView file;
  const KeywordDictionary* dictionary = GetKeywordDictionary(file, code, position);
  // Null can come back only for kAnyPosition; a definite position without names has already
  // thrown.
  if (!dictionary) ThrowHasNoNames(code);
  const auto found = dictionary->find(key);
  if (found == dictionary->end()) ThrowCodeVE(file, u"の中に\"", key, u"\"の定義がありません");
  return found->second;
}

std::optional<int> ConstantData::TryKeywordToInteger(VariableCode code, TextView key, int position) const {
  const KeywordDictionary* dictionary = nullptr;
  try {
    TextView file;
    dictionary = GetKeywordDictionary(file, code, position);
  } catch (const CodeVE&) {
    // Only script errors become "no value"; other exceptions still reach the caller.
    return std::nullopt;
  }
  if (!dictionary) return std::nullopt;
  const auto found = dictionary->find(key);
  return found == dictionary->end() ? std::nullopt : std::optional(found->second);
}

bool ConstantData::isDefined(VariableCode code, TextView name) const {
  // Asking for CDFLAG itself without a position raises an error, which TryKeywordToInteger would
  // report as undefined. Its two name variables are asked instead.
  if (code == Code::CDFLAG) return isDefined(Code::CDFLAGNAME1, name) || isDefined(Code::CDFLAGNAME2, name);
  return TryKeywordToInteger(code, name, kAnyPosition).has_value();
}

// Numbers may repeat, and which template a repeated one gives depends on this very way of halving.
const CharacterTemplate* ConstantData::GetCharacterTemplate(Int number) const {
  Int low = 0;
  // With no templates this is -1, so the loop is skipped and the result is null.
  Int high = std::ssize(templates_) - 1;
  while (low <= high) {
    // Among three templates that all have number 5, the first probe is (0 + 2) / 2 = 1, so the
    // second one is returned, not the first.
    const Int middle = (low + high) / 2;
    const CharacterTemplate& character = templates_[middle];
    if (character.No == number) return &character;
    if (character.No < number) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

const CharacterTemplate* ConstantData::GetCharacterTemplate_UseSp(Int number, bool sp) const {
  const CharacterTemplate* found = GetCharacterTemplate(number);
  // With the option off, `sp` has no influence and the plain search result stands.
  if (!found || !Config::CompatiSPChara) return found;
  const Int start = found - templates_.data();
  // Equal numbers are neighbours in the sorted vector, so the run is walked from the hit down to
  // its start and then up to its end. With four equal templates the hit is index 1, and the order
  // is 1, 0, then 1, 2, 3. If the number exists but no template has the wanted SP mark, the result
  // is null.
  for (const Int step : {-1, 1}) {
    for (Int i = start; IsIndexOf(i, templates_.size()) && templates_[i].No == number; i += step) {
      if (templates_[i].IsSpchara() == sp) return &templates_[i];
    }
  }
  return nullptr;
}

}  // namespace vokuna
