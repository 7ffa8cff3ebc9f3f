#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace vokuna {

// The bits of a variable code. The low sixteen hold the slot, which tells apart the variables of one kind.
namespace VariableFlag {

inline constexpr uint32_t kSlotMask = 0x0000FFFF;
inline constexpr uint32_t kFlagMask = 0x7FFF0000;

inline constexpr uint32_t kCanForbid = 0x00010000;  // The size table may disable the variable.
inline constexpr uint32_t kInteger = 0x00020000;
inline constexpr uint32_t kString = 0x00040000;
inline constexpr uint32_t kArray1D = 0x00080000;
inline constexpr uint32_t kCharacterData = 0x00100000;  // The first index is a position in the character list.
inline constexpr uint32_t kUnchangeable = 0x00400000;
inline constexpr uint32_t kCalc = 0x00800000;      // Computed on each read.
inline constexpr uint32_t kExtended = 0x01000000;  // Not in the positional part of a save file.
inline constexpr uint32_t kLocal = 0x02000000;
inline constexpr uint32_t kGlobal = 0x04000000;  // Kept in the global save file.
inline constexpr uint32_t kArray2D = 0x08000000;
inline constexpr uint32_t kSaveExtended = 0x10000000;  // Saved under its name, in the keyed sections.
inline constexpr uint32_t kArray3D = 0x20000000;
inline constexpr uint32_t kConstant = 0x40000000;  // A name list from the data tables.

inline constexpr uint32_t kKindMask = kInteger | kString | kArray1D | kArray2D | kArray3D | kCharacterData;

inline constexpr uint32_t kInt1D = kInteger | kArray1D;
inline constexpr uint32_t kStr1D = kString | kArray1D;
inline constexpr uint32_t kKeyed = kExtended | kSaveExtended;
inline constexpr uint32_t kComputed = kUnchangeable | kCalc;
inline constexpr uint32_t kNameList = kStr1D | kCanForbid | kUnchangeable | kConstant;

// The values of the codes are put together here, where the table can name the flags briefly.
namespace Combined {

#define VOKUNA_VARIABLE(name, slot, flags) inline constexpr uint32_t name = (flags) | (slot);
#include "variables/variable_codes.inc"
#undef VOKUNA_VARIABLE

inline constexpr uint32_t kComputedInteger = kInteger | kComputed | kExtended;
inline constexpr uint32_t kComputedString = kString | kComputed | kExtended;

}  // namespace Combined
}  // namespace VariableFlag

// Identifies a built-in variable, or the kind of a declared one.
enum class VariableCode : uint32_t {
  None = 0,

#define VOKUNA_VARIABLE(name, slot, flags) name = VariableFlag::Combined::name,
#include "variables/variable_codes.inc"
#undef VOKUNA_VARIABLE

  // The script names of these belong to the C++ preprocessor.
  IntMax = VariableFlag::Combined::kComputedInteger | 9,         // __INT_MAX__
  IntMin = VariableFlag::Combined::kComputedInteger | 10,        // __INT_MIN__
  SourceFile = VariableFlag::Combined::kComputedString | 6,      // __FILE__
  SourceFunction = VariableFlag::Combined::kComputedString | 7,  // __FUNCTION__
  SourceLine = VariableFlag::Combined::kComputedInteger | 7,     // __LINE__

  // The name list that holds the initial texts of STR. No variable reads it.
  DummyStr = (VariableFlag::kNameList & ~VariableFlag::kCanForbid) | VariableFlag::kExtended | 10,
};

// How many slots each kind has, and how many of them, from the first, a text save file holds by position.
namespace SlotCount {

inline constexpr int kIntegerArray = 65;
inline constexpr int kStringArray = 7;
inline constexpr int kIntegerArray2D = 6;
inline constexpr int kIntegerArray3D = 2;
inline constexpr int kCharacterInteger = 2;
inline constexpr int kCharacterString = 4;
inline constexpr int kCharacterIntegerArray = 84;
inline constexpr int kCharacterStringArray = 1;
inline constexpr int kCharacterIntegerArray2D = 1;

inline constexpr int kSavedIntegerArray = 60;
inline constexpr int kSavedStringArray = 1;
inline constexpr int kSavedCharacterInteger = 2;
inline constexpr int kSavedCharacterString = 2;
inline constexpr int kSavedCharacterIntegerArray = 17;

}  // namespace SlotCount

