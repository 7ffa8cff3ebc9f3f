#include "loader/logical_line.h"

#include <tuple>
#include <utility>

#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "loader/user_defined_variable_data.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "process/arguments/argument.h"
#include "process/function_identifier.h"
#include "script/lexical_analyzer.h"
#include "script/string_stream.h"
#include "script/word.h"
#include "variables/user_defined_token.h"
#include "variables/variable_data.h"

namespace vokuna {
namespace {

// The text was lexed when its line was read, and has had its warnings then.
WordCollection LexAgain(StringStream& stream, LexEndWith end_with, LexAnalyzeFlag flags = LexAnalyzeFlag::None) {
  const ScopedValue muted(ParserMediator::Muted, true);
  return LexicalAnalyzer::Analyse(stream, end_with, flags);
}

}  // namespace

void LineSource::Warn(TextView message, int level) const {
  const ScriptPosition position = Position();
  ParserMediator::Warn(message, &position, level);
}

Text LogicalLine::ToString() const { return Concat(Filename(), u':', LineNo(), u':', RowLine()); }

void LogicalLine::MarkError(TextView message) {
  error_message_ = std::make_unique<Text>(message);
  is_error_ = true;
  Shortcut = nullptr;
}

InstructionLine::InstructionLine(const LineSource& source, const FunctionIdentifier& function, int argument_start,
                                 OperatorCode assign_operator)
    : LogicalLine(LineKind::Instruction, source),
      code_(function.Code()),
      function_(&function),
      argument_start_(argument_start),
      assign_operator_(assign_operator) {}

InstructionLine::~InstructionLine() = default;

StringStream InstructionLine::PopArgumentPrimitive() {
  return StringStream(RowLine(), std::exchange(argument_start_, static_cast<int>(RowLine().size())));
}

WordCollection InstructionLine::PopAssignmentDestStr() const {
  StringStream stream(RowLine());
  LexicalAnalyzer::SkipWhiteSpace(stream);
  if (stream.Current() != u'+' && stream.Current() != u'-') return LexAgain(stream, LexEndWith::Operator);
  WordCollection words = LexAgain(stream, LexEndWith::EoL);
  words.ShiftNext();
  return words;
}

FunctionLabelLine::FunctionLabelLine(const LineSource& source, Text name)
    : LogicalLine(LineKind::FunctionLabel, source), name_(std::move(name)) {
  ParentLabelLine = this;
}

FunctionLabelLine::~FunctionLabelLine() = default;

std::optional<WordCollection> FunctionLabelLine::PopRowArgs() {
  if (std::exchange(declaration_taken_, true)) return std::nullopt;
  StringStream stream(RowLine());
  LexicalAnalyzer::SkipWhiteSpace(stream);
  stream.Consume(u'@');
  WordCollection words = LexAgain(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment);
  words.ShiftNext();
  return words;
}

std::strong_ordering FunctionLabelLine::CompareTo(const FunctionLabelLine& other) const {
  return std::tuple(FileIndex, LineNo(), Index) <=> std::tuple(other.FileIndex, other.LineNo(), other.Index);
}

bool FunctionLabelLine::AddPrivateVariable(const UserDefinedVariableData& data) {
  if (private_variables_.contains(data.Name)) return false;
  UserDefinedVariableToken* token = GlobalStatic::VariableData->CreatePrivateVariable(data);
  private_variables_.emplace(data.Name, token);
  if (!data.Static) dynamic_variables_.push_back(token);
  return true;
}

UserDefinedVariableToken* FunctionLabelLine::GetPrivateVariable(TextView name) const {
  const auto found = private_variables_.find(name);
  return found == private_variables_.end() ? nullptr : found->second;
}

void FunctionLabelLine::In() const {
  for (UserDefinedVariableToken* variable : dynamic_variables_) variable->In();
}

void FunctionLabelLine::Out() const {
  for (UserDefinedVariableToken* variable : dynamic_variables_) variable->Out();
}

InvalidLabelLine::InvalidLabelLine(const LineSource& source, TextView name, TextView message)
    : FunctionLabelLine(source, Text(name.empty() ? u"<Error>" : name)) {
  MarkError(message);
}

}  // namespace vokuna
