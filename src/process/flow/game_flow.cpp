/*
 * Runs the fixed phases of the game as a state machine, one step for each call of runSystemProc. A
 * step usually sets the next state and pushes a script function; when that function has ended, the
 * next state's step goes on from there. If an optional function is missing, the step calls its
 * successor directly. Training and the save and load menus are delegated, and all parts share the
 * SystemState of the current process state. A script leaves a phase with BEGIN, which endAutoSave
 * checks for before it shows the shop.
 */
#include "process/flow/game_flow.h"

#include "app/config.h"
#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/game_base.h"
#include "process/process.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// The answers below this have ABLUP functions of their own; the others go to USERABLUP.
constexpr Int kAbilityCount = 100;

constexpr TextView kPressToQuit = u"エンターキーもしくはクリックで終了します";

}  // namespace

using enum SystemStateCode;

// Each state names what has just been started or asked, so its step handles what comes after it.
void GameFlow::runSystemProc() {
  // clang-format off
  switch (State().SystemState) {
    case Title_Begin:                 return beginTitle();
    case Openning:                    return endOpenning();
    // TITLE_LOADGAME has ended without moving the state, so the title is shown again.
    case Openning_TitleLoadgame:      return beginTitle();

    case First_Begin:                 return beginFirst();
    case AfterTrain_Begin:            return beginAfterTrain();
    case Turnend_Begin:               return beginTurnend();
    case Normal:                      return endNormal();

    case Train_Begin:                 return training_.beginTrain();
    case Train_CallEventTrain:        return training_.endCallEventTrain();
    case Train_CallShowStatus:        return training_.endCallShowStatus();
    case Train_CallComAbleXX:         return training_.endCallComAbleXX();
    case Train_CallShowUserCom:       return training_.endCallShowUserCom();
    case Train_WaitInput:             return training_.trainWaitInput();
    case Train_DoTrain:               return training_.doTrain();
    case Train_CallEventCom:          return training_.endEventCom();
    case Train_CallComXX:             return training_.endCallComXX();
    case Train_CallSourceCheck:       return training_.endCallSourceCheck();
    case Train_CallEventComEnd:       return training_.endCallEventComEnd();

    case Ablup_Begin:                 return beginAblup();
    case Ablup_CallShowJuel:          return endCallShowJuel();
    case Ablup_CallShowAblupSelect:   return endCallShowAblupSelect();
    case Ablup_WaitInput:             return ablupWaitInput();
    case Ablup_CallAblupXX:           return endCallAblupXX();

    case Shop_Begin:                  return beginShop();
    case Shop_CallEventShop:          return endCallEventShop();
    // After SAVEINFO the save still has to be written. In the next state SYSTEM_AUTOSAVE has done
    // that work itself, so the flow just goes on.
    case AutoSave_CallSaveInfo:       menus_.endAutoSaveCallSaveInfo(); return endAutoSave();
    case AutoSave_CallUniqueAutosave: return endAutoSave();
    case Shop_CallShowShop:           return endCallShowShop();
    case Shop_WaitInput:              return shopWaitInput();
    case Shop_CallEventBuy:           return endCallEventBuy();

    case SaveGame_Begin:              return menus_.beginSaveGame();
    case SaveGame_WaitInput:          return menus_.saveGameWaitInput();
    case SaveGame_WaitInputOverwrite: return menus_.saveGameWaitInputOverwrite();
    case SaveGame_CallSaveInfo:       return menus_.endCallSaveInfo();
    case LoadGame_Begin:              return menus_.beginLoadGame();
    case LoadGame_WaitInput:          return menus_.loadGameWaitInput();
    case LoadGameOpenning_Begin:      return menus_.beginLoadGameOpening();
    // Both load menus share this step, which tells them apart by the state.
    case LoadGameOpenning_WaitInput:  return menus_.loadGameWaitInput();

    case LoadData_DataLoaded:         return beginDataLoaded();
    case LoadData_CallSystemLoad:     return endSystemLoad();
    case LoadData_CallEventLoad:      return endAutoSave();

    case System_Reloadqsb:            return endReloadqsb();

    // A state without a step, such as AutoSave_Skipped, must be left again within the step that
    // sets it.
    default:                          throw ExeVE(u"異常な状態");
  }
  // clang-format on
}

