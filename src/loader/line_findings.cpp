/*
 * Hands findings about loaded lines to ParserMediator at fixed levels, and marks a function whose
 * pass was cut short.
 */
#include "loader/line_findings.h"

#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/parser_mediator.h"
#include "loader/logical_line.h"

namespace vokuna {

void WarnOfLine(LogicalLine& line, TextView message) { ParserMediator::Warn(message, line, 1, false, false); }

void RejectLine(LogicalLine& line, TextView message) { ParserMediator::Warn(message, line, 2, true, false); }

void RejectFunction(FunctionLabelLine& label, TextView heading, const std::exception& error) {
  Hand::Play();
  RejectLine(label, Concat(heading, dynamic_cast<const VokunaException*>(&error) ? MessageOf(error) : Describe(error)));
  // Comes after RejectLine because MarkError replaces an earlier message, so callers see this one.
  label.MarkError(u"ロード時に解析に失敗した関数が呼び出されました");
}

}  // namespace vokuna
