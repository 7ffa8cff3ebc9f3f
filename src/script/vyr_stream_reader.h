#pragma once

#include <optional>

#include "platform/types.h"
#include "script/string_stream.h"

namespace vokuna {

// Reads one text file of a game front to back, either as physical or as logical lines. A line that it hands out points
// into the reader and is valid until the next read.
class VyrStreamReader {
 public:
  // With `use_rename`, logical lines have the names of the rename table, written "[[name]]", replaced.
  explicit VyrStreamReader(bool use_rename) : use_rename_(use_rename) {}
  VyrStreamReader(const VyrStreamReader&) = delete;
  VyrStreamReader& operator=(const VyrStreamReader&) = delete;

  // False when the file cannot be read. Messages show it under `name`, by default its name without folders.
  bool Open(TextView path);
  bool Open(TextView path, TextView name);
  void Close();

  // The next line as it is stored; nothing at the end of the file.
  std::optional<TextView> ReadLine();

  // The next line that holds more than blanks and a comment, with the cursor behind its leading blanks. The lines
  // between a line "{" and a line "}" come as one. Throws CodeVE when those do not pair up.
  std::optional<StringStream> ReadEnabledLine();

  // The number, from 1, of the line last read; for joined lines that of the "{".
  int LineNo() const { return line_no_; }
  const Text& Filename() const { return filename_; }

 private:
  std::optional<TextView> NextPhysicalLine();
  TextView Rename(TextView line);
  StringStream JoinBlock();

  const bool use_rename_;
  Text filename_;
  Text content_;
  TextView unread_;
  int line_no_ = 0;
  int lines_read_ = 0;
  Text renamed_;
  Text joined_;
};

}  // namespace vokuna
