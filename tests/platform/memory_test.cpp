#include "platform/memory.h"

#include <gtest/gtest.h>

#include <limits>
#include <new>

namespace vokuna {
namespace {

TEST(Memory, OnlyAClaimBeyondTheMachineIsRefused) {
  EXPECT_NO_THROW(ClaimMemory(20 << 20));
  EXPECT_THROW(ClaimMemory(size_t{1} << 50), std::bad_alloc);
  EXPECT_THROW(ClaimMemory(std::numeric_limits<size_t>::max()), std::bad_alloc);
}

}  // namespace
}  // namespace vokuna
