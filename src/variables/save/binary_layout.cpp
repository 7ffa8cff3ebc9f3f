/*
 * Writes and reads what follows a binary save's header: a count with one block of records for each
 * character, and a flat run of variable records. The reading side follows the writing order
 * through one shared reader, so each value has to be consumed even where no variable takes it.
 * Records are matched to variables by name through one lookup, which turns away constants,
 * private, local and calculated ones.
 */
#include "variables/save/binary_layout.h"

#include "app/errors.h"
#include "app/global_static.h"
#include "script/identifier_dictionary.h"
#include "variables/variable_data.h"

namespace vokuna::BinaryLayout {
namespace {

constexpr int kMaxCharacterDimension = 2;
constexpr int kMaxDimension = 3;

// A character takes tens of kilobytes, and its shortest record one byte. More than this many are made only once the
// file has proved to hold them all.
constexpr Int kMaxUnprovenCharacters = 1000;

[[noreturn]] void ThrowBadTag() { throw FileVE(u"データ異常"); }

// Null unless the name is that of a variable that a file may set.
VariableToken* FindLoadable(TextView name) {
  const IdentifierDictionary& names = *GlobalStatic::IdentifierDictionary;
  if (names.getVarTokenIsForbid(name) || GlobalStatic::VariableData->FindLocalFamily(name)) return nullptr;
  VariableToken* token = names.GetVariableToken(name, std::nullopt, false);
  return token && !token->IsConst() && !token->IsPrivate() && !token->IsLocal() && !token->IsCalc() ? token : nullptr;
}

void WriteCharacter(VyrBinaryDataWriter& writer, const VariableData& store, CharacterData& character) {
  for (const auto& [name, token] : store.GetVarTokenDic()) {
    if (token->IsSavedata() && token->IsCharacterData()) writer.WriteWithKey(SavedVariable(*token, &character));
  }
  // Written as soon as such variables are declared, even if none of them is saved. ReadCharacter
  // tells the two kinds apart by this tag alone.
  if (!store.UserDefinedCharaVarList().empty()) writer.WriteSeparator();
  for (VariableToken* token : store.UserDefinedCharaVarList()) {
    if (token->IsSavedata()) writer.WriteWithKey(SavedVariable(*token, &character));
  }
  writer.WriteEOC();
}

// Without a character the record is skipped.
void ReadCharacter(VyrBinaryDataReader& reader, CharacterData* character) {
  for (bool declared = false;;) {
    const VyrBinaryDataReader::RecordHead head = reader.ReadVariableCode();
    if (head.type == VyrSaveDataType::EOC || head.type == VyrSaveDataType::EndOfFile) return;
    if (head.type == VyrSaveDataType::Separator) {
      declared = true;
      continue;
    }
    if (!head.IsValue(kMaxCharacterDimension)) ThrowBadTag();
    VariableToken* token = character ? FindLoadable(head.key) : nullptr;
    // A name that has since changed from built-in to declared, or back, stands on the wrong side
    // of the separator and is dropped. A declared variable must also still be marked as saved.
    const bool applies =
        token && token->IsCharacterData() && token->IsDeclaredKind() == declared && (!declared || token->IsSavedata());
    reader.ReadValue(head.type, applies ? std::optional(SavedVariable(*token, character)) : std::nullopt);
  }
}

}  // namespace

void WriteCharacters(VyrBinaryDataWriter& writer, const VariableData& store,
                     std::span<CharacterData* const> characters) {
  writer.WriteInt64(std::ssize(characters));
  for (CharacterData* character : characters) WriteCharacter(writer, store, *character);
}

void ReadCharacters(VyrBinaryDataReader& reader, const VariableData& store, Int count, CharacterList& list) {
  if (count > kMaxUnprovenCharacters) {
    // The copy has its own position, so this pass leaves the real reader at the first record. A
    // count of 5000 in a file with 3 characters throws here, before any character is made.
    VyrBinaryDataReader trial = reader;
    for (Int i = 0; i < count; ++i) ReadCharacter(trial, nullptr);
  }
  // A negative count would turn into a huge size in the cast; it makes no characters at all.
  if (count > 0) CharacterData::ClaimFor(store, static_cast<size_t>(count));
  for (Int i = 0; i < count; ++i) {
    // The character joins the list before its record is read, so a record that throws leaves it
    // there. LoadChara therefore passes a list of its own.
    ReadCharacter(reader, list.emplace_back(std::make_unique<CharacterData>(store)).get());
  }
}

void WriteVariables(VyrBinaryDataWriter& writer, const VariableData& store, bool global) {
  const auto write_if_saved = [&](VariableToken& token) {
    if (token.IsSavedata() && !token.IsCharacterData() && token.IsGlobal() == global) {
      writer.WriteWithKey(SavedVariable(token));
    }
  };
  for (const auto& [name, token] : store.GetVarTokenDic()) write_if_saved(*token);
  for (VariableToken* token : global ? store.UserDefinedGlobalVarList() : store.UserDefinedStaticVarList()) {
    write_if_saved(*token);
  }
}

void ReadVariables(VyrBinaryDataReader& reader) {
  for (;;) {
    const VyrBinaryDataReader::RecordHead head = reader.ReadVariableCode();
    if (head.type == VyrSaveDataType::EndOfFile) return;
    // EOC and Separator are no values, so outside a character they are errors too.
    if (!head.IsValue(kMaxDimension)) ThrowBadTag();
    VariableToken* token = FindLoadable(head.key);
    // Neither the saved nor the global flag is checked, because SaveVariable writes variables
    // without regard to them.
    const bool applies = token && !token->IsCharacterData();
    reader.ReadValue(head.type, applies ? std::optional(SavedVariable(*token)) : std::nullopt);
  }
}

}  // namespace vokuna::BinaryLayout
