/*
 * Answers length and SP questions about a single character template. Lengths are not kept in the
 * template: each request goes to the ArraySizes object whose address the constructor took, so that
 * object must outlive the template. The SP mark is a cached reading of CFLAG element 0, so
 * SetSpFlag has to run again whenever that element changes.
 */
#include "loader/character_template.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "loader/array_sizes.h"
#include "variables/variable_code.h"

namespace vokuna {
namespace {

[[noreturn]] void ThrowUnknownKind() { ThrowCodeVE(u"存在しないキーを参照しました"); }

}  // namespace

int CharacterTemplate::ArrayLength(CharacterIntData kind) const {
  const auto length = [this](VariableCode code) { return sizes_->CharacterIntArrayLength[SlotOf(code)]; };
  switch (kind) {
    case CharacterIntData::BASE:
      return std::max(length(VariableCode::BASE), length(VariableCode::MAXBASE));
    case CharacterIntData::ABL:
      return length(VariableCode::ABL);
    case CharacterIntData::TALENT:
      return length(VariableCode::TALENT);
    case CharacterIntData::MARK:
      return length(VariableCode::MARK);
    case CharacterIntData::EXP:
      return length(VariableCode::EXP);
    case CharacterIntData::RELATION:
      return length(VariableCode::RELATION);
    case CharacterIntData::CFLAG:
      return length(VariableCode::CFLAG);
    case CharacterIntData::EQUIP:
      return length(VariableCode::EQUIP);
    case CharacterIntData::JUEL:
      return length(VariableCode::JUEL);
  }
  // The switch has no default; only a value outside the enumeration gets here.
  ThrowUnknownKind();
}

int CharacterTemplate::ArrayStrLength(CharacterStrData kind) const {
  if (kind != CharacterStrData::CSTR) ThrowUnknownKind();
  return sizes_->CharacterStrArrayLength[SlotOf(VariableCode::CSTR)];
}

void CharacterTemplate::SetSpFlag() {
  // An element that the file left out counts as 0: {0: 2} makes an SP character, while {0: 0} and
  // an empty map do not.
  const auto flag = CFlag.find(0);
  is_sp_chara_ = flag != CFlag.end() && flag->second != 0;
}

void RequireSpCharacterOption() {
  if (Config::CompatiSPChara) return;
  ThrowCodeVE(u"SPキャラ関係の機能は標準では使用できません(互換性オプション「SPキャラを使用する」をONにしてください)");
}

}  // namespace vokuna
