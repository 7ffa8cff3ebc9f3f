/*
 * Turns variable codes into names and names back into codes, by including one table several times
 * under different definitions of VOKUNA_VARIABLE. The codes whose script names the preprocessor
 * would replace are written out by hand beside the inclusions. AllVariableCodes feeds both the
 * name dictionary and the extended save list, so a code that is absent from it can neither be
 * looked up nor listed there. The code list and the dictionary are built on first use and shared
 * from then on.
 */
#include "variables/variable_code.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "app/messages.h"

namespace vokuna {

// The names are string literals, so the returned views never dangle; the dictionary uses them as
// keys without copying.
TextView NameOf(VariableCode code) {
  switch (code) {
#define VOKUNA_VARIABLE(name, slot, flags) \
  case VariableCode::name:                 \
    return u"" #name;
#include "variables/variable_codes.inc"
#undef VOKUNA_VARIABLE
    case VariableCode::IntMax:
      return u"__INT_MAX__";
    case VariableCode::IntMin:
      return u"__INT_MIN__";
    case VariableCode::SourceFile:
      return u"__FILE__";
    case VariableCode::SourceFunction:
      return u"__FUNCTION__";
    case VariableCode::SourceLine:
      return u"__LINE__";
    case VariableCode::DummyStr:
      return u"__DUMMY_STR__";
    case VariableCode::None:
      break;
  }
  return u"__NULL__";
}

// The whole kind must match. A leftover flag such as kCanForbid or a two-dimensional kind gives 0,
// so pass what KindOf returns.
int SavedSlotCount(uint32_t kind) {
  using namespace VariableFlag;
  switch (kind) {
    case kInt1D:
      return SlotCount::kSavedIntegerArray;
    case kStr1D:
      return SlotCount::kSavedStringArray;
    case kCharacterData | kInteger:
      return SlotCount::kSavedCharacterInteger;
    case kCharacterData | kString:
      return SlotCount::kSavedCharacterString;
    case kCharacterData | kInt1D:
      return SlotCount::kSavedCharacterIntegerArray;
    default:
      return 0;
  }
}

const std::vector<VariableCode>& AllVariableCodes() {
  static const std::vector<VariableCode> codes = {
#define VOKUNA_VARIABLE(name, slot, flags) VariableCode::name,
#include "variables/variable_codes.inc"
#undef VOKUNA_VARIABLE
      VariableCode::IntMax,         VariableCode::IntMin,     VariableCode::SourceFile,
      VariableCode::SourceFunction, VariableCode::SourceLine,
  };
  return codes;
}

const std::unordered_map<TextView, VariableCode>& VariableIdentifier::GetVarNameDic() {
  static const auto names = [] {
    std::unordered_map<TextView, VariableCode> table;
    for (const VariableCode code : AllVariableCodes()) {
      // Scripts read the two integer limits through their tokens, but no table may name them.
      if (code != VariableCode::IntMax && code != VariableCode::IntMin) table.emplace(NameOf(code), code);
    }
    return table;
  }();
  return names;
}

std::optional<VariableIdentifier> VariableIdentifier::GetVariableId(TextView key, std::optional<TextView> scope) {
  if (key.empty()) return std::nullopt;
  const Text name = Config::VariableKey(key);
  const auto found = GetVarNameDic().find(name);
  const VariableCode code = found != GetVarNameDic().end() ? found->second : VariableCode::None;
  if (!scope) return VariableIdentifier(code);

  // The unknown name is caught first because None carries no flags and would otherwise be reported
  // as a variable that is not local.
  if (code == VariableCode::None) ThrowCodeVE(kMisplacedAtSign);
  if (!HasFlag(code, VariableFlag::kLocal)) ThrowCodeVE(NotLocalMessage(name));
  return VariableIdentifier(code, Config::FunctionKey(*scope));
}

std::vector<VariableCode> VariableIdentifier::GetExtSaveList(uint32_t flags) {
  std::vector<VariableCode> list;
  for (const VariableCode code : AllVariableCodes()) {
    // The kinds must be equal, not merely overlap: flags of kInteger alone do not select integer
    // arrays.
    if (HasFlag(code, VariableFlag::kSaveExtended) && KindOf(code) == (flags & VariableFlag::kKindMask)) {
      list.push_back(code);
    }
  }
  // The table's order need not be ascending. Flag bits lie above the slot, so they outweigh it in
  // this order.
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace vokuna
