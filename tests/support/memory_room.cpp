/*
 * Reads the process's memory use from /proc, and gives the memory budget a file tree of its own
 * whose control group has a chosen limit.
 */
#include "support/memory_room.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/encoding.h"
#include "platform/memory.h"

namespace vokuna {

uint64_t ResidentBytes() {
  uint64_t size = 0;
  uint64_t resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  // The second number of statm is the resident size in pages.
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The value is in kB: 2048 becomes 2,097,152 bytes.
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) << 10;
  }
  return 0;
}

void ResetPeakResidentBytes() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The budget's own margin at small limits, which the room comes on top of.
constexpr uint64_t kBudgetMargin = 64 << 20;

MemoryRoom::MemoryRoom(uint64_t bytes) : limit_(ResidentBytes() + bytes + kBudgetMargin) {
  // The group path "/game" and the mount point "/sys/fs/cgroup" together lead to the memory.max
  // below.
  root_.Write("proc/self/cgroup", "0::/game\n");
  root_.Write("proc/self/mountinfo", "30 24 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
  root_.Write("sys/fs/cgroup/game/memory.max", std::to_string(limit_));
  MemoryBudget::SetSystemRoot(ToUtf8(root_.Path()));
}

// Runs before root_ is destroyed, so the budget leaves the folder before it is removed.
MemoryRoom::~MemoryRoom() { MemoryBudget::SetSystemRoot(""); }

}  // namespace vokuna
