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
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

MemoryRoom::MemoryRoom(uint64_t bytes) : limit_(ResidentBytes() + bytes + (64 << 20)) {
  root_.Write("proc/self/cgroup", "0::/game\n");
  root_.Write("proc/self/mountinfo", "30 24 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n");
  root_.Write("sys/fs/cgroup/game/memory.max", std::to_string(limit_));
  MemoryBudget::SetSystemRoot(ToUtf8(root_.Path()));
}

MemoryRoom::~MemoryRoom() { MemoryBudget::SetSystemRoot(""); }

}  // namespace vokuna
