/*
 * Saves, loads, deletes and resets game data, mostly by evaluating the arguments and passing them
 * to the variable evaluator, which does the work. The checks made here throw before anything is
 * handed over, whereas a failed SAVEDATA is reported on the console and a failed LOADGLOBAL
 * through RESULT. SAVEGAME and LOADGAME go through the process state instead.
 */
#include "process/instructions/save_instructions.h"

#include <algorithm>
#include <vector>

#include "app/config.h"
#include "app/errors.h"
#include "app/limits.h"
#include "console/vokuna_console.h"
#include "platform/sequences.h"
#include "process/function_identifier.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

void DoSaveLoadGame(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  if (!CanSave(state.SystemState)) {
    ThrowCodeVE(u"@", state.Scope(), u"中でSAVEGAME/LOADGAME命令を実行することはできません");
  }
  exm.Process->saveCurrentState();
  // The state is fetched afresh rather than taken from the parameter, so the request goes to
  // whichever state is current after saveCurrentState.
  exm.Process->getCurrentState().SaveLoadData(line.FunctionCode() == FunctionCode::SAVEGAME);
}

void DoSaveData(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const auto& argument = ArgumentOf<SpSaveDataArgument>(line);
  const int slot = VariableEvaluator::ToSlot(argument.Target->GetIntValue(exm), u"SAVEDATA");

  // The text format also ends a line at a lone carriage return.
  const Text comment = argument.StrExpression->GetStrValue(exm);
  // Binary saves accept a lone carriage return but still refuse a line feed.
  if (Contains(comment, u'\n') || (!Config::SystemSaveInBinary && Contains(comment, u'\r'))) {
    ThrowCodeVE(
        u"SAVEDATAのセーブテキストに改行文字が与えられました（セーブデータが破損するため改行文字は使えません）");
  }
  if (!exm.VEvaluator->SaveTo(slot, comment)) {
    exm.Console->PrintError(u"SAVEDATA命令によるセーブ中に予期しないエラーが発生しました");
  }
}

void DoDelData(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.VEvaluator->DelData(FunctionIdentifier::toUInt32inArg(IntArgument(exm, line), u"DELDATA", 1));
}

void DoPutForm(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const Text text = StrArgument(exm, line);
  const Text& comment = exm.VEvaluator->SAVEDATA_TEXT();
  // The joined length is checked before SAVEDATA_TEXT is changed, so a text that is too long
  // leaves the old one in place.
  CheckStringLength(comment.size() + text.size());
  exm.VEvaluator->SetSAVEDATA_TEXT(comment + text);
}

void DoSaveGlobal(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->SaveGlobal(); }

void DoLoadGlobal(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  exm.VEvaluator->SetRESULT(exm.VEvaluator->LoadGlobal() ? 1 : 0);
}

void DoSaveChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const TermList& terms = ArgumentOf<ExpressionArrayArgument>(line).TermList;
  const Text name = terms[0]->GetStrValue(exm);
  const Text comment = terms[1]->GetStrValue(exm);

  std::vector<int> characters;
  for (size_t i = 2; i < terms.size(); ++i) {
    // Script arguments count from 1, and the first two are the name and the comment, so index 2 is
    // reported as argument 3.
    const int position = static_cast<int>(i) + 1;
    const int character = FunctionIdentifier::toUInt32inArg(terms[i]->GetIntValue(exm), u"SAVECHARA", position);
    // Numbers start at 0: with five characters registered, 4 passes and 5 is refused.
    if (character >= exm.VEvaluator->CHARANUM()) {
      ThrowCodeVE(u"SAVECHARAの第", position, u"引数の値がキャラ登録番号の範囲を超えています");
    }
    if (IsOneOf(character, characters)) {
      ThrowCodeVE(u"同一のキャラ登録番号(", character, u")が複数回指定されました");
    }
    characters.push_back(character);
  }
  // Reached only when the whole list has passed, so one bad or repeated number means that nothing
  // is saved.
  exm.VEvaluator->SaveChara(name, comment, characters);
}

void DoLoadChara(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.VEvaluator->LoadChara(StrArgument(exm, line));
}

void DoResetData(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  exm.VEvaluator->ResetData();
  exm.Console->ResetStyle();
}

void DoResetGlobal(ExpressionMediator& exm, InstructionLine&, ProcessState&) { exm.VEvaluator->ResetGlobalData(); }

}  // namespace vokuna
