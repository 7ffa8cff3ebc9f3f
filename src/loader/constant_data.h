#pragma once

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "loader/array_sizes.h"
#include "loader/character_template.h"
#include "platform/types.h"
#include "variables/variable_code.h"

namespace vokuna {

class VokunaConsole;

// The names of one table by index. An index that the file does not mention has no name, which differs from "". Tables
// are long and mostly unnamed, so only the part up to the last name takes memory.
class NameList {
 public:
  explicit NameList(size_t size = 0) : size_(size) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::optional<Text>& operator[](size_t index) const { return index < names_.size() ? names_[index] : kNoName; }
  std::span<const std::optional<Text>> UpToLastName() const { return names_; }

  void Set(size_t index, TextView name) {
    if (index >= names_.size()) names_.resize(index + 1);
    names_[index] = name;
  }

 private:
  static inline const std::optional<Text> kNoName;

  size_t size_;
  std::vector<std::optional<Text>> names_;
};

// From a name to its index. The keys point into the ConstantData that owns the dictionary.
using KeywordDictionary = std::unordered_map<TextView, int>;

// The read-only data of a game's CSV folder: array lengths, name tables, item prices and character templates.
class ConstantData : public ArraySizes {
 public:
  // As a subscript position, asks for a variable's names wherever they may be written.
  static constexpr int kAnyPosition = -1;

  ConstantData() = default;
  ConstantData(const ConstantData&) = delete;
  ConstantData& operator=(const ConstantData&) = delete;

  // Called once, before anything else is asked.
  void LoadData(TextView csv_dir, VokunaConsole& console, bool report);

  // Takes the code of a ...NAME variable, or the code of the initial STR texts.
  const NameList& GetCsvNameList(VariableCode code) const;

  // The names that may stand at that subscript position (0 is the first), and the file that messages blame for them.
  // Raises a script error where no name may stand; only kAnyPosition can give null.
  const KeywordDictionary* GetKeywordDictionary(TextView& error_file, VariableCode code, int position) const;
  int KeywordToInteger(VariableCode code, TextView key, int position) const;
  std::optional<int> TryKeywordToInteger(VariableCode code, TextView key, int position) const;
  bool isDefined(VariableCode code, TextView name) const;

  // These give null when no template has the number.
  const CharacterTemplate* GetCharacterTemplate(Int number) const;
  const CharacterTemplate* GetCharacterTemplate_UseSp(Int number, bool sp) const;
  const CharacterTemplate* GetCharacterTemplateFromCsvNo(Int number) const { return GetCharacterTemplate(number); }
  CharacterTemplate GetPseudoChara() const { return {0, *this}; }

  // As long as the ITEM name table.
  std::vector<Int> ItemPrice;

 private:
  void LoadNameTable(TextView csv_dir, NameTable table, VokunaConsole& console, bool report);
  void LoadCharacterData(TextView csv_dir, VokunaConsole& console, bool report);

  std::array<NameList, countNameCsv> names_;
  std::array<KeywordDictionary, countNameCsv> name_to_index_;
  KeywordDictionary character_numbers_;
  std::vector<CharacterTemplate> templates_;  // Sorted by number.
};

}  // namespace vokuna
