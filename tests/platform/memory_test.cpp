#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/encoding.h"
#include "platform/regex.h"
#include "platform/scope_guard.h"
#include "platform/thread.h"
#include "platform/unicode.h"
#include "platform/zeroed_pages.h"
#include "support/memory_room.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;
constexpr const char* kUnlimitedInVersion1 = "9223372036854771712\n";

// The mount lines of the usual layouts.
constexpr const char* kUnified = "30 24 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";
constexpr const char* kMemoryOfVersion1 =
    "40 36 0:36 / /sys/fs/cgroup/memory rw,nosuid shared:19 - cgroup cgroup rw,memory\n";
constexpr const char* kOthers =
    "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "36 24 0:32 / /sys/fs/cgroup ro,nosuid - tmpfs tmpfs ro,mode=755\n"
    "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,nosuid shared:10 - cgroup cgroup rw,cpu,cpuacct\n";

struct LimitCase {
  const char* what;
  std::map<Bytes, Bytes> files;
  std::optional<uint64_t> limit;
};

const LimitCase kLimitCases[] = {
    {"version 2, the own group",
     {{"proc/self/cgroup", "0::/user.slice/game.scope\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/user.slice/game.scope/memory.max", "2147483648\n"},
      {"sys/fs/cgroup/user.slice/memory.max", "max\n"}},
     2147483648},
    {"version 2, \"max\" in the own group and a limit above it",
     {{"proc/self/cgroup", "0::/user.slice/game.scope\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/user.slice/game.scope/memory.max", "max\n"},
      {"sys/fs/cgroup/user.slice/memory.max", "3000000\n"}},
     3000000},
    {"version 2, the least of nested groups",
     {{"proc/self/cgroup", "0::/a/b/c\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/a/b/c/memory.max", "9000000\n"},
      {"sys/fs/cgroup/a/b/memory.max", "max\n"},
      {"sys/fs/cgroup/a/memory.max", "5000000\n"}},
     5000000},
    {"version 2, a group without the controller below a limit",
     {{"proc/self/cgroup", "0::/a/b\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/a/memory.max", "7000000\n"}},
     7000000},
    {"version 2, no limit anywhere",
     {{"proc/self/cgroup", "0::/a/b\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/a/b/memory.max", "max\n"},
      {"sys/fs/cgroup/a/memory.max", "max\n"}},
     std::nullopt},
    {"version 2, the root of the namespace",
     {{"proc/self/cgroup", "0::/\n"}, {"proc/self/mountinfo", kUnified}, {"sys/fs/cgroup/memory.max", "4000000\n"}},
     4000000},
    {"version 2, a mount whose root is the own group",
     {{"proc/self/cgroup", "0::/docker/abc\n"},
      {"proc/self/mountinfo", "30 24 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/memory.max", "6000000\n"}},
     6000000},
    {"version 2, a mount that shows another group only",
     {{"proc/self/cgroup", "0::/other\n"},
      {"proc/self/mountinfo", "30 24 0:26 /docker/abc /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/cgroup/memory.max", "6000000\n"}},
     std::nullopt},
    {"version 1, the own group",
     {{"proc/self/cgroup", "5:cpu,cpuacct:/\n4:memory:/process_api/abc\n0::/\n"},
      {"proc/self/mountinfo", Bytes(kOthers) + kMemoryOfVersion1},
      {"sys/fs/cgroup/memory/process_api/abc/memory.limit_in_bytes", "1500000000\n"},
      {"sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", kUnlimitedInVersion1},
      {"sys/fs/cgroup/memory/memory.limit_in_bytes", kUnlimitedInVersion1}},
     1500000000},
    {"version 1, a limit above the own group",
     {{"proc/self/cgroup", "4:memory:/a/b\n"},
      {"proc/self/mountinfo", kMemoryOfVersion1},
      {"sys/fs/cgroup/memory/a/b/memory.limit_in_bytes", kUnlimitedInVersion1},
      {"sys/fs/cgroup/memory/a/memory.limit_in_bytes", "800000000\n"}},
     800000000},
    {"version 1, memory mounted with another controller",
     {{"proc/self/cgroup", "3:cpu,memory:/a\n"},
      {"proc/self/mountinfo", "40 36 0:36 / /sys/fs/cgroup/cpu,memory rw - cgroup cgroup rw,cpu,memory\n"},
      {"sys/fs/cgroup/cpu,memory/a/memory.limit_in_bytes", "900000000\n"}},
     900000000},
    {"both versions, the lesser",
     {{"proc/self/cgroup", "4:memory:/a\n0::/a\n"},
      {"proc/self/mountinfo", Bytes(kUnified) + kMemoryOfVersion1},
      {"sys/fs/cgroup/a/memory.max", "700000000\n"},
      {"sys/fs/cgroup/memory/a/memory.limit_in_bytes", "600000000\n"}},
     600000000},
    {"a mount point with an escaped space",
     {{"proc/self/cgroup", "0::/a\n"},
      {"proc/self/mountinfo", "30 24 0:26 / /sys/fs/my\\040groups rw - cgroup2 cgroup2 rw\n"},
      {"sys/fs/my groups/a/memory.max", "1234567\n"}},
     1234567},
    {"a limit file that holds no number",
     {{"proc/self/cgroup", "0::/a\n"},
      {"proc/self/mountinfo", kUnified},
      {"sys/fs/cgroup/a/memory.max", "lots\n"},
      {"sys/fs/cgroup/memory.max", "12x\n"}},
     std::nullopt},
    {"no files of the process, the usual places of version 2", {{"sys/fs/cgroup/memory.max", "2000000\n"}}, 2000000},
    {"no files of the process, the usual places of version 1",
     {{"sys/fs/cgroup/memory/memory.limit_in_bytes", "3000000\n"}},
     3000000},
    {"no mount of the hierarchy, the usual places",
     {{"proc/self/cgroup", "0::/a\n"}, {"proc/self/mountinfo", kOthers}, {"sys/fs/cgroup/memory.max", "2500000\n"}},
     2500000},
    {"no files at all", {}, std::nullopt},
};

