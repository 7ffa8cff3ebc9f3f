#pragma once

#include <algorithm>
#include <limits>

#include "platform/types.h"

// Two's complement arithmetic that is defined for every operand a script can supply.
namespace vokuna {

// Holds the product of any two script integers.
__extension__ using Int128 = __int128;

inline constexpr int kIntBits = 64;
inline constexpr Int kMinInt = std::numeric_limits<Int>::min();
inline constexpr Int kMaxInt = std::numeric_limits<Int>::max();
inline constexpr int32_t kMinInt32 = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kMaxInt32 = std::numeric_limits<int32_t>::max();

constexpr uint64_t Unsigned(Int value) { return static_cast<uint64_t>(value); }

constexpr Int WrappingAdd(Int a, Int b) { return static_cast<Int>(Unsigned(a) + Unsigned(b)); }
constexpr Int WrappingSubtract(Int a, Int b) { return static_cast<Int>(Unsigned(a) - Unsigned(b)); }
constexpr Int WrappingMultiply(Int a, Int b) { return static_cast<Int>(Unsigned(a) * Unsigned(b)); }
constexpr Int WrappingNegate(Int a) { return WrappingSubtract(0, a); }
constexpr Int WrappingAbs(Int a) { return a < 0 ? WrappingNegate(a) : a; }

// The divisor must not be 0. The processor traps on the most negative value divided by -1.
constexpr Int WrappingDivide(Int a, Int divisor) { return divisor == -1 ? WrappingNegate(a) : a / divisor; }
constexpr Int WrappingRemainder(Int a, Int divisor) { return divisor == -1 ? 0 : a % divisor; }

constexpr Int WrappingShiftLeft(Int a, Int count) { return static_cast<Int>(Unsigned(a) << (count & 63)); }
constexpr Int WrappingShiftRight(Int a, Int count) { return a >> (count & 63); }

constexpr int32_t Low32(Int value) { return static_cast<int32_t>(value); }
constexpr bool FitsInt32(Int value) { return value == Low32(value); }
constexpr int32_t ClampToInt32(Int value) { return Low32(std::clamp<Int>(value, kMinInt32, kMaxInt32)); }

// Whether the double can be cast to Int. NaN cannot.
constexpr bool FitsInt(double value) { return value >= -0x1p63 && value < 0x1p63; }

// Truncates towards zero and saturates; NaN gives 0.
constexpr int32_t TruncateToInt32(double value) {
  return value != value ? 0 : static_cast<int32_t>(std::clamp<double>(value, kMinInt32, kMaxInt32));
}

// Whether 0 <= index < size, in one comparison.
constexpr bool IsIndexOf(Int index, size_t size) { return Unsigned(index) < size; }

// The first decimal digit of the number's magnitude.
constexpr Int FirstDigit(Int value) {
  uint64_t digits = Unsigned(WrappingAbs(value));
  while (digits > 9) digits /= 10;
  return static_cast<Int>(digits);
}

}  // namespace vokuna
