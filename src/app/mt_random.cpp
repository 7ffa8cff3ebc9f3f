/*
 * Produces pseudo-random numbers from a block of 624 state words, which are themselves the output.
 * Seeding fills the block and CertifyPeriod adjusts it; index_ starts at the end, so the first
 * draw calls GenerateBlock before it reads anything. Later draws walk through the block and renew
 * it once it is used up. GetRand and SetRand carry the words and the index out and in, so a
 * restored generator continues at the same place.
 */
#include "app/mt_random.h"

#include <algorithm>
#include <bit>

#include "platform/arithmetic.h"
#include "platform/clock.h"
#include "platform/exception.h"

namespace vokuna {
namespace {

// The state is made of 128-bit words, each stored as four lanes with the least significant first.
constexpr int kLanes = 4;
// 122 words of 128 bits, counted in lanes: 488.
constexpr int kSecondOperandDistance = 122 * kLanes;
constexpr int kLaneShiftLeft = 18;
constexpr int kLaneShiftRight = 11;
constexpr uint32_t kMask[kLanes] = {0xdfffffef, 0xddfecb7f, 0xbffaffff, 0xbffffff6};
constexpr uint32_t kParity[kLanes] = {0x00000001, 0x00000000, 0x00000000, 0x13c9e684};
constexpr uint32_t kSeedMultiplier = 1812433253;

// One lane of a 128-bit word that is shifted by a byte as a whole.
uint32_t ShiftedLeft(const uint32_t* word, int lane) {
  return (word[lane] << 8) | (lane > 0 ? word[lane - 1] >> 24 : 0);
}

uint32_t ShiftedRight(const uint32_t* word, int lane) {
  return (word[lane] >> 8) | (lane < kLanes - 1 ? word[lane + 1] << 24 : 0);
}

void CheckStateArray(size_t size) {
  if (size != MTRandom::kStateWords + 1) throw ArgumentOutOfRangeError();
}

}  // namespace

MTRandom::MTRandom() : MTRandom(static_cast<Int>(MonotonicMilliseconds())) {}

MTRandom::MTRandom(Int seed) {
  state_[0] = static_cast<uint32_t>(seed);
  for (uint32_t i = 1; i < kStateWords; ++i) {
    // The unsigned arithmetic wraps modulo 2^32, and the recurrence relies on it.
    state_[i] = kSeedMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
  }
  CertifyPeriod();
}

// The state bits that kParity selects must have odd parity for the full period to be certain. When
// it is even, flipping the lowest bit of the first lane makes it odd, because kParity selects that
// bit.
void MTRandom::CertifyPeriod() {
  uint32_t inner = 0;
  for (int lane = 0; lane < kLanes; ++lane) inner ^= state_[lane] & kParity[lane];
  if (std::popcount(inner) % 2 == 0) state_[0] ^= 1;
}

void MTRandom::GenerateBlock() {
  // r1 and r2 are the two 128-bit words before the one being renewed. For the first word they are
  // the last two of the old block.
  const uint32_t* r1 = &state_[kStateWords - 2 * kLanes];
  const uint32_t* r2 = &state_[kStateWords - kLanes];
  for (int i = 0; i < kStateWords; i += kLanes) {
    uint32_t* a = &state_[i];
    // At i = 0 this is lane 488. From i = 136 on it wraps to the start and reads words that this
    // pass has already renewed, so the loop must run upwards.
    const uint32_t* b = &state_[(i + kSecondOperandDistance) % kStateWords];

    // From the top, because each lane needs the old value of the one below.
    for (int lane = kLanes - 1; lane >= 0; --lane) {
      a[lane] ^= ShiftedLeft(a, lane) ^ ((b[lane] >> kLaneShiftRight) & kMask[lane]) ^ ShiftedRight(r1, lane) ^
                 (r2[lane] << kLaneShiftLeft);
    }
    r1 = r2;
    r2 = a;
  }
}

uint32_t MTRandom::NextUInt32() {
  if (index_ >= kStateWords) {
    GenerateBlock();
    index_ = 0;
  }
  const int32_t index = index_++;
  // SetRand can bring in a negative index. The index has already moved on by one, so an index of
  // -2 makes two draws throw and the third reads word 0.
  if (index < 0) throw IndexOutOfRangeError();
  return state_[index];
}

// The first draw is the high half. Separate statements fix that order, which a single expression
// would leave open.
uint64_t MTRandom::NextUInt64() {
  const uint64_t high = NextUInt32();
  const uint64_t low = NextUInt32();
  return (high << 32) | low;
}

Int MTRandom::NextInt64(Int max) {
  if (max <= 0) throw ArgumentOutOfRangeError();
  // The remainder is taken unsigned, so it cannot be negative: a draw of 123 with max 10 gives 3.
  return static_cast<Int>(NextUInt64() % Unsigned(max));
}

void MTRandom::GetRand(std::span<Int> array) const {
  CheckStateArray(array.size());
  std::copy(state_.begin(), state_.end(), array.begin());
  array.back() = index_;
}

void MTRandom::SetRand(std::span<const Int> array) {
  CheckStateArray(array.size());
  // Only the low 32 bits of each element are kept.
  for (int i = 0; i < kStateWords; ++i) state_[i] = static_cast<uint32_t>(array[i]);
  index_ = Low32(array.back());
}

}  // namespace vokuna