TEST(MemoryBudget, TheLimitOfTheOwnControlGroupIsTheLeastUpToTheRootOfItsHierarchy) {
  for (const LimitCase& test : kLimitCases) {
    const TemporaryFolder root;
    for (const auto& [name, content] : test.files) root.Write(name, content);
    EXPECT_EQ(MemoryBudget::ReadSystemLimits(ToUtf8(root.Path())).control_group, test.limit) << test.what;
  }
}

TEST(MemoryBudget, TheInstalledMemoryIsMemTotal) {
  const TemporaryFolder root;
  root.Write("proc/meminfo", "MemTotal:        8000000 kB\nMemFree:         1000 kB\n");
  const Bytes path = ToUtf8(root.Path());
  EXPECT_EQ(MemoryBudget::ReadSystemLimits(path).installed, 8000000 * uint64_t{1024});
  EXPECT_EQ(MemoryBudget::ReadSystemLimits(path + "missing").installed, std::nullopt);
}

TEST(MemoryBudget, TheBudgetIsTheGroupsLimitOrElseHalfOfTheInstalledMemoryLessAMargin) {
  using Limits = MemoryBudget::SystemLimits;
  const auto resident = [](Limits system) { return MemoryBudget::BudgetOf(system, std::nullopt).resident; };
  const struct {
    const char* what;
    Limits system;
    uint64_t mebibytes;
  } cases[] = {
      {"a group's limit below the installed memory", {16384 * kMebibyte, 2048 * kMebibyte}, 1920},
      {"a group's limit above half of it", {8192 * kMebibyte, 6144 * kMebibyte}, 5760},
      {"a group's limit above the installed memory", {2048 * kMebibyte, 16384 * kMebibyte}, 960},
      {"a group's limit alone", {std::nullopt, 256 * kMebibyte}, 192},
      {"a desktop of 8 GiB", {8192 * kMebibyte, std::nullopt}, 3840},
      {"a desktop of 32 GiB", {32768 * kMebibyte, std::nullopt}, 15360},
      {"a tiny machine", {100 * kMebibyte, std::nullopt}, 25},
  };
  for (const auto& test : cases) EXPECT_EQ(resident(test.system), test.mebibytes * kMebibyte) << test.what;
  EXPECT_EQ(resident({}), UINT64_MAX);

  const MemoryBudget::Limits limited = MemoryBudget::BudgetOf({}, 1024 * kMebibyte);
  EXPECT_EQ(limited.address_space, 960 * kMebibyte);
  EXPECT_EQ(limited.resident, UINT64_MAX);
  EXPECT_EQ(MemoryBudget::BudgetOf({}, std::nullopt).address_space, UINT64_MAX);
}

