#pragma once

#include "process/abstract_instruction.h"

// Instructions that save, load and reset game data. LOADDATA changes the flow and stands with those that do.
namespace vokuna {

void DoSaveLoadGame(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);  // SAVEGAME and LOADGAME.
void DoSaveData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoDelData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoPutForm(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSaveGlobal(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoLoadGlobal(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoSaveChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoLoadChara(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoResetData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);
void DoResetGlobal(ExpressionMediator& exm, InstructionLine& line, ProcessState& state);

}  // namespace vokuna
