// The part of ConstantData that reads the character files.

#include <algorithm>
#include <map>
#include <utility>

#include "app/config.h"
#include "app/errors.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "loader/constant_data.h"
#include "loader/csv_file.h"
#include "platform/arithmetic.h"
#include "platform/file_reading.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "script/lexical_analyzer.h"

namespace vokuna {
namespace {

// A row ties two spellings of a key to the template member it fills, so ApplyLine needs no branch
// for each name.
struct NameKey {
  TextView english;
  TextView japanese;
  std::optional<Text> CharacterTemplate::*name;
};

// ApplyLine upper-cases the key before the lookup, so a Latin spelling has to be in capitals here
// to be found.
constexpr NameKey kNameKeys[] = {
    {u"NAME", u"名前", &CharacterTemplate::Name},
    {u"CALLNAME", u"呼び名", &CharacterTemplate::Callname},
    {u"NICKNAME", u"あだ名", &CharacterTemplate::Nickname},
    {u"MASTERNAME", u"主人の呼び方", &CharacterTemplate::Mastername},
};

// The code in array supplies the length and the name table to check an index against; values says
// where the number is stored.
struct ArrayKey {
  TextView english;
  TextView japanese;
  VariableCode array;
  CharacterTemplate::Values CharacterTemplate::*values;  // Null for the texts of CSTR.
};

// BASE lines fill Maxbase, so they are checked against the length of MAXBASE.
constexpr ArrayKey kArrayKeys[] = {
    {u"BASE", u"基礎", VariableCode::MAXBASE, &CharacterTemplate::Maxbase},
    {u"MARK", u"刻印", VariableCode::MARK, &CharacterTemplate::Mark},
    {u"EXP", u"経験", VariableCode::EXP, &CharacterTemplate::Exp},
    {u"ABL", u"能力", VariableCode::ABL, &CharacterTemplate::Abl},
    {u"TALENT", u"素質", VariableCode::TALENT, &CharacterTemplate::Talent},
    {u"RELATION", u"相性", VariableCode::RELATION, &CharacterTemplate::Relation},
    {u"CFLAG", u"フラグ", VariableCode::CFLAG, &CharacterTemplate::CFlag},
    {u"EQUIP", u"装着物", VariableCode::EQUIP, &CharacterTemplate::Equip},
    {u"JUEL", u"珠", VariableCode::JUEL, &CharacterTemplate::Juel},
    {u"CSTR", u"CSTR", VariableCode::CSTR, nullptr},
};

// Compares exactly and returns null when no row fits. The array reference lets the compiler supply
// the number of rows.
template <typename Key, size_t kCount>
const Key* FindKey(const Key (&keys)[kCount], TextView text) {
  for (const Key& key : keys) {
    if (key.english == text || key.japanese == text) return &key;
  }
  return nullptr;
}

// A sign and an integer literal of the script language; whatever follows the literal is ignored.
std::optional<Int> ReadNumber(TextView text) {
  StringStream stream(text);
  const bool negative = stream.Consume(u'-');
  if (!negative) stream.Consume(u'+');
  // At most one sign is taken and a digit must follow it, so "-+5" and plain words yield nothing.
  // That is how ReadIndex tells a number from a name.
  if (!IsDigit(stream.Current())) return std::nullopt;
  try {
    const Int number = LexicalAnalyzer::ReadInt64(stream, false);
    return negative ? WrappingNegate(number) : number;
  } catch (const CodeVE&) {
    return std::nullopt;
  }
}

// Takes the digits right after the first "CHARA" in any case: "Chara12_x.csv" gives 12. Without
// that prefix, or with no digits behind it, the result is 0.
Int NumberInFilename(TextView filename) {
  constexpr TextView kPrefix = u"CHARA";
  const Text name = ToUpper(filename);
  const size_t prefix = name.find(kPrefix);
  if (prefix == Text::npos) return 0;
  const auto digits = name.begin() + prefix + kPrefix.size();
  return ParseInteger<Int>(TextView(digits, std::find_if_not(digits, name.end(), IsDigit))).value_or(0);
}

// One reading of a character file.
class CharacterFile {
 public:
  // The name is kept as a view, so the text behind it must outlive this object. The array lengths
  // in data must be final, because indexes are checked against them.
  CharacterFile(const ConstantData& data, TextView name) : data_(data), name_(name) {}

  void ApplyLine(const CsvLine& line) {
    if (line[0].empty()) return line.Warn(u"\",\"で始まっています");
    // Has to precede the test below, since this is the line that creates the character.
    if (Equals(line[0], u"NO", Config::SCVariable) || line[0] == u"番号") return ApplyNumber(line);
    if (!character_) return line.Warn(u"番号が定義される前に他のデータが始まりました");

    // Makes the remaining keys independent of case, while NO above follows the configured
    // comparison.
    const Text key = ToUpper(line[0]);
    if (const NameKey* name = FindKey(kNameKeys, key)) {
      (*character_).*name->name = line[1];
    } else if (const ArrayKey* array = FindKey(kArrayKeys, key)) {
      ApplyElement(line, key, *array);
    } else {
      line.Warn(UnknownIdentifierMessage(line[0]));
    }
  }

  // Absent when the file gave no number.
  std::optional<CharacterTemplate>& Character() { return character_; }