TEST(MemoryBudget, OnlyAClaimBeyondTheMachineIsRefused) {
  EXPECT_NO_THROW(ClaimMemory(20 << 20));
  EXPECT_THROW(ClaimMemory(size_t{1} << 50), std::bad_alloc);
  EXPECT_THROW(ClaimMemory(std::numeric_limits<size_t>::max()), std::bad_alloc);
}

TEST(MemoryBudget, ClaimsAndGrowthAreHeldToTheLimitOfTheOwnControlGroup) {
  const TemporaryFolder root;
  root.Write("proc/self/cgroup", "0::/game\n");
  root.Write("proc/self/mountinfo", kUnified);
  // Whatever the process holds already, a few hundred megabytes more do not fit.
  const uint64_t limit = 1024 * kMebibyte;
  root.Write("sys/fs/cgroup/game/memory.max", std::to_string(limit));
  MemoryBudget::SetSystemRoot(ToUtf8(root.Path()));
  EXPECT_EQ(MemoryBudget::Current().resident, 960 * kMebibyte);

  EXPECT_NO_THROW(ClaimMemory(1 << 20));
  EXPECT_THROW(ClaimMemory(limit), std::bad_alloc);

  // Pages that are not written yet count, since writing them takes no allocation that could ask.
  {
    const ZeroedPages block(limit);
    EXPECT_THROW(ClaimMemory(MemoryBudget::kBytesPerLook), std::bad_alloc);
  }
  EXPECT_NO_THROW(ClaimMemory(MemoryBudget::kBytesPerLook));
  MemoryBudget::SetSystemRoot("");
  EXPECT_NO_THROW(ClaimMemory(limit));
}

TEST(MemoryBudget, EveryAllocationOfAThreadThatRunsScriptsIsHeldToTheBudget) {
  constexpr uint64_t kRoom = 256 * kMebibyte;
  const MemoryRoom room(kRoom);

  // One large allocation is looked at before it is made, and many small ones after each few megabytes. What was
  // written is resident, so the loop ends within the room and one look's worth of allocations; its own bound is only
  // there for a budget that fails to hold.
  bool large_refused = false;
  size_t held = 0;
  RunOnLargeStack([&] {
    try {
      std::unique_ptr<char[]> block(new char[kRoom * 4]);
    } catch (const std::bad_alloc&) {
      large_refused = true;
    }
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(2 * kRoom / kMebibyte);
    try {
      while (blocks.size() < blocks.capacity()) {
        blocks.emplace_back(new char[kMebibyte]);
        std::memset(blocks.back().get(), 1, kMebibyte);
        held += kMebibyte;
      }
    } catch (const std::bad_alloc&) {
    }
  });
  EXPECT_TRUE(large_refused);
  EXPECT_GT(held, kRoom / 2);
  EXPECT_LT(held, kRoom + MemoryBudget::kBytesPerLook);

  // Any other thread is granted what the system gives, so the window can always draw.
  bool granted = false;
  std::thread([&] { granted = std::unique_ptr<char[]>(new char[kRoom * 4]) != nullptr; }).join();
  EXPECT_TRUE(granted);
}

// What a holder that can make its memory again keeps, and what it was last asked for.
std::unique_ptr<char[]> kept;
uint64_t asked_back = 0;

uint64_t GiveBackWhatIsKept(uint64_t bytes) {
  asked_back = bytes;
  if (!kept) return 0;
  kept.reset();
  return 96 * kMebibyte;
}

uint64_t GiveBackNothing(uint64_t bytes) {
  asked_back = bytes;
  return 0;
}

