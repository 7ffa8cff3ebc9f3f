#include "script/operator_code.h"

#include "script/operator_spelling.h"

namespace vokuna {

TextView OperatorManager::ToOperatorString(OperatorCode op) {
  if (op == OperatorCode::AssignmentStr) return u"'=";
  for (const OperatorSpelling& spelling : kOperatorSpellings) {
    if (spelling.code == op) return spelling.text;
  }
  return {};
}

}  // namespace vokuna
