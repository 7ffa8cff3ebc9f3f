/*
 * Reset sets the registry's pointers to null, empties the call counts and resets ParserMediator,
 * but destroys none of the objects pointed to.
 */
#include "app/global_static.h"

#include "app/parser_mediator.h"

namespace vokuna::GlobalStatic {

void Reset() {
  MainWindow = nullptr;
  Console = nullptr;
  Process = nullptr;
  GameBaseData = nullptr;
  ConstantData = nullptr;
  VariableData = nullptr;
  VEvaluator = nullptr;
  IdentifierDictionary = nullptr;
  EMediator = nullptr;
  LabelDictionary = nullptr;
  tempDic = {};
  ParserMediator::Reset();
}

}  // namespace vokuna::GlobalStatic
