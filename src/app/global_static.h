#pragma once

#include "app/name_counts.h"

namespace vokuna {

class ConstantData;
class ExpressionMediator;
class FrontEnd;
class GameBase;
class IdentifierDictionary;
class LabelDictionary;
class Process;
class VariableData;
class VariableEvaluator;
class VokunaConsole;

// How the objects of the running game find each other. The registry owns none of them, and only the holder of the
// interpreter lock uses it.
namespace GlobalStatic {

inline FrontEnd* MainWindow = nullptr;
inline VokunaConsole* Console = nullptr;
inline vokuna::Process* Process = nullptr;
inline GameBase* GameBaseData = nullptr;
inline vokuna::ConstantData* ConstantData = nullptr;
inline vokuna::VariableData* VariableData = nullptr;
inline VariableEvaluator* VEvaluator = nullptr;
inline vokuna::IdentifierDictionary* IdentifierDictionary = nullptr;
inline ExpressionMediator* EMediator = nullptr;
inline vokuna::LabelDictionary* LabelDictionary = nullptr;

// In analysis mode, how often each undefined function was called in an expression.
inline NameCounts tempDic;

// Forgets the game, along with its warnings and its rename table. The host calls this when it destroys the console.
void Reset();

}  // namespace GlobalStatic

}  // namespace vokuna
