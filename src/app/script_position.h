#pragma once

#include <memory>
#include <optional>

#include "platform/text.h"

namespace vokuna {

// A place in a script or data file. Every loaded line has one, so the positions of a file share its name.
class ScriptPosition {
 public:
  using SharedName = std::shared_ptr<const Text>;

  ScriptPosition(SharedName filename, int line_no, std::optional<Text> row_line)
      : LineNo(line_no), RowLine(std::move(row_line)), filename_(std::move(filename)) {}
  ScriptPosition(TextView filename, int line_no, std::optional<Text> row_line)
      : ScriptPosition(std::make_shared<const Text>(filename), line_no, std::move(row_line)) {}

  // The position of text that is in no file, such as a debug command.
  explicit ScriptPosition(Text row_line) : RowLine(std::move(row_line)) {}

  // Empty when there is no file.
  TextView Filename() const { return filename_ ? TextView(*filename_) : TextView(); }
  Text ToString() const { return Concat(Filename(), u':', LineNo); }

  // The source text takes no part.
  bool operator==(const ScriptPosition& other) const {
    return LineNo == other.LineNo && Filename() == other.Filename();
  }

  // Counted from 1; -1 when there is no line.
  int LineNo = -1;

  // Reports print no source line when this is absent.
  std::optional<Text> RowLine;

 private:
  SharedName filename_;
};

}  // namespace vokuna