// Every phase but training first ends a continuous run. False when that started CALLTRAINEND, after which the same step
// is taken again.
bool GameFlow::StartPhase() {
  // Callers test the result before they touch the state: on false it must still name this phase,
  // or the step could not be taken again.
  if (training_.IsContinuousRun() && training_.ClearCommands()) return false;
  process_.skipPrint = false;
  return true;
}

// A phase that is one event, which must end it with BEGIN.
void GameFlow::BeginEventPhase(TextView event) {
  if (!StartPhase()) return;
  // If the event ends without BEGIN, the next step is that of Normal, which raises the
  // unexpected-end error.
  SetState(Normal);
  CallEvent(event);
}

void GameFlow::beginFirst() { BeginEventPhase(u"EVENTFIRST"); }

void GameFlow::beginAfterTrain() { BeginEventPhase(u"EVENTEND"); }

void GameFlow::beginTurnend() { BeginEventPhase(u"EVENTTURNEND"); }

void GameFlow::endNormal() { ThrowCodeVE(u"予期しないスクリプト終端です"); }

void GameFlow::beginTitle() {
  if (!StartPhase()) return;
  console_.ResetStyle();
  // The title starts from nothing, so states put aside earlier, to which a menu might return, are
  // dropped.
  process_.deleteAllPrevState();
  if (Program::AnalysisMode) return EndAnalysis();
  if (!loaded_cleanly_ && !Config::CompatiErrorLine) return RefuseUnreadableGame();
  // A title of the game's own replaces the built-in one. Like an event phase it has to move the
  // flow on itself, because its plain end is an error.
  if (TryCall(u"SYSTEM_TITLE")) return SetState(Normal);
  PrintTitle();
  Ask(Openning);
}

void GameFlow::EndAnalysis() {
  console_.PrintSystemLine(u"ファイル解析終了：Analysis.logに出力します");
  console_.OutputLog(Program::ExeDir + u"Analysis.log");
  console_.noOutputLog = true;
  console_.PrintSystemLine(kPressToQuit);
  Asterisk::Play();
  console_.ThrowTitleError();
}

void GameFlow::RefuseUnreadableGame() {
  console_.PrintSystemLine(u"QSBコードに解釈不可能な行があるためVokunaを終了します");
  console_.PrintSystemLine(Concat(u"※互換性オプション「", Config::GetConfigName(ConfigCode::CompatiErrorLine),
                                  u"」により強制的に動作させることができます"));
  console_.PrintSystemLine(u"vokuna.logにログを出力します");
  console_.OutputLog(Program::ExeDir + u"vokuna.log");
  console_.noOutputLog = true;
  console_.PrintSystemLine(kPressToQuit);
  console_.ThrowTitleError();
}

void GameFlow::PrintTitle() {
  console_.PrintBar();
  console_.NewLine();
  console_.Alignment = DisplayLineAlignment::CENTER;
  console_.PrintSingleLine(gamebase_.ScriptTitle);
  // Version 0 counts as not given and prints no line.
  if (gamebase_.ScriptVersion != 0) console_.PrintSingleLine(gamebase_.ScriptVersionText());
  console_.PrintSingleLine(gamebase_.ScriptAutherName);
  console_.PrintSingleLine(Concat(u"(", gamebase_.ScriptYear, u")"));
  console_.NewLine();
  console_.PrintSingleLine(gamebase_.ScriptDetail);
  // The alignment is put back before the menu, or the choices and all later text would stay
  // centred.
  console_.Alignment = DisplayLineAlignment::LEFT;
  console_.PrintBar();
  console_.NewLine();
  console_.PrintSingleLine(u"[0] " + Config::TitleMenuString0);
  console_.PrintSingleLine(u"[1] " + Config::TitleMenuString1);
}

void GameFlow::endOpenning() {
  if (Answer() == 0) {
    // The data is reset before the default characters are added, as the reset would otherwise undo
    // them.
    evaluator_.ResetData();
    evaluator_.AddDefaultCharacters();
    console_.PrintBar();
    console_.NewLine();
    SetState(First_Begin);
  } else if (Answer() == 1) {
    // A loading screen of the game's own comes first; the built-in menu is used when there is
    // none.
    SetState(TryCall(u"TITLE_LOADGAME") ? Openning_TitleLoadgame : LoadGameOpenning_Begin);
  } else {
    RejectAnswer();
    Ask(Openning);
  }
}

