/*
 * Gives access to variables of which each character has its own cells. The constructor reserves a
 * place in the common layout, and `offset_` is that place in every character. An access checks the
 * character's position, finds its data and views the cells from `offset_` on. Names are the
 * exception: they are written through SetName.
 */
#include "variables/chara_token.h"

#include "app/errors.h"
#include "loader/user_defined_variable_data.h"
#include "platform/arithmetic.h"
#include "variables/user_defined_token.h"

namespace vokuna {
namespace {

constexpr TextView kNoun = u"キャラクタ配列変数";

}  // namespace

CharaVariableToken::CharaVariableToken(VariableCode code, const ArrayShape& shape, const CharacterList& characters,
                                       CharacterLayout& layout)
    : StorageToken(code, shape), characters_(characters), offset_(layout.Reserve(code, shape)) {}

int CharaVariableToken::GetLength() const {
  if (Dimension() > 1) {
    ThrowCodeVE(Dimension(), u"次元配列型のキャラ変数", name_, u"の長さを次元を指定せずに取得しようとしました");
  }
  return GetLength(0);
}

int CharaVariableToken::GetLength(Int dimension) const {
  // Tested before the index, because a scalar has no valid dimension and would otherwise get the
  // message about a missing one.
  if (Dimension() == 0) Fail(u"非配列型のキャラ変数", u"の長さを取得しようとしました");
  if (!IsIndexOf(dimension, Dimension())) {
    Fail(u"配列型変数のキャラ変数", u"の存在しない次元の長さを取得しようとしました");
  }
  // The shape is the same for all characters, so no position is needed.
  return shape_.lengths[dimension];
}

ArrayRef CharaVariableToken::GetArrayChara(Int chara_pos) const {
  return Dimension() == 0 ? VariableToken::GetArrayChara(chara_pos) : ArrayAt(chara_pos);
}

ArrayRef CharaVariableToken::ArrayOf(CharacterData& character) const {
  // Texts and integers lie in separate cells, and the offset counts in those of the variable's own
  // type.
  if (IsString()) return {character.Cells<Text>() + offset_, shape_};
  return {character.Cells<Int>() + offset_, shape_};
}

ArrayRef CharaVariableToken::ArrayAt(Int chara_pos) const { return ArrayOf(CharacterAt(chara_pos)); }

void CharaVariableToken::CheckIndices(const Indices& indices, const IndexMask& do_check) const {
  // The first index is the character's position, the element's indices follow.
  if (do_check[0]) CheckPosition(indices[0]);
  CheckElementIndices(indices, do_check, kNoun);
}

CharacterData& CharaVariableToken::CharacterAt(Int chara_pos) const {
  CheckPosition(chara_pos);
  return *characters_[chara_pos];
}

void CharaVariableToken::CheckPosition(Int chara_pos) const {
  // With three characters, positions 0 to 2 pass; -1 and 3 throw.
  if (!IsIndexOf(chara_pos, characters_.size())) {
    ThrowCodeVE(kNoun, name_, u"の第１引数(", chara_pos, u")はキャラ登録番号の範囲外です");
  }
}

void CharaNameToken::SetValue(Text value, const Indices& indices) {
  CharacterAt(indices[0]).SetName(Code(), std::move(value));
}

// A name is a single text, so the range is ignored.
void CharaNameToken::SetValueAll(const Text& value, int, int, Int chara_pos) {
  CharacterAt(chara_pos).SetName(Code(), value);
}

UserDefinedCharaVariableToken::UserDefinedCharaVariableToken(const UserDefinedVariableData& data,
                                                             const CharacterList& characters, CharacterLayout& layout)
    : CharaVariableToken(CodeOf(data), ShapeOf(data), characters, layout) {
  // These members belong to a base class, so they can be set only in the body.
  name_ = data.Name;
  is_global_ = data.Global;
  is_savedata_ = data.Save;
}

}  // namespace vokuna
