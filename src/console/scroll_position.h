#pragma once

#include "platform/types.h"

namespace vokuna {

// The console's idea of whether its newest line is in view, which decides whether a refresh may be skipped. The
// position follows a growing store but not a shrinking one, so once lines have been deleted it is past the end.
class ScrollPosition {
 public:
  bool IsAtNewestLine() const { return value_ == maximum_; }

  void Follow(int line_count) {
    if (line_count > maximum_) value_ += line_count - maximum_;
    maximum_ = line_count;
  }

 private:
  Int value_ = 0;
  int maximum_ = 0;
};

}  // namespace vokuna
