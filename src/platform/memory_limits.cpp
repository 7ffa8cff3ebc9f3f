// What the system says the process may have: the installed memory and the limits of its memory control groups.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/memory.h"

namespace vokuna {
namespace {

// Where nothing tells the process's own control group, the limits of the usual places are taken.
constexpr const char* kUsualLimitFiles[] = {"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory/memory.limit_in_bytes"};

// The bytes that a line "key count kB" of a status file gives.
std::optional<uint64_t> ReadFigure(const std::string& path, std::string_view key) {
  std::ifstream file(path);
  uint64_t kilobytes;
  for (std::string word; file >> word;) {
    if (word == key && file >> kilobytes) return kilobytes * 1024;
  }
  return std::nullopt;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// A file of a control group holds a number of bytes or "max". Anything else tells nothing.
std::optional<uint64_t> ReadLimitFile(const std::string& path) {
  std::ifstream file(path);
  std::string word;
  if (!(file >> word)) return std::nullopt;
  uint64_t limit;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), limit);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return limit;
}

// The mount table writes a space, a tab, a line end and a backslash as three octal digits after a backslash.
std::string Unescape(std::string_view field) {
  std::string text;
  for (size_t i = 0; i < field.size(); ++i) {
    const auto is_octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
    if (field[i] == '\\' && is_octal(i + 1) && is_octal(i + 2) && is_octal(i + 3)) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The path of the group below the root of a mount of its hierarchy, or none when the mount shows another part of it.
std::optional<std::string> PathBelow(const std::string& mount_root, const std::string& group) {
  if (mount_root == "/") return group == "/" ? "" : group;
  if (group == mount_root) return "";
  if (group.starts_with(mount_root) && group[mount_root.size()] == '/') return group.substr(mount_root.size());
  return std::nullopt;
}

// The process's groups: the one of version 2, and the one of version 1's memory controller.
struct OwnGroups {
  std::optional<std::string> unified;
  std::optional<std::string> memory;
};

// Each line of /proc/self/cgroup is "hierarchy:controllers:path"; version 2 has hierarchy 0 and no controllers.
OwnGroups ReadOwnGroups(const std::string& root) {
  OwnGroups groups;
  for (const std::string& line : ReadLines(root + "/proc/self/cgroup")) {
    const size_t first = line.find(':');
    const size_t second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
    std::string path = WithoutTrailingSlash(line.substr(second + 1));
    if (!path.starts_with('/')) continue;
    const std::vector<std::string_view> names = Split(controllers, ',');
    if (line.starts_with("0::")) {
      groups.unified = std::move(path);
    } else if (std::ranges::find(names, "memory") != names.end()) {
      groups.memory = std::move(path);
    }
  }
  return groups;
}

// The least limit of the groups and of those above them, up to the roots of their mounts, and whether a mount of their
// hierarchies was found.
struct GroupSearch {
  std::optional<uint64_t> limit;
  bool found = false;

  void Take(std::optional<uint64_t> value) {
    if (value) limit = std::min(limit.value_or(UINT64_MAX), *value);
  }
};

void SearchMount(const std::string& root, const std::string& mount_point, const std::string& below,
                 const char* limit_file, GroupSearch& search) {
  std::string top = WithoutTrailingSlash(mount_point);
  if (top == "/") top.clear();
  for (std::string folder = top + below;;) {
    search.Take(ReadLimitFile(root + folder + "/" + limit_file));
    if (folder.size() <= top.size()) return;
    folder.resize(std::max(folder.rfind('/'), top.size()));
  }
}

// A line of /proc/self/mountinfo is "id parent device root mount-point options [optional...] - type source options".
std::optional<uint64_t> ReadGroupLimit(const std::string& root) {
  const OwnGroups groups = ReadOwnGroups(root);
  GroupSearch search;
  for (const std::string& line : ReadLines(root + "/proc/self/mountinfo")) {
    const std::vector<std::string_view> fields = Split(line, ' ');
    const auto dash = std::ranges::find(fields, "-");
    if (fields.size() < 5 || fields.end() - dash < 4) continue;
    const std::string_view type = dash[1];
    const std::vector<std::string_view> options = Split(dash[3], ',');

    const std::optional<std::string>* group = nullptr;
    const char* limit_file = nullptr;
    if (type == "cgroup2") {
      group = &groups.unified;
      limit_file = "memory.max";
    } else if (type == "cgroup" && std::ranges::find(options, "memory") != options.end()) {
      group = &groups.memory;
      limit_file = "memory.limit_in_bytes";
    }
    if (!group || !*group) continue;
    // A mount that shows another part of the hierarchy tells nothing about the process's group.
    search.found = true;
    if (const auto below = PathBelow(Unescape(fields[3]), **group)) {
      SearchMount(root, Unescape(fields[4]), *below, limit_file, search);
    }
  }
  if (!search.found) {
    for (const char* path : kUsualLimitFiles) search.Take(ReadLimitFile(root + path));
  }
  return search.limit;
}

}  // namespace

MemoryBudget::SystemLimits MemoryBudget::ReadSystemLimits(const std::string& root) {
  return {ReadFigure(root + "/proc/meminfo", "MemTotal:"), ReadGroupLimit(root)};
}

}  // namespace vokuna
