/*
 * Implements the lines of a loaded script: their error mark, the words of assignments and
 * declarations, and the private variables of functions. Words are not kept from the first reading
 * but lexed again from the row when they are asked for. AddPrivateVariable sorts each variable by
 * kind, and EnterOthers and LeaveOthers walk those kinds in the same fixed order, so a plain count
 * is enough to undo an entry that failed partway.
 */
#include "loader/logical_line.h"

#include <map>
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

// A later call replaces the message of an earlier one.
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

StringStream InstructionLine::ArgumentPrimitive() const { return StringStream(RowLine(), argument_start_); }

WordCollection InstructionLine::PopAssignmentDestStr() const {
  StringStream stream(RowLine());
  LexicalAnalyzer::SkipWhiteSpace(stream);
  // In "A = 1" the lexer stops at the operator and leaves the words of A. A row like "++A" begins
  // with its operator, so it is lexed to the end and the first word is skipped.
  if (stream.Current() != u'+' && stream.Current() != u'-') return LexAgain(stream, LexEndWith::Operator);
  WordCollection words = LexAgain(stream, LexEndWith::EoL);
  words.ShiftNext();
  return words;
}

struct FunctionLabelLine::PrivateVariables {
  // Holds static variables too, since this is where names are looked up. The transparent
  // comparison lets a TextView search it without building a Text.
  std::map<Text, UserDefinedVariableToken*, std::less<>> by_name;
  // Those that every call enters besides the single integers, kind by kind so that it needs no virtual call.
  std::vector<DynamicVariableToken*> dynamic;
  std::vector<ReferenceToken*> references;
};

FunctionLabelLine::FunctionLabelLine(const LineSource& source, Text name)
    : LogicalLine(LineKind::FunctionLabel, source), name_(std::move(name)) {
  // A function label belongs to itself.
  ParentLabelLine = this;
}

// Defined here because PrivateVariables must be complete where its unique_ptr is destroyed.
FunctionLabelLine::~FunctionLabelLine() = default;

std::optional<WordCollection> FunctionLabelLine::PopRowArgs() {
  // The words are given out once. The flag is set before lexing, so an attempt that throws counts
  // as well.
  if (std::exchange(declaration_taken_, true)) return std::nullopt;
  StringStream stream(RowLine());
  LexicalAnalyzer::SkipWhiteSpace(stream);
  stream.Consume(u'@');
  WordCollection words = LexAgain(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment);
  // Steps over the function's name, so the words begin with what follows it.
  words.ShiftNext();
  return words;
}

std::strong_ordering FunctionLabelLine::CompareTo(const FunctionLabelLine& other) const {
  // The file comes first, then the line. Index settles ties, which std::sort would otherwise leave
  // in no certain order.
  return std::tuple(FileIndex, LineNo(), Index) <=> std::tuple(other.FileIndex, other.LineNo(), other.Index);
}

bool FunctionLabelLine::AddPrivateVariable(const UserDefinedVariableData& data) {
  // Tested before the token is created, so a duplicate leaves nothing behind.
  if (GetPrivateVariable(data.Name)) return false;
  if (!private_variables_) private_variables_ = std::make_unique<PrivateVariables>();
  UserDefinedVariableToken* token = GlobalStatic::VariableData->CreatePrivateVariable(data);
  private_variables_->by_name.emplace(data.Name, token);
  // A static variable is only registered by name; calls neither enter nor leave it.
  if (token->IsStatic()) return true;

  has_dynamic_variables_ = true;
  if (token->IsReference()) {
    private_variables_->references.push_back(static_cast<ReferenceToken*>(token));
    has_other_dynamic_variables_ = true;
  } else if (auto* dynamic = static_cast<DynamicVariableToken*>(token); dynamic->IsSingleInteger()) {
    // These are entered through single_integers_ and not by EnterOthers, so
    // has_other_dynamic_variables_ stays as it was.
    single_integers_.Add(dynamic->SlotPlace(), dynamic->Shape(), dynamic->InitialInteger());
  } else {
    private_variables_->dynamic.push_back(dynamic);
    has_other_dynamic_variables_ = true;
  }
  return true;
}

UserDefinedVariableToken* FunctionLabelLine::GetPrivateVariable(TextView name) const {
  if (!private_variables_) return nullptr;
  const auto found = private_variables_->by_name.find(name);
  return found == private_variables_->by_name.end() ? nullptr : found->second;
}

// Each variable enters whole or not at all, so after a failure leaving those that entered before it leaves nothing
// entered.
void FunctionLabelLine::EnterOthers() const {
  // Needs at least one private variable, or the pointer is null. The single integers must have
  // been entered before, because the failure path leaves them too.
  PrivateVariables& variables = *private_variables_;
  size_t entered = 0;
  try {
    for (DynamicVariableToken* variable : variables.dynamic) {
      variable->In();
      // Counted only after In has returned, so the variable that failed is not left.
      ++entered;
    }
    for (ReferenceToken* variable : variables.references) {
      variable->In();
      ++entered;
    }
  } catch (...) {
    // With two dynamic variables and two references, a failure in the last one gives 3, and
    // LeaveOthers takes out both dynamic variables and the first reference.
    LeaveOthers(entered);
    if (!single_integers_.empty()) single_integers_.Leave();
    throw;
  }
}

void FunctionLabelLine::LeaveOthers(size_t count) const {
  PrivateVariables& variables = *private_variables_;
  for (DynamicVariableToken* variable : variables.dynamic) {
    // The count is tested before each Out, so 0 leaves nothing. It runs on into the references,
    // which must follow in the order used by EnterOthers.
    if (count-- == 0) return;
    variable->Out();
  }
  for (ReferenceToken* variable : variables.references) {
    if (count-- == 0) return;
    variable->Out();
  }
}

InvalidLabelLine::InvalidLabelLine(const LineSource& source, TextView name, TextView message)
    : FunctionLabelLine(source, Text(name.empty() ? u"<Error>" : name)) {
  // Marked on construction, so no such label exists without its error message.
  MarkError(message);
}

}  // namespace vokuna
