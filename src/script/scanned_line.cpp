/*
 * Gives parsing code access to the line being scanned, through the global process and dictionary.
 */
#include "script/scanned_line.h"

#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "process/process.h"
#include "script/identifier_dictionary.h"

namespace vokuna {

LogicalLine* ScannedLine() { return GlobalStatic::Process ? GlobalStatic::Process->GetScaningLine() : nullptr; }

void WarnAtScannedLine(TextView message, int level) {
  if (LogicalLine* line = ScannedLine()) {
    ParserMediator::Warn(message, *line, level, /*is_error=*/false, /*is_back_comp=*/false);
  } else {
    // Without a line the warning is still collected, only with no position.
    ParserMediator::Warn(message, nullptr, level);
  }
}

VariableToken* FindVariable(TextView name) {
  // The dictionary must already exist here, whereas ScannedLine copes with a missing process.
  return GlobalStatic::IdentifierDictionary->GetVariableToken(name, std::nullopt, /*allow_private=*/true);
}

}  // namespace vokuna
