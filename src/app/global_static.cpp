#include "app/global_static.h"

#include <algorithm>

#include "app/parser_mediator.h"

namespace vokuna::GlobalStatic {

void CountUndefinedFunction(TextView name) {
  const auto found =
      std::find_if(tempDic.begin(), tempDic.end(), [&](const auto& entry) { return entry.first == name; });
  if (found == tempDic.end()) {
    tempDic.emplace_back(name, 1);
  } else {
    ++found->second;
  }
}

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
  tempDic.clear();
  ParserMediator::Reset();
}

}  // namespace vokuna::GlobalStatic
