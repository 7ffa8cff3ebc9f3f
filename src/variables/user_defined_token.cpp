/*
 * Turns variable declarations into tokens and switches a token's current array as calls of its
 * function begin and end. Construction checks the dimension, then derives code and shape from it.
 * A DYNAMIC variable keeps an array for each recursion depth, while a REF parameter has none until
 * it is bound to a variable that passed the checks here.
 */
#include "variables/user_defined_token.h"

#include <algorithm>

#include "app/errors.h"
#include "loader/user_defined_variable_data.h"
#include "variables/frame_slots.h"

namespace vokuna {
namespace {

// A string counts as its bare object, without any characters it keeps elsewhere.
size_t BytesOf(const ArrayRef& array) { return array.Shape().Size() * (array.IsString() ? sizeof(Text) : sizeof(Int)); }

// CodeOf indexes its tables by dimension and ShapeOf copies the lengths into a fixed array, so
// both check here first.
void CheckDimension(const UserDefinedVariableData& data) {
  const int limit = data.CharaData ? 2 : 3;
  if (data.Dimension < 1 || data.Dimension > limit || std::ssize(data.Lengths) != data.Dimension) {
    throw ExeVE(u"異常な変数宣言");
  }
}

}  // namespace

VariableCode CodeOf(const UserDefinedVariableData& data) {
  using enum VariableCode;
  // By dimension, then integer or string.
  constexpr VariableCode kCharacter[2][2] = {{CVAR, CVARS}, {CVAR2D, CVARS2D}};
  constexpr VariableCode kReference[3][2] = {{REF, REFS}, {REF2D, REFS2D}, {REF3D, REFS3D}};
  constexpr VariableCode kPlain[3][2] = {{VAR, VARS}, {VAR2D, VARS2D}, {VAR3D, VARS3D}};

  CheckDimension(data);
  // Character data is tested first, so it wins over a reference. A plain 2-D string then takes
  // codes[1][1], which is VARS2D.
  const auto* codes = data.CharaData ? kCharacter : data.Reference ? kReference : kPlain;
  return codes[data.Dimension - 1][data.TypeIsStr];
}

ArrayShape ShapeOf(const UserDefinedVariableData& data) {
  CheckDimension(data);
  ArrayShape shape;
  shape.dimension = data.Dimension;
  std::copy(data.Lengths.begin(), data.Lengths.end(), shape.lengths.begin());
  return shape;
}

UserDefinedVariableToken::UserDefinedVariableToken(const UserDefinedVariableData& data, ArrayPool& pool)
    : ArrayToken(CodeOf(data), ShapeOf(data), pool, {data.DefaultInt, data.DefaultStr}),
      is_static_(data.Static && !data.Reference) {
  name_ = data.Name;
  is_const_ = data.Const;
  can_restructure_ = data.Const;
  is_private_ = data.Private;
  is_global_ = data.Global;
  is_savedata_ = data.Save;
}

void UserDefinedVariableToken::CheckIndices(const Indices& indices, const IndexMask& do_check) const {
  CheckElementIndices(indices, do_check, u"配列型変数");
}

void UserDefinedVariableToken::FailWithoutArray() const {
  if (is_reference_) Fail(u"参照型変数", u"は何も参照していません");
  Fail(u"DYNAMIC変数", u"は関数の実行中にのみ使用できます");
}

DynamicVariableToken::DynamicVariableToken(const UserDefinedVariableData& data, ArrayPool& pool)
    : UserDefinedVariableToken(data, pool) {}

void DynamicVariableToken::In() {
  // No call has been this deep yet. After two nested calls have ended, two arrays are kept, and
  // only a third level makes another.
  if (depth_ == instances_.size()) {
    AdmitDynamicInstance(depth_, BytesOf(current_));
    // The base version is named because this class's own MakeArray throws.
    current_ = instances_.emplace_back(ArrayToken::MakeArray());
    ++depth_;
    return;
  }
  current_ = instances_[depth_++];
  // The kept array still holds the values of an earlier call. The base version is named because
  // the override does nothing.
  ArrayToken::SetDefault();
}

ReferenceToken::ReferenceToken(const UserDefinedVariableData& data, ArrayPool& pool)
    : UserDefinedVariableToken(data, pool) {
  is_reference_ = true;
  is_forbid_ = false;
}

bool ReferenceToken::MatchType(const VariableToken* other, bool allow_chara, Text& error) const {
  error = MismatchWith(other, allow_chara);
  return error.empty();
}

// The first failed check gives the message, and an empty text means a match. The null check must
// stay first, since the others dereference the variable.
TextView ReferenceToken::MismatchWith(const VariableToken* other, bool allow_chara) const {
  if (other == nullptr) return u"参照先変数は省略できません";
  if (other->IsCalc()) return u"疑似変数は参照できません";
  if (other->IsConst()) return u"定数は参照できません";
  if (!IsPrivate() && (other->IsPrivate() || other->IsLocal())) return u"広域の参照変数はローカル変数を参照できません";
  if (other->IsCharacterData() && !allow_chara) return u"キャラ変数は参照できません";
  if (other->IsInteger() != IsInteger()) return u"型が異なる変数は参照できません";
  if (other->Dimension() != Dimension()) return u"次元数が異なる変数は参照できません";
  return {};
}

// Gives the lengths of the bound array, not those of the declaration.
const ArrayShape& ReferenceToken::Shape() const {
  if (!current_) FailWithoutArray();
  return current_.Shape();
}

}  // namespace vokuna
