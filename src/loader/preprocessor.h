#pragma once

#include <vector>

#include "platform/types.h"

namespace vokuna {

class StringStream;
struct LineSource;

// The preprocessor of one script file. It follows the bracketed directives, which enable and disable the lines between
// them. Misuse only ever draws a warning.
class PPState {
 public:
  // A line that begins with "[[" begins with a name from the rename table instead.
  static bool IsDirective(const StringStream& stream);

  void ReadDirective(StringStream& stream, const LineSource& source);
  // Warns of the innermost block that is still open.
  void FileEnd(TextView filename) const;

  bool Disabled() const { return branch_.disabled; }

 private:
  // What may come next in an open block: any further branch, only [ENDIF], or only [SKIPEND].
  enum class Awaits { Nothing, Branch, EndIf, SkipEnd };

  struct Branch {
    bool disabled = false;
    bool block_done = false;  // This or an earlier branch of the block is enabled.
  };

  void AddKeyWord(TextView directive, TextView argument, const LineSource& source);
  void Open(Awaits awaits, bool enabled);
  void Continue(Awaits awaits, bool condition);
  void Close();
  Awaits PopAwaited();

  Branch branch_;
  bool skipping_ = false;
  // A misplaced directive pops only `awaited_`, so that can be the shorter stack.
  std::vector<Awaits> awaited_;
  std::vector<Branch> enclosing_;
};

}  // namespace vokuna
