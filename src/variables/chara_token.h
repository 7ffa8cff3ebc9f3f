#pragma once

#include "variables/character_data.h"
#include "variables/variable_token.h"

namespace vokuna {

struct UserDefinedVariableData;

// A variable of which every character has its own cells. The token finds the character anew on every access.
class CharaVariableToken : public StorageToken {
 public:
  // Reserves the variable's cells in the layout.
  CharaVariableToken(VariableCode code, const ArrayShape& shape, const CharacterList& characters,
                     CharacterLayout& layout);

  int GetLength() const override;
  int GetLength(Int dimension) const override;
  ArrayRef GetArrayChara(Int chara_pos) const override;

  // This variable's cells in a character, which need not be registered. A scalar is an array of one cell.
  ArrayRef ArrayOf(CharacterData& character) const;

  const CharacterList& Characters() const { return characters_; }
  // Where the variable begins among the integers or the texts of a character.
  size_t Offset() const { return offset_; }

 protected:
  ArrayRef ArrayAt(Int chara_pos) const final;
  void CheckIndices(const Indices& indices, const IndexMask& do_check) const final;

  CharacterData& CharacterAt(Int chara_pos) const;

 private:
  void CheckPosition(Int chara_pos) const;

  const CharacterList& characters_;
  size_t offset_;
};

// NAME, CALLNAME, NICKNAME or MASTERNAME, for which the character also records whether it was ever set.
class CharaNameToken final : public CharaVariableToken {
 public:
  using CharaVariableToken::CharaVariableToken;
  using CharaVariableToken::SetValue;
  using CharaVariableToken::SetValueAll;

  void SetValue(Text value, const Indices& indices) override;
  void SetValueAll(const Text& value, int start, int end, Int chara_pos) override;
};

// A variable declared with CHARADATA.
class UserDefinedCharaVariableToken final : public CharaVariableToken {
 public:
  UserDefinedCharaVariableToken(const UserDefinedVariableData& data, const CharacterList& characters,
                                CharacterLayout& layout);
};

// Null for a variable that is not bound to characters.
inline const CharaVariableToken* AsChara(const VariableToken& token) {
  return token.IsCharacterData() ? static_cast<const CharaVariableToken*>(&token) : nullptr;
}

}  // namespace vokuna
