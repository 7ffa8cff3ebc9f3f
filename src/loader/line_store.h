#pragma once

#include <deque>
#include <memory_resource>
#include <tuple>
#include <utility>

#include "loader/logical_line.h"
#include "platform/types.h"

namespace vokuna {

// Owns lines and the text they were read from. Nothing is moved or freed before the store itself is, so lines link by
// plain pointers, and frames and terms may still point at the lines of a file that has been loaded again.
class LineStore {
 public:
  const Text& KeepFilename(TextView name) { return filenames_.emplace_back(name); }

  // The line gets a copy of the source text. The file's name must come from KeepFilename.
  template <typename Line, typename... Arguments>
  Line* Make(const LineSource& source, Arguments&&... arguments) {
    return &std::get<std::deque<Line>>(lines_).emplace_back(Keep(source), std::forward<Arguments>(arguments)...);
  }

 private:
  LineSource Keep(LineSource source);

  std::deque<Text> filenames_;
  std::pmr::monotonic_buffer_resource texts_;
  std::tuple<std::deque<InstructionLine>, std::deque<CountingLine>, std::deque<DataBlockLine>,
             std::deque<FunctionLabelLine>, std::deque<GotoLabelLine>, std::deque<NullLine>, std::deque<InvalidLine>,
             std::deque<InvalidLabelLine>>
      lines_;
};

}  // namespace vokuna