 private:
  void ApplyNumber(const CsvLine& line) {
    // The first number stands and the later line is dropped.
    if (character_) return line.Warn(u"番号が二重に定義されました");
    const auto number = ParseInteger<Int>(line[1]);
    // No character is created then, so the data lines that follow are turned away as well.
    if (!number) return line.Warn(Concat(line[1], u"を整数値に変換できません"));
    character_.emplace(*number, data_);
    // The number from the file name is kept apart from the one written in the file; the two may
    // differ.
    character_->csvNo = NumberInFilename(name_);
  }

  void ApplyElement(const CsvLine& line, TextView written_key, const ArrayKey& key) {
    const int slot = SlotOf(key.array);
    const int length = key.values ? data_.CharacterIntArrayLength[slot] : data_.CharacterStrArrayLength[slot];
    // A length of 0 marks a forbidden variable, which is reported as such and not as an index out
    // of range.
    if (length == 0) return line.Warn(Concat(written_key, u"は禁止設定された変数です"), 2);
    const auto index = ReadIndex(line, key.array, length);
    if (!index) return;
    // Only CSTR needs a third field. For the numeric arrays a missing or unreadable value counts
    // as 1, so "TALENT,5" sets element 5 to 1.
    if (!key.values && line.size() < 3) return line.Warn(u"三つ目の識別子がありません");

    // insert_or_assign overwrites an existing element and reports false for it, so the last line
    // wins and the warning follows.
    const bool is_new =
        key.values ? ((*character_).*key.values).insert_or_assign(*index, ReadNumber(line[2]).value_or(1)).second
                   : character_->CStr.insert_or_assign(*index, Text(line[2])).second;
    if (!is_new) line.Warn(Concat(written_key, u"の", *index, u"番目の要素は既に定義されています(上書きします)"));
  }

  // The element that the second field means, by number or by name; nothing, after a warning, when there is none.
  std::optional<int> ReadIndex(const CsvLine& line, VariableCode array, int length) const {
    const TextView field = line[1];
    // Tried before the names, and text after the digits is ignored, so a field like "3rd" means
    // element 3. A number out of range is not looked up as a name.
    if (const auto number = ReadNumber(field)) {
      if (IsIndexOf(*number, length)) return Low32(*number);
      // RELATION is indexed by number alone, so it never reaches the dictionary below.
      line.Warn(Concat(*number, u"は配列の範囲外です"));
    } else if (array == VariableCode::RELATION) {
      line.Warn(field.empty() ? u"二つ目の識別子がありません" : UnknownIdentifierMessage(field));
    } else {
      TextView file;
      // The call also fills in file, which the message below uses to say where the name was
      // expected.
      const KeywordDictionary& names = *data_.GetKeywordDictionary(file, array, ConstantData::kAnyPosition);
      const auto found = names.find(field);
      // A name table can be longer than its array, so a known name may still lie past the end.
      if (found != names.end() && found->second < length) return found->second;
      line.Warn(found == names.end() ? Concat(file, u"に\"", field, u"\"の定義がありません")
                                     : Concat(u'"', field, u"\"は配列の範囲外です"));
    }
    return std::nullopt;
  }

  const ConstantData& data_;
  const TextView name_;
  std::optional<CharacterTemplate> character_;
};

// With CompatiSPChara an SP character may share its number with an ordinary one.
void WarnOfRepeatedNumbers(const std::vector<CharacterTemplate>& templates) {
  std::map<std::pair<Int, bool>, const CharacterTemplate*> seen;
  for (const CharacterTemplate& character : templates) {
    // try_emplace keeps the first character with a number, so later ones are compared with that.
    // An ordinary and an SP character numbered 5 have different keys with the option on; with it
    // off both become (5, false) and draw the warning.
    const auto [first, is_new] =
        seen.try_emplace({character.No, Config::CompatiSPChara && character.IsSpchara()}, &character);
    if (is_new) continue;
    Text message = Concat(u"番号", character.No, u"のキャラが複数回定義されています");
    // Can differ only with the option off, because otherwise equal keys mean equal kinds. The hint
    // to turn it on therefore appears only where it helps.
    if (first->second->IsSpchara() != character.IsSpchara()) {
      message += u"(SPキャラとして定義するには互換性オプション「SPキャラを使用する」をONにしてください)";
    }
    ParserMediator::Warn(message, nullptr, 1);
  }
}

}  // namespace

void ConstantData::LoadCharacterData(TextView csv_dir, VokunaConsole& console, bool report) {
  if (!FolderExists(csv_dir)) return;
  // The variants matter where file names are matched by case.
  for (const TextView pattern : {u"Chara*.csv", u"Chara*.CSV", u"CHARA*.CSV", u"CHARA*.csv"}) {
    for (const Config::ListedFile& listed : Config::GetFiles(csv_dir, pattern)) {
      CharacterFile file(*this, listed.name);
      ReadCsvFile(listed.path, listed.name, console, report, [&](const CsvLine& line) {
        file.ApplyLine(line);
        return true;
      });
      // A file that never gave a valid number adds no template.
      if (file.Character()) templates_.push_back(std::move(*file.Character()));
    }
  }

  // A stable sort keeps characters with the same number in the order in which they were read, so
  // the repeats are reported against the first one.
  std::stable_sort(templates_.begin(), templates_.end(), [](auto& a, auto& b) { return a.No < b.No; });
  for (CharacterTemplate& character : templates_) {
    // Covers both a missing call name and one that was given as empty text.
    if (Config::CompatiCALLNAME && (!character.Callname || character.Callname->empty())) {
      character.Callname = character.Name;
    }
    character.SetSpFlag();
  }
  // Comes after the loop, because it asks IsSpchara and the SP flags are set there.
  WarnOfRepeatedNumbers(templates_);
}

}  // namespace vokuna
