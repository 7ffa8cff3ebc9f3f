#include "platform/memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace vokuna {
namespace {

// Asking the system takes a few file reads, so it is done once for this many claimed bytes.
constexpr size_t kBytesPerInquiry = 16 << 20;

// This share of all memory is left alone, for the error report and for everything that is never claimed.
constexpr uint64_t kReserveDivisor = 32;

// The limit of a container, under the names of both versions of control groups.
constexpr const char* kLimitFiles[] = {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"};

// The bytes that a line "key count kB" of a status file gives.
std::optional<uint64_t> ReadFigure(const char* path, std::string_view key) {
  std::ifstream file(path);
  uint64_t kilobytes;
  for (std::string word; file >> word;) {
    if (word == key && file >> kilobytes) return kilobytes * 1024;
  }
  return std::nullopt;
}

bool HasRoomFor(uint64_t bytes) {
  const auto installed = ReadFigure("/proc/meminfo", "MemTotal:");
  const auto available = ReadFigure("/proc/meminfo", "MemAvailable:");
  const auto resident = ReadFigure("/proc/self/status", "VmRSS:");
  if (!installed || !available || !resident) return true;

  uint64_t total = *installed;
  uint64_t room = *available + ReadFigure("/proc/meminfo", "SwapFree:").value_or(0);
  for (const char* path : kLimitFiles) {
    if (uint64_t limit; std::ifstream(path) >> limit) {
      total = std::min(total, limit);
      room = std::min(room, limit - std::min(limit, *resident));
    }
  }

  // A small game is not to blame when other programs have filled the machine, and may use the reserve.
  const uint64_t reserve = total / kReserveDivisor;
  return bytes <= room - std::min(room, reserve) || bytes <= reserve - std::min(reserve, *resident);
}

}  // namespace

void ClaimMemory(size_t bytes) {
  thread_local size_t since_inquiry = 0;
  if (bytes < kBytesPerInquiry - since_inquiry) {
    since_inquiry += bytes;
    return;
  }
  since_inquiry = 0;
  if (!HasRoomFor(bytes)) throw std::bad_alloc();
}

}  // namespace vokuna
