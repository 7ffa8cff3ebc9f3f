/*
 * Creates the tokens through which variables are read and written, and puts their values back to
 * the defaults. The constructor registers the built-in variables, choosing a token class from each
 * code's flags and the lengths from the constant data; the Create methods add declared variables
 * later. One vector owns the tokens, while the maps and lists hold plain pointers into it. The
 * reset methods each cover a different group of variables, so a full reset takes more than one
 * call.
 */
#include "variables/variable_data.h"

#include "app/config.h"
#include "app/errors.h"
#include "loader/constant_data.h"
#include "loader/user_defined_variable_data.h"
#include "variables/computed_token.h"

namespace vokuna {
namespace {

// The slot is used as an index into the length table of the code's kind, so it must lie within
// that table. Lengths of two and three dimensions are packed into one entry and are unpacked here.
// A kind that is no array gets a default shape.
ArrayShape BuiltInShape(VariableCode code, const ArraySizes& sizes) {
  using namespace VariableFlag;
  if (HasFlag(code, kCharacterData)) return CharacterData::CharacterVarLength(code, sizes);
  const int slot = SlotOf(code);
  switch (KindOf(code)) {
    case kInt1D:
      return ArrayShape::Of(sizes.VariableIntArrayLength[slot]);
    case kStr1D:
      return ArrayShape::Of(sizes.VariableStrArrayLength[slot]);
    case kInteger | kArray2D: {
      const auto [rows, columns] = UnpackLengths2D(sizes.VariableIntArray2DLength[slot]);
      return ArrayShape::Of(rows, columns);
    }
    case kInteger | kArray3D:
      return {3, UnpackLengths3D(sizes.VariableIntArray3DLength[slot])};
    default:
      return {};
  }
}

VariableLocal LocalFamily(VariableCode code, const ArraySizes& sizes) {
  return {code, BuiltInShape(code, sizes).lengths[0]};
}

// The texts of a name table up to its last named index.
InitialValues NamesOf(const NameList& names) {
  InitialValues values;
  // Gaps become empty texts so that each name keeps its index: names at 0 and 2 give three texts,
  // the middle one empty.
  for (const std::optional<Text>& name : names.UpToLastName()) values.strs.push_back(name.value_or(Text()));
  return values;
}

// The first list holds integers and the second texts. STR takes its texts from the name list filed
// under DummyStr, a code that is not in AllVariableCodes and so gets no token of its own.
InitialValues BuiltInInitialValues(VariableCode code, const ConstantData& constant) {
  switch (code) {
    case VariableCode::STR:
      return NamesOf(constant.GetCsvNameList(VariableCode::DummyStr));
    case VariableCode::PALAMLV:
      return {Config::PalamLvDef, {}};
    case VariableCode::EXPLV:
      return {Config::ExpLvDef, {}};
    case VariableCode::ASSI:
      return {{-1}, {}};
    case VariableCode::TARGET:
      return {{1}, {}};
    case VariableCode::PBAND:
      return {{Config::PbandDef}, {}};
    case VariableCode::EJAC:
      return {{10000}, {}};
    default:
      return {};
  }
}

}  // namespace

VariableData::VariableData(const vokuna::GameBase& gamebase, const ConstantData& constant)
    : gamebase_(gamebase),
      constant_(constant),
      local_families_{LocalFamily(VariableCode::LOCAL, constant), LocalFamily(VariableCode::ARG, constant),
                      LocalFamily(VariableCode::LOCALS, constant), LocalFamily(VariableCode::ARGS, constant)} {
  // Registration has to wait for the body, because the containers it fills are declared after
  // local_families_ and are constructed later.
  RegisterBuiltInTokens();
}

template <typename Token>
Token* VariableData::Adopt(std::unique_ptr<Token> token) {
  // The pointer is taken before the move empties `token`. It stays good when the vector grows,
  // since only the owning pointers move, not the tokens.
  Token* const adopted = token.get();
  tokens_.push_back(std::move(token));
  return adopted;
}

void VariableData::RegisterBuiltInTokens() {
  for (const VariableCode code : AllVariableCodes()) {
    const VariableTraits traits(code);
    if (traits.IsLocal() || traits.IsDeclaredKind()) continue;

    // The misspelt name is a second name of the same token.
    const VariableCode served = code == VariableCode::GAMEBASE_AUTHER ? VariableCode::GAMEBASE_AUTHOR : code;
    // The reference is to the map's own entry, null at first sight. Whichever spelling of the
    // author's name comes first creates the token, and the other finds it there and only adds its
    // name.
    VariableToken*& token = built_in_tokens_[served];
    if (!token) token = Adopt(MakeBuiltInToken(served));
    if (!IsUnnamedSlot(code)) named_tokens_.push_back({NameOf(code), token});
  }
}

// Computed variables and name lists are picked out first, so their slots are never used to look up
// a length.
std::unique_ptr<VariableToken> VariableData::MakeBuiltInToken(VariableCode code) {
  const VariableTraits traits(code);
  if (traits.IsCalc()) return MakeComputedToken(code, *this);
  if (HasFlag(code, VariableFlag::kConstant)) {
    const NameList& names = constant_.GetCsvNameList(code);
    return std::make_unique<ConstantToken>(code, names.size(), pool_, NamesOf(names));
  }
  // The length comes from the price list itself, not from the size tables.
  if (code == VariableCode::ITEMPRICE) {
    const std::vector<Int>& prices = constant_.ItemPrice;
    return std::make_unique<ConstantToken>(code, prices.size(), pool_, InitialValues{prices, {}});
  }

  const ArrayShape shape = BuiltInShape(code, constant_);
  if (!traits.IsCharacterData()) {
    return std::make_unique<ArrayToken>(code, shape, pool_, BuiltInInitialValues(code, constant_));
  }
  // Only character texts without a dimension get the name token; character integers and all
  // character arrays get the general one.
  if (traits.IsString() && shape.dimension == 0) {
    return std::make_unique<CharaNameToken>(code, shape, characters_, layout_);
  }
  return std::make_unique<CharaVariableToken>(code, shape, characters_, layout_);
}

VariableLocal* VariableData::FindLocalFamily(TextView name) {
  for (VariableLocal& family : local_families_) {
    if (family.Name() == name) return &family;
  }
  return nullptr;
}

// Local and declared-kind codes are not keys here, nor is GAMEBASE_AUTHER, which is filed under
// the other spelling. For a code that is no key, at() throws std::out_of_range.
VariableToken& VariableData::GetSystemVariableToken(VariableCode code) const { return *built_in_tokens_.at(code); }

VariableToken& VariableData::GetSystemVariableToken(TextView name) const {
  for (const NamedToken& entry : named_tokens_) {
    if (entry.name == name) return *entry.token;
  }
  throw ExeVE(Concat(u"システム変数", name, u"は存在しません"));
}

// The code must be one whose token AsArray accepts, so not a variable bound to characters.
ArrayRef VariableData::BuiltInArray(VariableCode code) const {
  return AsArray(GetSystemVariableToken(code))->Storage();
}

// The list chosen here decides which reset reaches the variable: SetDefaultGlobalValue for the
// global ones, SetDefaultLocalValue for the others.
UserDefinedVariableToken* VariableData::CreateUserDefVariable(const UserDefinedVariableData& data) {
  UserDefinedVariableToken* token = Adopt(std::make_unique<UserDefinedVariableToken>(data, pool_));
  (data.Global ? declared_globals_ : declared_statics_).push_back(token);
  return token;
}

// Reference is tested first and so wins over Static. Reference and dynamic variables are owned by
// the store but enter no list, so no reset here touches them.
UserDefinedVariableToken* VariableData::CreatePrivateVariable(const UserDefinedVariableData& data) {
  if (data.Reference) return Adopt(std::make_unique<ReferenceToken>(data, pool_));
  if (!data.Static) return Adopt(std::make_unique<DynamicVariableToken>(data, pool_));
  return declared_statics_.emplace_back(Adopt(std::make_unique<UserDefinedVariableToken>(data, pool_)));
}

UserDefinedCharaVariableToken* VariableData::CreateUserDefCharaVariable(const UserDefinedVariableData& data) {
  // The new token is made with the layout that characters share, so every such declaration must
  // come before the first character. The assert checks this in debug builds only.
  assert(characters_.empty());
  auto token = std::make_unique<UserDefinedCharaVariableToken>(data, characters_, layout_);
  return declared_charas_.emplace_back(Adopt(std::move(token)));
}

void VariableData::ResetBuiltInArrays(bool global) {
  for (const auto& [code, token] : built_in_tokens_) {
    ArrayToken* array = AsArray(*token);
    // AsArray gives null for a token that is no array, and such tokens are skipped.
    if (array && array->IsGlobal() == global) array->SetDefault();
  }
}

void VariableData::SetDefaultValue() {
  ResetBuiltInArrays(/*global=*/false);
  LastLoadVersion = -1;
  LastLoadNo = -1;
  LastLoadText.clear();
}

void VariableData::SetDefaultGlobalValue() {
  ResetBuiltInArrays(/*global=*/true);
  for (UserDefinedVariableToken* token : declared_globals_) token->SetDefault();
}

void VariableData::SetDefaultLocalValue() {
  for (VariableLocal& family : local_families_) family.SetDefault();
  // This list mixes static variables of headers with those of functions, so both return to their
  // defaults here.
  for (UserDefinedVariableToken* token : declared_statics_) token->SetDefault();
}

}  // namespace vokuna
