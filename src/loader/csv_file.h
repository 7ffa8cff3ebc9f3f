#pragma once

#include <functional>
#include <vector>

#include "loader/logical_line.h"
#include "platform/types.h"

namespace vokuna {

class StringStream;
class VokunaConsole;
class VyrStreamReader;

// One line of a data table, split at its commas. The fields are neither trimmed nor freed of a trailing comment, and
// are valid until the next line is read.
class CsvLine {
 public:
  CsvLine(const VyrStreamReader& reader, const StringStream& line);

  size_t size() const { return fields_.size(); }
  // A field that the line does not have is empty.
  TextView operator[](size_t index) const { return index < size() ? fields_[index] : TextView(); }

  ScriptPosition Position() const { return source_.Position(); }
  void Warn(TextView message, int level = 1) const { source_.Warn(message, level); }

 private:
  LineSource source_;
  std::vector<TextView> fields_;
};

// Hands every line of at least two fields to `take_line`, until that returns false. A line with fewer, a file that
// cannot be opened and an error while reading are reported here; the result is false after the last two.
bool ReadCsvFile(TextView path, TextView name, VokunaConsole& console, bool report,
                 const std::function<bool(const CsvLine&)>& take_line);

}  // namespace vokuna
