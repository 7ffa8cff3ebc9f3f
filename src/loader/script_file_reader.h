#pragma once

#include <vector>

#include "loader/preprocessor.h"
#include "platform/types.h"

namespace vokuna {

class FunctionLabelLine;
class GotoLabelLine;
class LabelDictionary;
class LogicalLine;
class Process;
class VokunaConsole;
class VyrStreamReader;

// Reads one script file into a chain of lines and registers its labels.
class ScriptFileReader {
 public:
  // `only_names` lists the event functions that have #ONLY so far in this load.
  ScriptFileReader(LabelDictionary& labels, VokunaConsole& console, Process& process, std::vector<Text>& only_names)
      : labels_(labels), console_(console), process_(process), only_names_(only_names) {}

  // Called once. Raises a script error when the file's "{" and "}" lines do not pair up.
  void Read(VyrStreamReader& reader);

  // Whether every line could be parsed.
  bool Clean() const { return clean_; }
  // The lines chained, the two sentinels included.
  int LineCount() const { return line_count_; }

 private:
  void ReadLine(StringStream& stream, const LineSource& source);
  void ReadAttribute(StringStream& stream, const LineSource& source);
  void RegisterFunction(FunctionLabelLine& label, const LineSource& source);
  void RegisterGotoLabel(GotoLabelLine& label, const LineSource& source);
  void addLine(LogicalLine& line);

  LabelDictionary& labels_;
  VokunaConsole& console_;
  Process& process_;
  std::vector<Text>& only_names_;

  PPState preprocessor_;
  FunctionLabelLine* function_ = nullptr;
  LogicalLine* last_line_ = nullptr;
  int line_count_ = 0;
  int names_in_row_ = 0;  // Analysis mode lists the functions in rows.
  bool clean_ = true;
};

}  // namespace vokuna
