#include "script/scanned_line.h"

#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "process/process.h"

namespace vokuna {

LogicalLine* ScannedLine() { return GlobalStatic::Process ? GlobalStatic::Process->GetScaningLine() : nullptr; }

void WarnAtScannedLine(TextView message, int level) {
  if (LogicalLine* line = ScannedLine()) {
    ParserMediator::Warn(message, *line, level, false, false);
  } else {
    ParserMediator::Warn(message, nullptr, level);
  }
}

}  // namespace vokuna
