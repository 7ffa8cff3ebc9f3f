/*
 * Decides which variables a text save holds and in what order, and drives the writer and the
 * reader with lists made by the same builders, so that both sides stay in step. Positional records
 * come first and have nothing but their order to identify them; keyed sections follow behind the
 * start marker. Reordering a positional record or the sections therefore changes what existing
 * files mean. When a slot is loaded, the version behind the marker decides which sections are
 * asked for.
 */
#include "variables/save/text_layout.h"

#include "platform/arithmetic.h"
#include "variables/variable_data.h"

namespace vokuna::TextLayout {
namespace {

using namespace VariableFlag;

// Characters have had 2-D sections, and the store sections of declared variables, since these versions.
constexpr int kFirstVersionWithCharacterGrids = 1803;
constexpr int kFirstVersionWithDeclaredSections = 1808;

using Tokens = std::vector<VariableToken*>;

// A keyed section holds the variables of one kind. It is there even when there are none.
struct Section {
  // Used on reading, to tell the reader which type and dimension to parse; writing goes by the
  // variables alone.
  VariableTraits kind;
  Tokens variables;
};
using Sections = std::vector<Section>;

// The variables of one kind that a file holds by position, in slot order.
void AddSlots(Tokens& tokens, const VariableData& store, uint32_t kind) {
  const int count = SavedSlotCount(kind);
  const size_t first = tokens.size();
  // Appends behind the slots already there, so that several kinds can share a record: with 5
  // tokens present and a count of 3, slots 0 to 2 land at 5 to 7.
  tokens.resize(first + count);
  for (const VariableCode code : AllVariableCodes()) {
    if (KindOf(code) != kind || SlotOf(code) >= count || HasFlag(code, kUnchangeable | kCalc)) continue;
    tokens[first + SlotOf(code)] = &store.GetSystemVariableToken(code);
  }
}

Tokens FixedCharacterRecord(const VariableData& store) {
  Tokens tokens;
  AddSlots(tokens, store, kCharacterData | kString);
  AddSlots(tokens, store, kCharacterData | kInteger);
  AddSlots(tokens, store, kCharacterData | kInt1D);
  return tokens;
}

Tokens FixedStoreRecord(const VariableData& store) {
  Tokens tokens;
  AddSlots(tokens, store, kInt1D);
  AddSlots(tokens, store, kStr1D);
  return tokens;
}

Tokens FixedGlobalRecord(const VariableData& store) {
  return {&store.GetSystemVariableToken(VariableCode::GLOBAL), &store.GetSystemVariableToken(VariableCode::GLOBALS)};
}

// For each dimension a section of strings and then one of integers.
template <typename Members>
Sections MakeSections(int first_dimension, int last_dimension, Members members_of_kind) {
  constexpr uint32_t kDimensionFlags[] = {0, kArray1D, kArray2D, kArray3D};
  Sections sections;
  for (int dimension = first_dimension; dimension <= last_dimension; ++dimension) {
    for (const uint32_t type : {kString, kInteger}) {
      // The kind carries type and dimension but no binding. Dimensions 0 to 1 give string scalars,
      // integer scalars, string arrays and integer arrays, in that order.
      const uint32_t kind = type | kDimensionFlags[dimension];
      sections.push_back({VariableTraits(VariableCode(kind)), members_of_kind(kind)});
    }
  }
  return sections;
}

Sections BuiltInSections(const VariableData& store, uint32_t binding, int last_dimension) {
  return MakeSections(0, last_dimension, [&](uint32_t kind) {
    Tokens tokens;
    // The binding goes into the lookup alone, since the reader is told just type and dimension.
    for (const VariableCode code : VariableIdentifier::GetExtSaveList(kind | binding)) {
      tokens.push_back(&store.GetSystemVariableToken(code));
    }
    return tokens;
  });
}

// Without grids the dimensions stop at 1, which gives four sections for each character instead of
// six.
Sections CharacterSections(const VariableData& store, bool with_grids) {
  return BuiltInSections(store, kCharacterData, with_grids ? 2 : 1);
}

Sections StoreSections(const VariableData& store) { return BuiltInSections(store, 0, 3); }

// Starts at dimension 1, because a declaration with fewer dimensions is refused.
Sections DeclaredSections(const std::vector<UserDefinedVariableToken*>& declared) {
  return MakeSections(1, 3, [&](uint32_t kind) {
    Tokens tokens;
    for (VariableToken* token : declared) {
      if (token->IsSavedata() && KindOf(token->Code()) == kind) tokens.push_back(token);
    }
    return tokens;
  });
}

void Write(VyrDataWriter& writer, const Tokens& record, CharacterData* owner = nullptr) {
  for (VariableToken* token : record) writer.Write(SavedVariable(*token, owner));
}

void Read(VyrDataReader& reader, const Tokens& record, CharacterData* owner = nullptr) {
  for (VariableToken* token : record) reader.Read(SavedVariable(*token, owner));
}

void Write(VyrDataWriter& writer, const Sections& sections, CharacterData* owner = nullptr) {
  for (const Section& section : sections) {
    for (VariableToken* token : section.variables) writer.WriteExtended(SavedVariable(*token, owner));
    // Written even when no variable produced an entry, because sections are told apart by their
    // order alone.
    writer.VokSeparete();
  }
}

// Nothing is stored until all the sections have been read.
void Read(VyrDataReader& reader, const Sections& sections, CharacterData* owner = nullptr) {
  // The guarantee covers one call: when the sections of the second character are damaged, the
  // first already has its values.
  std::vector<KeyedSection> read;
  for (const Section& section : sections) {
    read.push_back(reader.ReadExtended(section.kind.IsString(), section.kind.Dimension()));
  }
  for (size_t i = 0; i < sections.size(); ++i) {
    for (VariableToken* token : sections[i].variables) {
      // Names in the file that match no variable are dropped, and a variable without an entry
      // keeps the value it has.
      const auto entry = read[i].find(token->Name());
      if (entry != read[i].end()) entry->second.CopyTo(SavedVariable(*token, owner));
    }
  }
}

}  // namespace

void WriteSlot(VyrDataWriter& writer, const VariableData& store) {
  const CharacterList& characters = store.CharacterList();
  // Comes first because nothing written here marks the end of the character records; the reader
  // makes as many characters as this says.
  writer.Write(std::ssize(characters));
  const Tokens character_record = FixedCharacterRecord(store);
  for (const auto& character : characters) Write(writer, character_record, character.get());
  Write(writer, FixedStoreRecord(store));

  writer.VokStart();
  const Sections character_sections = CharacterSections(store, true);
  for (const auto& character : characters) Write(writer, character_sections, character.get());
  Write(writer, StoreSections(store));
  Write(writer, DeclaredSections(store.UserDefinedStaticVarList()));
}

void ReadSlot(VyrDataReader& reader, VariableData& store) {
  const int count = Low32(reader.ReadInt64());
  CharacterList& characters = store.CharacterList();
  characters.clear();
  const Tokens character_record = FixedCharacterRecord(store);
  for (int i = 0; i < count; ++i) {
    // The character joins the list before its record is read, so one that fails halfway stays
    // there with what it got.
    Read(reader, character_record, characters.emplace_back(std::make_unique<CharacterData>(store)).get());
  }
  Read(reader, FixedStoreRecord(store));

  // A file without the marker still loads, and the variables of the sections keep their values.
  // The version is known only after this call.
  if (!reader.SeekVokStart()) return;
  const Sections character_sections = CharacterSections(store, reader.DataVersion() >= kFirstVersionWithCharacterGrids);
  for (const auto& character : characters) Read(reader, character_sections, character.get());
  Read(reader, StoreSections(store));
  // At version 1807 reading stops at the built-in sections, and declared variables keep their
  // values.
  if (reader.DataVersion() >= kFirstVersionWithDeclaredSections) {
    Read(reader, DeclaredSections(store.UserDefinedStaticVarList()));
  }
}

void WriteGlobal(VyrDataWriter& writer, const VariableData& store) {
  Write(writer, FixedGlobalRecord(store));
  writer.VokStart();
  Write(writer, DeclaredSections(store.UserDefinedGlobalVarList()));
}

void ReadGlobal(VyrDataReader& reader, VariableData& store) {
  Read(reader, FixedGlobalRecord(store));
  if (reader.SeekVokStart()) Read(reader, DeclaredSections(store.UserDefinedGlobalVarList()));
}

}  // namespace vokuna::TextLayout