constexpr int SlotOf(VariableCode code) { return static_cast<int>(code) & VariableFlag::kSlotMask; }
constexpr uint32_t KindOf(VariableCode code) { return static_cast<uint32_t>(code) & VariableFlag::kKindMask; }
constexpr bool HasFlag(VariableCode code, uint32_t flag) { return (static_cast<uint32_t>(code) & flag) != 0; }

// How many slots of the kind, from the first, the positional part of a save file holds.
int SavedSlotCount(uint32_t kind);

// The name under which scripts, messages and save files know the code.
TextView NameOf(VariableCode code);

// True for a slot that text save files carry but that scripts cannot use.
inline bool IsUnnamedSlot(VariableCode code) { return NameOf(code).starts_with(u"NOTUSE_"); }

// Every code that has a name, in the order of the table.
const std::vector<VariableCode>& AllVariableCodes();

// What a code says about its variable.
class VariableTraits {
 public:
  constexpr explicit VariableTraits(VariableCode code) : code_(code) {}

  constexpr VariableCode Code() const { return code_; }
  constexpr int CodeInt() const { return SlotOf(code_); }
  constexpr uint32_t CodeFlag() const { return static_cast<uint32_t>(code_) & VariableFlag::kFlagMask; }

  constexpr bool IsNull() const { return code_ == VariableCode::None; }
  constexpr bool IsInteger() const { return HasFlag(code_, VariableFlag::kInteger); }
  constexpr bool IsString() const { return HasFlag(code_, VariableFlag::kString); }
  constexpr bool IsArray1D() const { return HasFlag(code_, VariableFlag::kArray1D); }
  constexpr bool IsArray2D() const { return HasFlag(code_, VariableFlag::kArray2D); }
  constexpr bool IsArray3D() const { return HasFlag(code_, VariableFlag::kArray3D); }
  constexpr bool IsCharacterData() const { return HasFlag(code_, VariableFlag::kCharacterData); }
  constexpr bool Readonly() const { return HasFlag(code_, VariableFlag::kUnchangeable); }
  constexpr bool IsCalc() const { return HasFlag(code_, VariableFlag::kCalc); }
  constexpr bool IsLocal() const { return HasFlag(code_, VariableFlag::kLocal); }
  constexpr bool CanForbid() const { return HasFlag(code_, VariableFlag::kCanForbid); }

  // True for the codes that stand for a kind of declared variable, whose slot indexes no table.
  constexpr bool IsDeclaredKind() const { return CodeInt() >= SlotOf(VariableCode::CVAR); }

  // 0 for a scalar. The character index does not count.
  constexpr int Dimension() const { return IsArray3D() ? 3 : IsArray2D() ? 2 : IsArray1D() ? 1 : 0; }

 private:
  VariableCode code_;
};

// A code found by name, with the function name that was written after "@", if any.
class VariableIdentifier : public VariableTraits {
 public:
  explicit VariableIdentifier(VariableCode code, std::optional<Text> scope = std::nullopt)
      : VariableTraits(code), scope_(std::move(scope)) {}

  // Every name that a data table may give, with its code.
  static const std::unordered_map<TextView, VariableCode>& GetVarNameDic();

  // None for an empty key. Without a scope an unknown name gives the null code; with one, anything but the name of a
  // local family is a script error.
  static std::optional<VariableIdentifier> GetVariableId(TextView key, std::optional<TextView> scope = std::nullopt);

  // The variables that the keyed save sections hold for the kind bits of `flags`, in ascending order of their codes.
  static std::vector<VariableCode> GetExtSaveList(uint32_t flags);

  const std::optional<Text>& Scope() const { return scope_; }
  Text ToString() const { return Text(NameOf(Code())); }

 private:
  std::optional<Text> scope_;
};

}  // namespace vokuna
