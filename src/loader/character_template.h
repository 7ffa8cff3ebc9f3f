#pragma once

#include <map>
#include <optional>

#include "platform/types.h"

namespace vokuna {

struct ArraySizes;

enum class CharacterIntData { BASE, ABL, TALENT, MARK, EXP, RELATION, CFLAG, EQUIP, JUEL };
enum class CharacterStrData { NAME, CALLNAME, NICKNAME, MASTERNAME, CSTR };

// One character file: the number, the names and those array elements that the file gives a value.
class CharacterTemplate {
 public:
  using Values = std::map<int, Int>;

  CharacterTemplate(Int number, const ArraySizes& sizes) : No(number), sizes_(&sizes) {}

  // For BASE this is the larger of the BASE and MAXBASE lengths.
  int ArrayLength(CharacterIntData kind) const;
  // Only CSTR has a length; the other kinds raise a script error.
  int ArrayStrLength(CharacterStrData kind) const;

  bool IsSpchara() const { return is_sp_chara_; }
  void SetSpFlag();

  Int No;
  std::optional<Text> Name;
  std::optional<Text> Callname;
  std::optional<Text> Nickname;
  std::optional<Text> Mastername;

  // Every index lies inside the array of that name. BASE starts from Maxbase too, but may be the shorter array.
  Values Maxbase;
  Values Mark;
  Values Exp;
  Values Abl;
  Values Talent;
  Values Relation;
  Values CFlag;
  Values Equip;
  Values Juel;
  std::map<int, Text> CStr;

  // The number after "CHARA" in the file's name.
  Int csvNo = 0;

 private:
  const ArraySizes* sizes_;
  bool is_sp_chara_ = false;
};

// Raises a script error unless the configuration allows SP characters.
void RequireSpCharacterOption();

}  // namespace vokuna
