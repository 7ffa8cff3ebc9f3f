#pragma once

#include <functional>

namespace vokuna {

// While one lives, the calls by which files are opened, asked about, written, given their permissions, flushed, linked
// and renamed are counted, from 1, and the chosen one fails as a broken disk would; what the system tells under /proc
// and /sys is read as usual. The binary that holds this takes those calls from the system library, so that nothing of
// the code under test knows of it.
class FailingCalls {
 public:
  // Without unnamed files, every open of one fails as on a file system that has none, the action's too; that open is
  // not counted.
  explicit FailingCalls(int failing, bool unnamed_files = true);
  // The chosen call does not fail: the action runs just before it, uncounted, as another program would meanwhile.
  FailingCalls(int chosen, std::function<void()> before, bool unnamed_files = true);
  FailingCalls(const FailingCalls&) = delete;
  FailingCalls& operator=(const FailingCalls&) = delete;
  ~FailingCalls();

  // Whether the chosen call came, and how many came in all.
  bool Failed() const;
  int Calls() const;
};

}  // namespace vokuna