TEST(MemoryBudget, WhatCanBeMadeAgainIsGivenBackBeforeAClaimOfAnyThreadIsRefused) {
  constexpr uint64_t kRoom = 128 * kMebibyte;
  const MemoryRoom room(kRoom);
  const auto keep = [] {
    kept.reset(new char[96 * kMebibyte]);
    std::memset(kept.get(), 1, 96 * kMebibyte);
  };
  const ScopeExit no_holder([] { MemoryBudget::SetGiveBack(nullptr); });

  // The window's thread counts none of its allocations, but what a decoder of its is about to take is asked for.
  const auto claim_on_another_thread = [](uint64_t bytes) {
    bool refused = false;
    std::thread([&] {
      try {
        MemoryBudget::NoteUncountedAllocation(bytes);
      } catch (const std::bad_alloc&) {
        refused = true;
      }
    }).join();
    return refused;
  };

  keep();
  MemoryBudget::SetGiveBack(&GiveBackNothing);
  EXPECT_TRUE(claim_on_another_thread(64 * kMebibyte));
  EXPECT_GT(asked_back, 0U);
  EXPECT_LE(asked_back, 64 * kMebibyte);
  EXPECT_NE(kept, nullptr);

  MemoryBudget::SetGiveBack(&GiveBackWhatIsKept);
  EXPECT_FALSE(claim_on_another_thread(64 * kMebibyte));
  EXPECT_EQ(kept, nullptr);

  // Nor is more given back than there is.
  EXPECT_TRUE(claim_on_another_thread(2 * kRoom));
  keep();
  RunOnLargeStack([] { EXPECT_NO_THROW(ClaimMemory(64 * kMebibyte)); });
  EXPECT_EQ(kept, nullptr);
}

// Goes a page deeper at each level, asking the guard as a script's recursion does, until the stack is low or its
// growth is refused, and tells the lowest frame that it reached.
void Descend(std::uintptr_t& deepest) {
  volatile char page[4096];
  page[0] = 1;
  deepest = reinterpret_cast<std::uintptr_t>(&page[0]);
  if (!LargeStackThread::IsStackLow()) Descend(deepest);
  page[0] = 0;
}

// How a descent on a thread that runs script code ended, and how deep it went.
struct Descent {
  bool refused = false;
  std::uintptr_t depth = 0;
};

Descent DescendOnLargeStack(uint64_t refused_allocation) {
  Descent descent;
  RunOnLargeStack([&] {
    const auto top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::uintptr_t deepest = top;
    MemoryBudget::RefuseAllocation(refused_allocation);
    try {
      Descend(deepest);
    } catch (const std::bad_alloc&) {
      descent.refused = true;
    }
    MemoryBudget::RefuseAllocation(0);
    descent.depth = top - deepest;
  });
  return descent;
}

TEST(MemoryBudget, TheStackOfAThreadThatRunsScriptsIsHeldToTheBudget) {
  // A recursion that allocates nothing is refused once its stack no longer fits, long before the stack's own
  // reserve, even a sanitizer's.
  constexpr uint64_t kRoom = 8 * kMebibyte;
  {
    const MemoryRoom room(kRoom);
    const Descent bounded = DescendOnLargeStack(0);
    EXPECT_TRUE(bounded.refused);
    EXPECT_GT(bounded.depth, kRoom / 2);
  }

  // Each new deepest point is an allocation that can be refused, the first one included; without a budget the
  // descent ends at the reserve.
  EXPECT_FALSE(DescendOnLargeStack(0).refused);
  for (const uint64_t count : {1, 2, 3}) {
    const Descent descent = DescendOnLargeStack(count);
    EXPECT_TRUE(descent.refused) << "step " << count;
    EXPECT_LE(descent.depth, count * LargeStackThread::kStackNotedPerStep) << "step " << count;
  }
}

