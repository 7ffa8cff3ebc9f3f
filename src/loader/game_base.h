#pragma once

#include <optional>

#include "platform/types.h"

namespace vokuna {

// The identity of a game, as its "GAMEBASE.CSV" declares it.
class GameBase {
 public:
  // Returns false only when the game asks for a newer interpreter. A missing file leaves the defaults.
  bool LoadGameBaseCsv(TextView path);

  // 1000 reads "1.00" and 1005 reads "1.005".
  Text ScriptVersionText() const;

  // Whether this game may load a save with that game code or that version. Code 0 belongs to every game.
  bool UniqueCodeEqualTo(Int code) const { return code == 0 || code == ScriptUniqueCode; }
  bool CheckVersion(Int version) const;

  Text ScriptAutherName;
  Text ScriptDetail;
  Text ScriptYear;
  Text ScriptTitle;
  Int ScriptUniqueCode = 0;
  Int ScriptVersion = 0;
  bool ScriptVersionDefined = false;
  Int ScriptCompatibleMinVersion = -1;
  Text Compatible_VokunaVer = u"0.000.0.0";
  std::optional<Text> ScriptWindowTitle;
  Int DefaultCharacter = -1;
  Int DefaultNoItem = 0;
};

}  // namespace vokuna
