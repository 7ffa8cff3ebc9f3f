#pragma once

#include <cstdint>

#include "platform/types.h"

namespace vokuna {

// The low byte of a code is its priority (higher binds tighter), the next tells the operators apart, and the bits above
// say where the operator may stand.
enum class OperatorCode : uint32_t {
  Null = 0,
  Plus = 0x30180,
  Minus = 0x30280,
  Mult = 0x20390,
  Div = 0x20490,
  Mod = 0x20590,
  Equal = 0x20660,
  Greater = 0x20765,
  Less = 0x20865,
  GreaterEqual = 0x20965,
  LessEqual = 0x20A65,
  NotEqual = 0x20B60,
  And = 0x20C40,
  Or = 0x20D40,
  BitAnd = 0x20E50,
  BitOr = 0x20F50,
  BitXor = 0x21050,
  Not = 0x11100,
  BitNot = 0x11200,
  RightShift = 0x21370,
  LeftShift = 0x21470,
  Xor = 0x21540,
  Nand = 0x21640,
  Nor = 0x21740,
  Ternary_a = 0x41805,
  Ternary_b = 0x41910,
  Increment = 0x92000,
  Decrement = 0x92100,
  Assignment = 0x1FE,
  AssignmentStr = 0x2FE,
};

namespace OperatorManager {

inline constexpr uint32_t kPriorityMask = 0xFF;
inline constexpr uint32_t kUnary = 0x10000;
inline constexpr uint32_t kBinary = 0x20000;
inline constexpr uint32_t kTernary = 0x40000;
inline constexpr uint32_t kUnaryAfter = 0x80000;

constexpr bool IsUnary(OperatorCode op) { return (static_cast<uint32_t>(op) & kUnary) != 0; }
constexpr bool IsUnaryAfter(OperatorCode op) { return (static_cast<uint32_t>(op) & kUnaryAfter) != 0; }
constexpr bool IsBinary(OperatorCode op) { return (static_cast<uint32_t>(op) & kBinary) != 0; }
constexpr bool IsTernary(OperatorCode op) { return (static_cast<uint32_t>(op) & kTernary) != 0; }
constexpr int GetPriority(OperatorCode op) { return static_cast<int>(static_cast<uint32_t>(op) & kPriorityMask); }

// Whether the operator is one of == != < <= > >=.
constexpr bool IsComparison(OperatorCode op) {
  return GetPriority(op) == GetPriority(OperatorCode::Equal) || GetPriority(op) == GetPriority(OperatorCode::Less);
}

// The operator as scripts write it; empty for Null.
TextView ToOperatorString(OperatorCode op);

// The name of the enumerator, for diagnostics.
TextView NameOf(OperatorCode op);

}  // namespace OperatorManager
}  // namespace vokuna
