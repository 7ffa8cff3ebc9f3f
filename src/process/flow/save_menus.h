#pragma once

#include <bitset>

#include "process/flow/flow_stage.h"

namespace vokuna {

// Loads a slot that has checked as valid. Failing now is an internal error.
void LoadCheckedSlot(VariableEvaluator& evaluator, int slot);

// The built-in save and load menus, and the shop's autosave. A menu that a script opened runs on a clone of the
// execution state, and resumes the script when it closes.
class SaveMenus : private FlowStage {
 public:
  explicit SaveMenus(ExpressionMediator& exm) : FlowStage(exm) {}

  void beginSaveGame();
  void saveGameWaitInput();
  void saveGameWaitInputOverwrite();
  void endCallSaveInfo();

  void beginLoadGame();
  void beginLoadGameOpening();
  void loadGameWaitInput();

  // Starts the function that the autosave waits for, or saves at once and gives false when the game has none.
  bool beginAutoSave();
  void endAutoSaveCallSaveInfo();

 private:
  static constexpr int kSlotsPerPage = 20;
  static constexpr int kAutoSaveSlot = 99;
  static constexpr int kBack = 100;

  // `menu` is the state in which the menu waits for its answer.
  void OpenLoadMenu(SystemStateCode menu);
  void printSaveDataText(SystemStateCode menu);
  void PrintPageButton(int page);
  void writeSavedataTextFrom(int slot);
  bool AnswerNamesShownSlot(SystemStateCode menu);
  void AskAgain(SystemStateCode menu);

  void BeginSave();
  bool CallSaveInfo(SystemStateCode next);
  bool WriteSlot(int slot);

  // Whether each slot held a valid save when it was last listed.
  std::bitset<kAutoSaveSlot + 1> available_;
  // It stays from one opening to the next.
  int page_ = 0;
  int save_target_ = 0;
  // A BEGIN that was pending when SAVEINFO started. Applied at that function's return, it would skip the save.
  BeginType held_begin_ = BeginType::None;
};

}  // namespace vokuna
