#pragma once

#include <vector>

#include "platform/types.h"

namespace vokuna {

class ExpressionMediator;
class LabelDictionary;
class Process;
class VokunaConsole;

// One load of script files: reads them into chains of lines, registers their labels and checks the whole program.
// A load is clean when every line could be parsed; what the later checks find only marks the lines concerned.
class QsbLoader {
 public:
  QsbLoader(VokunaConsole& console, ExpressionMediator& exm, Process& process)
      : console_(console), exm_(exm), process_(process) {}

  // Replaces all labels by those of the script files under the folder. Returns whether the load was clean.
  bool LoadQsbFiles(TextView folder, bool report, LabelDictionary& labels);
  // Loads the given files, or loads them again, beside the labels of all others. Exceptions reach the caller.
  bool loadQsbs(const std::vector<Text>& paths, LabelDictionary& labels);

 private:
  void loadQsb(TextView path, TextView name, LabelDictionary& labels);
  void CheckProgram(bool report, LabelDictionary& labels);

  VokunaConsole& console_;
  ExpressionMediator& exm_;
  Process& process_;
  std::vector<Text> only_names_;
  int line_count_ = 0;
  bool clean_ = true;
};

}  // namespace vokuna
