#pragma once

#include <vector>

#include "loader/constant_data.h"
#include "process/flow/flow_stage.h"

namespace vokuna {

// The training phase: show the status, offer the commands, run the chosen one, and start over. During a continuous run
// the commands come from a list instead of from the player.
class Training : private FlowStage {
 public:
  explicit Training(ExpressionMediator& exm);

  // The steps, in the order of one pass.
  void beginTrain();
  void endCallEventTrain();
  void endCallShowStatus();
  void endCallComAbleXX();
  void endCallShowUserCom();
  void trainWaitInput();
  void doTrain();
  void endEventCom();
  void endCallComXX();
  void endCallSourceCheck();
  void endCallEventComEnd();

  // Starts a continuous run of the commands in SELECTCOM:1 to SELECTCOM:count.
  void SetCommnds(Int count);
  bool IsContinuousRun() const { return continuous_; }
  // Cuts the run short, switches output skipping on and starts CALLTRAINEND. False when there is no such function.
  bool ClearCommands(LogicalLine* return_address = nullptr);
  void ForgetCommands();

  // Makes the command the next to run, as soon as the function that the game flow started has returned.
  void ChooseCommand(Int command);

 private:
  static constexpr int kNoCommand = -1;

  void AddMenuEntry(bool offered);
  Text getTrainComString(int command, Int number) const;
  Int AnsweredCommand();
  void callEventCom();
  bool FinishRun();

  const NameList& names_;

  // The commands by their displayed number, which counts every command that has a name; kNoCommand for one that is not
  // on offer.
  std::vector<int> menu_;
  // The command that the menu has come to.
  int menu_cursor_ = kNoCommand;
  int printed_cells_ = 0;

  bool continuous_ = false;
  std::vector<Int> run_commands_;
  size_t taken_commands_ = 0;

  Int chosen_command_ = kNoCommand;
  // False after CALLTRAINEND, whose temporary line is no refusal of an answer.
  bool may_refuse_ = true;
};

}  // namespace vokuna
