#pragma once

#include <array>
#include <span>

#include "platform/types.h"

namespace vokuna {

// The SFMT-19937 generator. Its state travels in save files, so the sequence must never change.
class MTRandom {
 public:
  static constexpr int kStateWords = 624;

  // Seeded from the system's tick count.
  MTRandom();

  // Seeded from the low 32 bits.
  explicit MTRandom(Int seed);

  uint32_t NextUInt32();
  uint64_t NextUInt64();
  Int NextInt64() { return static_cast<Int>(NextUInt64()); }
  double NextDouble() { return NextUInt32() * 0x1p-32; }

  // From 0 to max - 1; max must be positive.
  Int NextInt64(Int max);

  // The state words followed by the read index. An array of another length is refused.
  void GetRand(std::span<Int> array) const;
  void SetRand(std::span<const Int> array);

 private:
  void CertifyPeriod();
  void GenerateBlock();

  std::array<uint32_t, kStateWords> state_;

  // A script can set this to anything.
  int32_t index_ = kStateWords;
};

}  // namespace vokuna
