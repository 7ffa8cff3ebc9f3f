/*
 * Shows the slots page by page and saves to or loads from the one the player picks. Printing the
 * menu records which slots hold usable data, and the answer steps rely on that record. Saving goes
 * through CallSaveInfo, perhaps a script's SAVEINFO, and then WriteSlot, which must follow in that
 * order. The save menu returns to the state put aside before it, while a finished load drops that
 * state and starts the steps for loaded data.
 */
#include "process/flow/save_menus.h"

#include <algorithm>

#include "app/config.h"
#include "app/errors.h"
#include "console/vokuna_console.h"
#include "platform/clock.h"
#include "process/process.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

using enum SystemStateCode;

// The caller has already found the slot usable, so a failure here is raised as an ExeVE and not as
// another question to the player.
void LoadCheckedSlot(VariableEvaluator& evaluator, int slot) {
  if (!evaluator.LoadFrom(slot)) throw ExeVE(u"ファイルのロード中に予期しないエラーが発生しました");
}

void SaveMenus::beginSaveGame() {
  console_.PrintSingleLine(u"何番にセーブしますか？");
  printSaveDataText(SaveGame_WaitInput);
}

void SaveMenus::saveGameWaitInput() {
  // Tested before the slot range, so the number for going back is not taken for a slot.
  if (Answer() == kBack) return process_.loadPrevState();
  if (!AnswerNamesShownSlot(SaveGame_WaitInput)) return;

  // The target is kept in a member because the question about overwriting and SAVEINFO each end
  // the step before the save is written.
  save_target_ = static_cast<int>(Answer());
  if (!available_[save_target_]) return BeginSave();
  console_.PrintSingleLine(u"既にデータが存在します。上書きしますか？");
  console_.PrintC(u"[0] はい", /*align_right=*/false);
  console_.PrintC(u"[1] いいえ", /*align_right=*/false);
  Ask(SaveGame_WaitInputOverwrite);
}

void SaveMenus::saveGameWaitInputOverwrite() {
  if (Answer() == 0) {
    BeginSave();
  } else if (Answer() == 1) {
    beginSaveGame();
  } else {
    AskAgain(SaveGame_WaitInputOverwrite);
  }
}

void SaveMenus::BeginSave() {
  if (!CallSaveInfo(SaveGame_CallSaveInfo)) endCallSaveInfo();
}

void SaveMenus::endCallSaveInfo() {
  if (!WriteSlot(save_target_)) {
    // A failed save is reported but does not stop the game: the player still returns to where the
    // menu was opened.
    console_.PrintError(u"セーブ中に予期しないエラーが発生しました");
    console_.ReadAnyKey();
  }
  process_.loadPrevState();
}

void SaveMenus::beginLoadGame() { OpenLoadMenu(LoadGame_WaitInput); }

void SaveMenus::beginLoadGameOpening() { OpenLoadMenu(LoadGameOpenning_WaitInput); }

void SaveMenus::OpenLoadMenu(SystemStateCode menu) {
  console_.PrintSingleLine(u"何番をロードしますか？");
  printSaveDataText(menu);
}

void SaveMenus::loadGameWaitInput() {
  const SystemStateCode menu = State().SystemState;
  // The menu opened from the title has no earlier state to return to, as beginTitle has deleted
  // them all, so it goes back to the title itself.
  if (Answer() == kBack) return menu == LoadGameOpenning_WaitInput ? SetState(Title_Begin) : process_.loadPrevState();
  // The autosave slot is let through first because it is listed on every page and need not lie in
  // the range of ordinary slots.
  if (Answer() != kAutoSaveSlot && !AnswerNamesShownSlot(menu)) return;

  const int slot = static_cast<int>(Answer());
  if (!available_[slot]) {
    console_.PrintSingleLine(ToText(slot));
    console_.PrintError(u"データがありません");
    return OpenLoadMenu(menu);
  }
  LoadCheckedSlot(evaluator_, slot);
  // The loaded game replaces the one that opened the menu, so there is nothing to go back to.
  process_.deletePrevState();
  SetState(LoadData_DataLoaded);
}

