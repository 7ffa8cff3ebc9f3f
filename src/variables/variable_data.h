#pragma once

#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/types.h"
#include "variables/chara_token.h"
#include "variables/character_data.h"
#include "variables/user_defined_token.h"
#include "variables/variable_local.h"

namespace vokuna {

class ConstantData;
class GameBase;
struct UserDefinedVariableData;

// The variable store of one loaded game: it owns every token, every array and the characters. Arrays never move, so a
// span of one stays good for the whole game.
class VariableData {
 public:
  struct NamedToken {
    TextView name;
    VariableToken* token;
  };

  // Both arguments must outlive the store.
  VariableData(const vokuna::GameBase& gamebase, const ConstantData& constant);
  VariableData(const VariableData&) = delete;
  VariableData& operator=(const VariableData&) = delete;

  const vokuna::GameBase& GameBase() const { return gamebase_; }
  const ConstantData& Constant() const { return constant_; }

  vokuna::CharacterList& CharacterList() { return characters_; }
  const vokuna::CharacterList& CharacterList() const { return characters_; }
  const CharacterLayout& Layout() const { return layout_; }

  // The built-in names in the order in which binary save files hold them.
  const std::vector<NamedToken>& GetVarTokenDic() const { return named_tokens_; }
  std::vector<NamedToken> GetVarTokenDicClone() const { return named_tokens_; }
  // LOCAL, ARG, LOCALS and ARGS.
  std::span<VariableLocal> GetLocalvarTokenDic() { return local_families_; }
  // Null for a name that is none of the four.
  VariableLocal* FindLocalFamily(TextView name);

  // The variable must be a built-in one and not local. Only by their codes can the unnamed slots be reached.
  VariableToken& GetSystemVariableToken(VariableCode code) const;
  VariableToken& GetSystemVariableToken(TextView name) const;

  // The flat cells of a built-in variable that is not bound to characters; none when it is disabled, one for a scalar.
  std::span<Int> IntArray(VariableCode code) const { return BuiltInArray(code).Ints(); }
  std::span<Text> StrArray(VariableCode code) const { return BuiltInArray(code).Strs(); }

  UserDefinedVariableToken* CreateUserDefVariable(const UserDefinedVariableData& data);
  UserDefinedVariableToken* CreatePrivateVariable(const UserDefinedVariableData& data);
  UserDefinedCharaVariableToken* CreateUserDefCharaVariable(const UserDefinedVariableData& data);

  // The declared variables in the order of their creation: the static ones of headers and functions without GLOBAL,
  // those with GLOBAL, and those with CHARADATA. The saved ones among them say so themselves.
  const std::vector<UserDefinedVariableToken*>& UserDefinedStaticVarList() const { return declared_statics_; }
  const std::vector<UserDefinedVariableToken*>& UserDefinedGlobalVarList() const { return declared_globals_; }
  const std::vector<UserDefinedCharaVariableToken*>& UserDefinedCharaVarList() const { return declared_charas_; }

  // Resets the built-in variables but GLOBAL and GLOBALS, and forgets the last load. The characters stay.
  void SetDefaultValue();
  // Resets GLOBAL, GLOBALS and the variables declared with GLOBAL.
  void SetDefaultGlobalValue();
  // Resets the local families and the other static declared variables.
  void SetDefaultLocalValue();

  // Of the save slot that was loaded last.
  Int LastLoadVersion = -1;
  Int LastLoadNo = -1;
  Text LastLoadText;

 private:
  template <typename Token>
  Token* Adopt(std::unique_ptr<Token> token);
  std::unique_ptr<VariableToken> MakeBuiltInToken(VariableCode code);
  void RegisterBuiltInTokens();
  ArrayRef BuiltInArray(VariableCode code) const;
  void ResetBuiltInArrays(bool global);

  const vokuna::GameBase& gamebase_;
  const ConstantData& constant_;

  ArrayPool pool_;
  CharacterLayout layout_;
  vokuna::CharacterList characters_;
  std::array<VariableLocal, 4> local_families_;

  std::vector<std::unique_ptr<VariableToken>> tokens_;
  std::unordered_map<VariableCode, VariableToken*> built_in_tokens_;
  std::vector<NamedToken> named_tokens_;
  std::vector<UserDefinedVariableToken*> declared_statics_;
  std::vector<UserDefinedVariableToken*> declared_globals_;
  std::vector<UserDefinedCharaVariableToken*> declared_charas_;
};

}  // namespace vokuna
