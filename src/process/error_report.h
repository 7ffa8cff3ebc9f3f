#pragma once

#include <exception>

#include "platform/types.h"

namespace vokuna {

class LogicalLine;
class ProcessState;
class ScriptPosition;
class VokunaConsole;

// Tells the player about the exception that ended a run. Either report first puts the console in its error state.
// Memory that could not be had, for want of budget or because the system refused it, counts as the script's error.
class ErrorReport {
 public:
  ErrorReport(VokunaConsole& console, const std::exception& error) : console_(console), error_(error) {}

  // For an error of a script line or of start-up. `current` is null when no line was running.
  void handleException(const LogicalLine* current, const ProcessState& state) const;
  // For an error in a step of the game flow, which belongs to no line.
  void handleExceptionInSystemProc() const;

 private:
  void PrintWithoutDetail(TextView place) const;
  void PrintScriptError(const ScriptPosition& position, const LogicalLine* current) const;
  void PrintCallers(const ProcessState& state) const;

  VokunaConsole& console_;
  const std::exception& error_;
};

}  // namespace vokuna