bool SaveMenus::beginAutoSave() {
  SetState(AutoSave_CallUniqueAutosave);
  // SYSTEM_AUTOSAVE takes over the whole save. Otherwise SAVEINFO may change the comment, and
  // CallSaveInfo sets the state in which the slot is written afterwards.
  if (TryCall(u"SYSTEM_AUTOSAVE") || CallSaveInfo(AutoSave_CallSaveInfo)) return true;
  endAutoSaveCallSaveInfo();
  return false;
}

void SaveMenus::endAutoSaveCallSaveInfo() {
  if (WriteSlot(kAutoSaveSlot)) return;
  console_.PrintError(u"オートセーブ中に予期しないエラーが発生しました");
  console_.PrintError(u"オートセーブをスキップします");
  console_.ReadAnyKey();
}

void SaveMenus::printSaveDataText(SystemStateCode menu) {
  const int slot_count = Config::SaveDataNos;
  for (int page = 0; page * kSlotsPerPage < slot_count; ++page) {
    // Slots of other pages are not checked, so their entries in available_ cannot be relied on.
    // AnswerNamesShownSlot turns to the right page before such an entry is read.
    if (page != page_) {
      PrintPageButton(page);
      continue;
    }
    const int first = page * kSlotsPerPage;
    for (int slot = first; slot < std::min(first + kSlotsPerPage, slot_count); ++slot) writeSavedataTextFrom(slot);
  }
  // The autosave slot can be loaded but not chosen as a target, so the save menu leaves it out.
  if (menu != SaveGame_WaitInput) writeSavedataTextFrom(kAutoSaveSlot);
  console_.RefreshStrings(false);
  console_.PrintSingleLine(u"[100] 戻る");
  Ask(menu);
}

void SaveMenus::PrintPageButton(int page) {
  const Text first = RightAligned(page * kSlotsPerPage, 2);
  const Text last = RightAligned((page + 1) * kSlotsPerPage - 1, 2);
  console_.PrintFlush(false);
  console_.Print(Concat(u"[", first, u"] セーブデータ", first, u"～", last, u"を表示"));
}

void SaveMenus::writeSavedataTextFrom(int slot) {
  const VyrDataResult check = evaluator_.CheckData(slot, VyrSaveFileType::Normal);
  // Any result but OK makes the slot count as empty, although its message is still shown.
  available_[slot] = check.State == VyrDataState::OK;
  console_.PrintFlush(false);
  console_.Print(Concat(u"[", RightAligned(slot, 2), u"] "));
  console_.Print(check.DataMes);
  console_.NewLine();
}

// Any other answer is dealt with here: a slot of another page turns to that page, and the rest is invalid.
bool SaveMenus::AnswerNamesShownSlot(SystemStateCode menu) {
  if (Answer() < 0 || Answer() >= Config::SaveDataNos) {
    AskAgain(menu);
    return false;
  }
  // Whole division gives the page: if a page held 20 slots, answer 45 would belong to page 2.
  const int page = static_cast<int>(Answer()) / kSlotsPerPage;
  if (page == page_) return true;
  page_ = page;
  printSaveDataText(menu);
  return false;
}

void SaveMenus::AskAgain(SystemStateCode menu) {
  RejectAnswer();
  Ask(menu);
}

// Gives the save its usual comment, and starts the function that may change it if the game has one.
bool SaveMenus::CallSaveInfo(SystemStateCode next) {
  evaluator_.SetSAVEDATA_TEXT(LocalTime::Now().ToText() + u" ");
  SetState(next);
  // A BEGIN may already be pending, for example from EVENTSHOP. It is set aside while SAVEINFO
  // runs, and WriteSlot puts it back even when there is no SAVEINFO.
  held_begin_ = State().ExchangeBegin(BeginType::None);
  return TryCall(u"SAVEINFO");
}

// Completes the save that CallSaveInfo began.
bool SaveMenus::WriteSlot(int slot) {
  // Puts the held BEGIN back, in place of one that SAVEINFO may have asked for. Without this,
  // endAutoSave would miss the script's request and open the shop.
  State().ExchangeBegin(held_begin_);
  Text comment = evaluator_.SAVEDATA_TEXT();
  if (!Config::SystemSaveInBinary) {
    // The comment is one line of the text format.
    std::replace_if(
        comment.begin(), comment.end(), [](Char c) { return c == u'\r' || c == u'\n'; }, u' ');
  }
  return evaluator_.SaveTo(slot, comment);
}

}  // namespace vokuna
