/*
 * Makes a runnable instruction from the text of a debug command. The text is tried as a statement
 * first; failing that, it is parsed as an expression and wrapped in a print instruction, which
 * goes through the same line parser. Either way the line must then pass the same checks on its
 * kind and function before its argument is required.
 */
#include "console/debug_statement.h"

#include "app/errors.h"
#include "loader/line_store.h"
#include "loader/logical_line.h"
#include "loader/logical_line_parser.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "script/expression_parser.h"
#include "script/lexical_analyzer.h"

namespace vokuna {
namespace {

constexpr TextView kUnintelligible = u"解釈不能なコードです";

// Null when the text is no statement. The beginnings of a string expression are not even tried.
LogicalLine* ParseAsStatement(LineStore& store, TextView command) {
  if (command.find_first_of(u"@\"\\") == 0) return nullptr;
  LogicalLine* line = LogicalLineParser::ParseLine(store, command);
  return line && line->Kind() != LineKind::Invalid ? line : nullptr;
}

Text StatementThatPrints(TextView expression, bool print_to_debug_log) {
  StringStream stream(expression);
  WordCollection words = LexicalAnalyzer::Analyse(stream, LexEndWith::EoL);
  // The term only proves that the text parses and tells its type; the instruction is built from
  // the text itself. An integer `A+1` becomes `PRINTVL A+1`, or `DEBUGPRINTFORML {A+1}` for the
  // debug log.
  const TermPtr term = ExpressionParser::ReduceExpressionTerm(words, TermEndWith::EoL);
  if (!term) ThrowCodeVE(kUnintelligible);
  if (!print_to_debug_log) return Concat(term->IsInteger() ? u"PRINTVL " : u"PRINTFORMSL ", expression);
  return term->IsInteger() ? Concat(u"DEBUGPRINTFORML {", expression, u'}')
                           : Concat(u"DEBUGPRINTFORML %", expression, u'%');
}

bool IsAllowed(const FunctionIdentifier& function) {
  switch (function.Code()) {
    case FunctionCode::UPCHECK:
    case FunctionCode::CUPCHECK:
    case FunctionCode::PUTFORM:
    case FunctionCode::SAVEDATA:
      return false;
    default:
      return !function.IsWaitInput() && function.IsMethodSafe() && !function.IsPartial();
  }
}

}  // namespace

InstructionLine& ParseDebugStatement(LineStore& store, TextView command, bool print_to_debug_log) {
  LogicalLine* parsed = ParseAsStatement(store, command);
  if (!parsed) parsed = LogicalLineParser::ParseLine(store, StatementThatPrints(command, print_to_debug_log));
  if (!parsed) ThrowCodeVE(kUnintelligible);
  // An invalid line from the first try gave way to the expression; one from the second try ends
  // here with the parser's own message.
  if (parsed->Kind() == LineKind::Invalid) ThrowCodeVE(parsed->ErrMes());

  InstructionLine* line = parsed->AsInstruction();
  if (!line) ThrowCodeVE(u"デバッグコマンドで使用できるのは代入文か命令文だけです");
  const FunctionIdentifier& function = line->Function();
  // Tested first so that flow control gets its own message, not the general refusal.
  if (function.IsFlowContorol()) ThrowCodeVE(u"フロー制御命令は使用できません");
  if (!IsAllowed(function)) ThrowCodeVE(function.Name(), u"命令は使用できません");
  ArgumentParser::RequireArgument(*line);
  return *line;
}

}  // namespace vokuna