// Also the way back after each successful ability-up, so that both displays are drawn again with
// the new values.
void GameFlow::beginAblup() {
  if (!StartPhase()) return;
  SetState(Ablup_CallShowJuel);
  Call(u"SHOW_JUEL");
}

void GameFlow::endCallShowJuel() {
  SetState(Ablup_CallShowAblupSelect);
  Call(u"SHOW_ABLUP_SELECT");
}

void GameFlow::endCallShowAblupSelect() { Ask(Ablup_WaitInput); }

void GameFlow::ablupWaitInput() {
  // Set first, so that whichever function is pushed is followed by endCallAblupXX. If none is
  // found, Ask replaces the state again.
  SetState(Ablup_CallAblupXX);
  // An answer of 12 calls ABLUP12 and is rejected if that does not exist. An answer of 100 or -1
  // goes to USERABLUP, which reads it from RESULT and must exist.
  if (Answer() < 0 || Answer() >= kAbilityCount) {
    evaluator_.SetRESULT(Answer());
    Call(u"USERABLUP");
  } else if (!TryCall(Concat(u"ABLUP", Answer()))) {
    RejectAnswer();
    endCallShowAblupSelect();
  }
}

void GameFlow::endCallAblupXX() {
  // A temporary last line is how the script refuses the answer. The menu then stays on the screen
  // and just the question is repeated.
  if (!console_.LastLineIsTemporary()) return beginAblup();
  AcceptRefusal();
  endCallShowAblupSelect();
}

void GameFlow::beginShop() {
  if (!StartPhase()) return;
  SetState(Shop_CallEventShop);
  if (!TryCallEvent(u"EVENTSHOP")) endCallEventShop();
}

void GameFlow::endCallEventShop() {
  if (Config::AutoSave && State().calledWhenNormal) {
    // True means that a script function was started and a later step will go on. False means that
    // the attempt to save is already over, so the shop follows at once.
    if (menus_.beginAutoSave()) return;
  } else {
    SetState(AutoSave_Skipped);
  }
  endAutoSave();
}

// The common way into the shop: after an autosave, after a purchase and after loading. A BEGIN
// asked for by the script that just ran takes precedence, and SHOW_SHOP is then not called.
void GameFlow::endAutoSave() {
  if (State().isBegun()) return State().Begin();
  SetState(Shop_CallShowShop);
  Call(u"SHOW_SHOP");
}

void GameFlow::endCallShowShop() { Ask(Shop_WaitInput); }

void GameFlow::shopWaitInput() {
  const Int item = Answer();
  // The range is tested before the item number is used, so ItemSales and BuyItem see values from 0
  // to MaxShopItem - 1.
  if (item < 0 || item >= Config::MaxShopItem) {
    evaluator_.SetRESULT(item);
    SetState(Shop_CallEventBuy);
    return Call(u"USERSHOP");
  }
  const bool on_sale = evaluator_.ItemSales(item);
  // BuyItem is tried for an item on sale only, so its failure is reported as a lack of money, and
  // `on_sale` picks the notice.
  if (!on_sale || !evaluator_.BuyItem(item)) {
    RejectAnswer(on_sale ? u"お金が足りません。" : u"売っていません。");
    return endCallShowShop();
  }
  SetState(Shop_CallEventBuy);
  if (!TryCallEvent(u"EVENTBUY")) endCallEventBuy();
}

void GameFlow::endCallEventBuy() {
  // Without a refusal the shop is drawn afresh, or a pending BEGIN is carried out. With one, the
  // question is repeated under the old display.
  if (!console_.LastLineIsTemporary()) return endAutoSave();
  AcceptRefusal();
  endCallShowShop();
}

// Loading runs SYSTEM_LOADEND, then EVENTLOAD, then enters the shop. Both functions are optional,
// and a missing one is skipped within the same step.
void GameFlow::beginDataLoaded() {
  SetState(LoadData_CallSystemLoad);
  if (!TryCall(u"SYSTEM_LOADEND")) endSystemLoad();
}

void GameFlow::endSystemLoad() {
  SetState(LoadData_CallEventLoad);
  if (!TryCallEvent(u"EVENTLOAD")) endAutoSave();
}

void GameFlow::endReloadqsb() {
  // The state put aside for the reload is restored before the console hears that it is finished,
  // so whatever comes next finds the earlier state.
  process_.loadPrevState();
  console_.ReloadQsbFinished();
}

}  // namespace vokuna
