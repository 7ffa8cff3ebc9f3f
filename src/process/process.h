#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/types.h"
#include "process/process_state.h"

namespace vokuna {

class ConstantData;
class GameBase;
class GameFlow;
class IdentifierDictionary;
class InstructionLine;
class LabelDictionary;
class VariableEvaluator;

// The interpreter of one running game. It loads the game and owns all that was loaded; from then on the console hands
// it control after every input, and it runs script lines and steps of the game flow until the console waits again.
class Process {
 public:
  explicit Process(VokunaConsole& console);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // Loads the whole game and leaves it before its title. False when start-up stopped, which has then been reported.
  bool Initialize();
  void ReloadQsb();
  void ReloadPartialQsb(const std::vector<Text>& paths);
  // Resets the game data and goes back to the title, wherever the game stands.
  void BeginTitle();

  // Runs until the console leaves its running state. An error is reported and puts the console in its error state.
  // Never inlined: the run loop's code then lies as it is laid out here, whatever its callers become.
  [[gnu::noinline]] void DoScript();
  // Reports an error of the console's own work on the way into or out of the script, at the line where it stands.
  void ReportErrorBesideScript(const std::exception& error);
  // Runs an expression function to its end, in the middle of an evaluation. The value is good until the next one runs,
  // and its text may be moved from.
  MethodValue& GetValue(const CalledFunction& call, const UserDefinedFunctionArgument& arguments);
  // The same for the integer that the function returns, which comes back without a detour through memory.
  Int GetIntValue(const CalledFunction& call, const UserDefinedFunctionArgument& arguments);
  // Runs one parsed line for a debug command. `munchkin` marks the game data as altered.
  void DoDebugNormalFunction(InstructionLine& line, bool munchkin);
  // Starts a new measuring period of the guard against endless loops.
  void UpdateCheckInfiniteLoopState();
  int MethodStack() const { return method_stack_; }
  void clearMethodStack() { method_stack_ = 0; }

  // The answer to an input request.
  void InputInteger(Int value);
  void InputString(TextView value);
  void InputSystemInteger(Int value) { systemResult = value; }
  void InputResult5(int32_t r0, int32_t r1, int32_t r2, int32_t r3, int32_t r4);

  // A menu, a reload or a debug command runs on a clone of the execution state while the interrupted one waits.
  ProcessState& getCurrentState() const { return *state_; }
  void saveCurrentState();
  void loadPrevState();
  void deletePrevState();
  void deleteAllPrevState();

  LogicalLine* getCurrentLine() const { return state_->CurrentLine; }
  // The line that a loader is parsing, else the current line; null when there is neither.
  LogicalLine* GetScaningLine() const { return scaningLine ? scaningLine : state_->CurrentLine; }

  // These exist once Initialize has made them.
  LabelDictionary& LabelDic() const { return *label_dictionary_; }
  VariableEvaluator& VEvaluator() const { return *evaluator_; }
  GameFlow& Flow() const { return *flow_; }

  // True from the start of Initialize until the script files are loaded.
  bool initialiing = false;
  // Set by the loaders while they parse a line; null while the game runs.
  LogicalLine* scaningLine = nullptr;
  // The answer to a built-in menu.
  Int systemResult = 0;
  // Output instructions are passed over.
  bool skipPrint = false;
  // It was the script that asked for the skipping, not the game flow.
  bool userDefinedSkip = false;
  // What skipPrint was when NOSKIP cleared it.
  bool saveSkip = false;
  // A training command still owes the player a pause. The console clears this whenever it waits for a key.
  bool NeedWaitToEventComEnd = false;

 private:
  // Start-up, in process_startup.cpp. A stage that stops it has said why and gives false.
  bool LoadSettings();
  bool LoadTables();
  bool LoadScripts();
  void BeginReload();

  // The line loop, in process_run.cpp.
  inline void runScriptProc();
  // Runs an expression function and gives the state that holds its value.
  inline ProcessState& RunMethod(const CalledFunction& call, const UserDefinedFunctionArgument& arguments);
  void RunLine(LogicalLine& line);
  void RunInstruction(InstructionLine& line);
  void Poll();
  void checkInfiniteLoop();

  VokunaConsole& console_;

  // Each of these points into those above it, so they are destroyed from the last to the first.
  std::unique_ptr<GameBase> gamebase_;
  std::unique_ptr<ConstantData> constant_;
  std::unique_ptr<VariableEvaluator> evaluator_;
  std::unique_ptr<IdentifierDictionary> identifiers_;
  std::unique_ptr<ExpressionMediator> exm_;
  std::unique_ptr<LabelDictionary> label_dictionary_;
  std::unique_ptr<GameFlow> flow_;

  // The first state is kept for going back to the title. It can also be the current one, a saved one, or both.
  const std::shared_ptr<ProcessState> original_state_;
  std::shared_ptr<ProcessState> state_;
  std::vector<std::shared_ptr<ProcessState>> saved_states_;

  bool stopped_by_host_ = false;
  int method_stack_ = 0;
  uint32_t start_time_ = 0;
  uint64_t next_clock_reading_ = 0;
};

}  // namespace vokuna