TEST(MemoryBudget, ARefusalCanBeAskedForAtAnyAllocation) {
  struct Outcome {
    std::vector<bool> refused;
    bool pending;
  };
  const auto run = [](uint64_t refused, int allocations) {
    Outcome outcome;
    RunOnLargeStack([&] {
      std::vector<bool> refusals(allocations);
      MemoryBudget::RefuseAllocation(refused);
      for (int i = 0; i < allocations; ++i) {
        try {
          ::operator delete(::operator new(16));
        } catch (const std::bad_alloc&) {
          refusals[i] = true;
        }
      }
      outcome.pending = MemoryBudget::RefusalPending();
      MemoryBudget::RefuseAllocation(0);
      outcome.refused = std::move(refusals);
    });
    return outcome;
  };
  Outcome third = run(3, 5);
  EXPECT_EQ(third.refused, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_FALSE(third.pending);

  Outcome beyond = run(6, 5);
  EXPECT_EQ(beyond.refused, std::vector<bool>(5));
  EXPECT_TRUE(beyond.pending);
}

// What becomes of some work on a thread that runs script code when one of its allocations is refused.
enum class Refusal { kNotReached, kAbsorbed, kThrown, kOtherError };

Refusal RefusingAllocation(uint64_t count, const std::function<void()>& work) {
  Refusal outcome = Refusal::kOtherError;
  RunOnLargeStack([&] {
    MemoryBudget::RefuseAllocation(count);
    try {
      work();
      outcome = MemoryBudget::RefusalPending() ? Refusal::kNotReached : Refusal::kAbsorbed;
    } catch (const std::bad_alloc&) {
      outcome = Refusal::kThrown;
    } catch (...) {
    }
    MemoryBudget::RefuseAllocation(0);
  });
  return outcome;
}

TEST(MemoryBudget, TheLibrariesThatTakeAnAllocatorAskTheBudgetToo) {
  // Once the collator is open, a search by culture allocates only within ICU.
  const auto search = [] { EXPECT_EQ(FindByCulture(u"café au lait", u"é", 0), 3U); };
  RunOnLargeStack(search);
  EXPECT_EQ(RefusingAllocation(1, search), Refusal::kThrown);

  // The first search makes what all later ones share, such as the room in which a search backtracks deeply. What a
  // refusal met there is made again by the next search, so that none ever goes without it.
  Text deep;
  for (int i = 0; i < 100'000; ++i) deep += u"ab";
  deep += u'c';
  const Regex repeated(u"(a|b)*c");
  const auto backtrack = [&] { EXPECT_EQ(repeated.Find(deep)->start, 0U); };
  for (uint64_t refused = 1;; ++refused) {
    const Refusal outcome = RefusingAllocation(refused, backtrack);
    ASSERT_NE(outcome, Refusal::kOtherError) << "allocation " << refused;
    if (outcome == Refusal::kNotReached) break;
  }

  // A short pattern allocates one engine of its own, and PCRE2 the rest. Each refusal is the memory error, except one
  // that only the JIT compiler meets, which leaves the pattern interpreted.
  const auto match = [] { EXPECT_EQ(Regex(u"(a+)b").Find(u"xaab")->start, 1U); };
  uint64_t allocations = 1;
  for (Refusal outcome; (outcome = RefusingAllocation(allocations, match)) != Refusal::kNotReached; ++allocations) {
    ASSERT_NE(outcome, Refusal::kOtherError) << "allocation " << allocations;
  }
  EXPECT_GT(allocations, 3U);
}

TEST(ZeroedPages, WrittenPagesStopCountingAsUnwritten) {
  const size_t mapped = ZeroedPages::MappedBytes();
  const size_t unwritten = ZeroedPages::UnwrittenBytes();
  constexpr size_t kBytes = 64 << 20;
  {
    const ZeroedPages block(kBytes);
    EXPECT_EQ(ZeroedPages::MappedBytes(), mapped + kBytes);
    EXPECT_GE(ZeroedPages::UnwrittenBytes(), unwritten + kBytes - (1 << 20));
    std::memset(block.Data(), 1, kBytes / 2);
    EXPECT_LE(ZeroedPages::UnwrittenBytes(), unwritten + kBytes / 2);
  }
  EXPECT_EQ(ZeroedPages::MappedBytes(), mapped);
}

}  // namespace
}  // namespace vokuna
