#include "platform/memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <new>

#include "platform/scope_guard.h"
#include "platform/zeroed_pages.h"

#if defined(__SANITIZE_ADDRESS__)
#define VOKUNA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOKUNA_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VOKUNA_ADDRESS_SANITIZER
// AddressSanitizer's allocator keeps what was freed, and gives it back only when asked.
extern "C" void __sanitizer_purge_allocator();  // NOLINT(bugprone-reserved-identifier)
#endif

namespace vokuna {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;

// Left alone for the app, for the report of the error and for what slips past the claims between two looks, which
// grows with what the game holds: under a limit of 2 GiB, games that grow in every way the budget knows of went up to
// 48 MiB past it, and a sixteenth of the limit keeps them more than 64 MiB below the limit.
uint64_t MarginOf(uint64_t limit) { return std::min(std::max(limit / 16, 64 * kMebibyte), limit / 2); }

std::optional<uint64_t> AddressSpaceLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return limit.rlim_cur;
}

// The sizes of the process in bytes: its address space, and what it holds.
struct Usage {
  uint64_t address_space;
  uint64_t resident;
};

// Always the process's own, whatever the root.
std::optional<Usage> ReadUsage() {
  const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  char text[128];
  const ssize_t length = read(file, text, sizeof(text) - 1);
  close(file);
  if (length <= 0) return std::nullopt;
  text[length] = '\0';

  uint64_t pages[2];
  const char* position = text;
  for (uint64_t& count : pages) {
    while (*position == ' ') ++position;
    const auto [end, error] = std::from_chars(position, text + length, count);
    if (error != std::errc()) return std::nullopt;
    position = end;
  }
  const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return Usage{pages[0] * page, pages[1] * page};
}

// How far `bytes` more than `used` go past the limit; 0 when they fit.
uint64_t Excess(uint64_t bytes, uint64_t used, uint64_t limit) {
  if (used > UINT64_MAX - bytes) return UINT64_MAX;
  return used + bytes > limit ? used + bytes - limit : 0;
}

// How much the process would have to give back to take `bytes` more within the budget; 0 when they fit. When its sizes
// cannot be read, it is given the benefit of the doubt.
uint64_t ShortfallFor(uint64_t bytes, const MemoryBudget::Limits& budget) {
  const std::optional<Usage> usage = ReadUsage();
  if (!usage) return 0;
  const uint64_t address_space = Excess(bytes, usage->address_space, budget.address_space);
  // The pages of ZeroedPages that have not been written yet take memory without any allocation, so they count from
  // the start. Counting the blocks whole counts some pages twice, and only if that is too much are they looked at.
  const uint64_t mapped = ZeroedPages::MappedBytes();
  uint64_t resident = Excess(bytes, usage->resident + mapped, budget.resident);
  if (resident > 0 && mapped > 0)
    resident = Excess(bytes, usage->resident + ZeroedPages::UnwrittenBytes(), budget.resident);
  return std::max(address_space, resident);
}

// Memory that was freed but that the allocator keeps still counts as resident.
void GiveBackFreedMemory() {
#ifdef VOKUNA_ADDRESS_SANITIZER
  __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
  malloc_trim(0);
#endif
}

struct Settings {
  std::mutex lock;
  std::string root;
  std::optional<MemoryBudget::Limits> budget;
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

}  // namespace

MemoryBudget::Limits MemoryBudget::BudgetOf(const SystemLimits& system, std::optional<uint64_t> address_space) {
  Limits budget;
  const uint64_t installed = system.installed.value_or(UINT64_MAX);
  const uint64_t group = system.control_group.value_or(UINT64_MAX);
  const uint64_t resident = group < installed ? group : installed == UINT64_MAX ? installed : installed / 2;
  if (resident != UINT64_MAX) budget.resident = resident - MarginOf(resident);
  if (address_space) budget.address_space = *address_space - MarginOf(*address_space);
  return budget;
}

MemoryBudget::Limits MemoryBudget::Current() {
  const ScopedValue looking(looking_, true);
  Settings& settings = TheSettings();
  const std::lock_guard held(settings.lock);
  if (!settings.budget) settings.budget = BudgetOf(ReadSystemLimits(settings.root), AddressSpaceLimit());
  return *settings.budget;
}

void MemoryBudget::SetSystemRoot(std::string root) {
  const ScopedValue looking(looking_, true);
  Settings& settings = TheSettings();
  const std::lock_guard held(settings.lock);
  settings.root = std::move(root);
  settings.budget.reset();
  unexamined_ = 0;
}

void MemoryBudget::RefuseAllocation(uint64_t count) {
  allocations_before_refusal_ = count;
  unexamined_ = 0;
}

void MemoryBudget::LookBeforeAllocation(size_t bytes) {
  // What the budget allocates to find itself is always granted: asking would lock what it already holds.
  if (looking_) return;
  if (allocations_before_refusal_ == 0) return Look(bytes);
  if (--allocations_before_refusal_ == 0) throw std::bad_alloc();
}

// What has been promised to other threads is wanted as if it were asked for now.
void MemoryBudget::Look(size_t bytes) {
  const ScopedValue looking(looking_, true);
  unexamined_ = allocations_before_refusal_ == 0 ? kBytesPerLook : 0;
  const Limits budget = Current();
  if (budget.resident == UINT64_MAX && budget.address_space == UINT64_MAX) return;
  const uint64_t promised = Promised();
  const uint64_t wanted = bytes > UINT64_MAX - promised ? UINT64_MAX : bytes + promised;
  if (ShortfallFor(wanted, budget) == 0) return;
  GiveBackFreedMemory();
  const uint64_t shortfall = ShortfallFor(wanted, budget);
  if (shortfall == 0) return;
  const GiveBack give_back = give_back_.load(std::memory_order_acquire);
  if (!give_back || shortfall == UINT64_MAX || give_back(shortfall) == 0) throw std::bad_alloc();
  GiveBackFreedMemory();
  if (ShortfallFor(wanted, budget) != 0) throw std::bad_alloc();
}

void PromisedMemory::Promise(size_t bytes) {
  MemoryBudget::NoteAllocation(bytes);
  Hold(bytes);
}

void PromisedMemory::Hold(size_t bytes) {
  bytes_.fetch_add(bytes, std::memory_order_relaxed);
  MemoryBudget::promised_.fetch_add(bytes, std::memory_order_relaxed);
}

void PromisedMemory::SettleDownTo(size_t bytes) {
  size_t held = bytes_.load(std::memory_order_relaxed);
  while (held > bytes && !bytes_.compare_exchange_weak(held, bytes, std::memory_order_relaxed)) {
  }
  if (held > bytes) MemoryBudget::promised_.fetch_sub(held - bytes, std::memory_order_relaxed);
}

}  // namespace vokuna
