#pragma once

#include "process/flow/flow_stage.h"
#include "process/flow/save_menus.h"
#include "process/flow/training.h"

namespace vokuna {

class GameBase;

// The fixed game flow: title, first event, training, ability-up, turn end and shop. Scripts do not own their main loop;
// this state machine calls their functions by fixed names, and they move it between its phases with BEGIN.
class GameFlow : private FlowStage {
 public:
  // `loaded_cleanly` tells that every script line could be read.
  GameFlow(ExpressionMediator& exm, const GameBase& gamebase, bool loaded_cleanly)
      : FlowStage(exm), gamebase_(gamebase), loaded_cleanly_(loaded_cleanly), training_(exm), menus_(exm) {}

  // Takes the step of the current state. No script function may be running.
  void runSystemProc();

  Training& Train() { return training_; }

 private:
  bool StartPhase();
  void BeginEventPhase(TextView event);
  void beginFirst();
  void beginAfterTrain();
  void beginTurnend();
  void endNormal();

  void beginTitle();
  void EndAnalysis();
  void RefuseUnreadableGame();
  void PrintTitle();
  void endOpenning();

  void beginAblup();
  void endCallShowJuel();
  void endCallShowAblupSelect();
  void ablupWaitInput();
  void endCallAblupXX();

  void beginShop();
  void endCallEventShop();
  void endAutoSave();
  void endCallShowShop();
  void shopWaitInput();
  void endCallEventBuy();

  void beginDataLoaded();
  void endSystemLoad();
  void endReloadqsb();

  const GameBase& gamebase_;
  const bool loaded_cleanly_;
  Training training_;
  SaveMenus menus_;
};

}  // namespace vokuna
