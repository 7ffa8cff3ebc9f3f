/*
 * Turns the exception that ended a run into lines on the console. An exhausted memory is first
 * rewritten as a script error and reported anew; then the exception's type and the known position
 * choose the form. A script error with a position gets the source line, the current function and
 * the chain of callers, and everything else gets a heading and a message.
 */
#include "process/error_report.h"

#include <new>
#include <optional>

#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/messages.h"
#include "console/vokuna_console.h"
#include "loader/logical_line.h"
#include "process/process_state.h"

namespace vokuna {
namespace {

// Listing every frame of a runaway recursion would push the report's own heading out of the line store.
constexpr size_t kMaxCallersListed = 200;

template <typename Error>
const Error* As(const std::exception& error) {
  // The pointer form of the cast yields null for another type, so the callers can use it as a
  // plain test.
  return dynamic_cast<const Error*>(&error);
}

// A position carried by the exception wins over the line being run, since the two can differ.
std::optional<ScriptPosition> PositionOf(const std::exception& error, const LogicalLine* current) {
  const auto* own = As<VokunaException>(error);
  if (own && own->Position()) return *own->Position();
  if (current) return current->Position();
  return std::nullopt;
}

// A negative line number stands for a file as a whole, so just the file name is given.
Text Place(const ScriptPosition& position) {
  if (position.LineNo < 0) return Concat(position.Filename(), u"で");
  return Concat(position.Filename(), u"の", position.LineNo, u"行目で");
}

std::optional<CodeVE> MemoryError(const std::exception& error) {
  if (!As<std::bad_alloc>(error)) return std::nullopt;
  return CodeVE(NoMemoryMessage());
}

bool IsThrow(const LogicalLine* line) {
  const InstructionLine* instruction = line ? line->AsInstruction() : nullptr;
  return instruction && instruction->FunctionCode() == FunctionCode::THROW;
}

}  // namespace

void ErrorReport::handleException(const LogicalLine* current, const ProcessState& state) const {
  // The second report holds a CodeVE, which is not a bad_alloc, so this goes one level deep.
  // `memory` lives until the call returns, which matters because ErrorReport keeps a reference to
  // it.
  if (const std::optional<CodeVE> memory = MemoryError(error_)) {
    return ErrorReport(console_, *memory).handleException(current, state);
  }
  Logger::Error(Describe(error_));
  console_.ThrowError(/*play_sound=*/true);

  const std::optional<ScriptPosition> position = PositionOf(error_, current);
  // An ExeVE takes the short form even when its position is known, and so does a CodeVE without
  // one, with an empty place.
  if (position && As<CodeVE>(error_) != nullptr) {
    PrintScriptError(*position, current);
    PrintCallers(state);
  } else {
    PrintWithoutDetail(position ? Place(*position) : Text());
  }
}

void ErrorReport::handleExceptionInSystemProc() const {
  if (const std::optional<CodeVE> memory = MemoryError(error_)) {
    return ErrorReport(console_, *memory).handleExceptionInSystemProc();
  }
  console_.ThrowError(/*play_sound=*/true);
  // No line can be named here, so the place reads as the end of a function.
  PrintWithoutDetail(u"関数の終端で");
}

void ErrorReport::PrintWithoutDetail(TextView place) const {
  if (As<CodeVE>(error_) != nullptr) {
    console_.PrintError(Concat(place, u"エラーが発生しました:"));
    console_.PrintError(MessageOf(error_));
  } else if (As<ExeVE>(error_) != nullptr) {
    console_.PrintError(Concat(place, u"Vokunaのエラーが発生しました:"));
    console_.PrintError(MessageOf(error_));
  } else {
    console_.PrintError(Concat(place, kUnexpectedErrorHeading));
    console_.PrintError(Describe(error_));
  }
}

void ErrorReport::PrintScriptError(const ScriptPosition& position, const LogicalLine* current) const {
  // When the line is a THROW, the script raised the error itself, and the wording says so instead
  // of calling it a fault.
  const bool thrown = IsThrow(current);
  console_.PrintErrorButton(Concat(Place(position), thrown ? u"THROWが発生しました" : u"エラーが発生しました:"),
                            &position);
  if (position.RowLine) console_.PrintError(*position.RowLine);
  console_.PrintError(Concat(thrown ? u"THROW内容：" : u"エラー内容：", MessageOf(error_)));

  if (const FunctionLabelLine* function = current ? current->ParentLabelLine : nullptr) {
    console_.PrintError(Concat(u"現在の関数：@", function->LabelName(), u"（", function->Filename(), u"の",
                               function->LineNo(), u"行目）"));
  }
}

// Depth 0 is the innermost call. The list ends at the first null return address or at the limit: a
// recursion 500 deep shows its latest 200 callers.
void ErrorReport::PrintCallers(const ProcessState& state) const {
  console_.PrintError(u"関数呼び出しスタック：");
  for (size_t depth = 0; depth < kMaxCallersListed; ++depth) {
    const LogicalLine* caller = state.GetReturnAddressSequensial(depth);
    if (!caller) break;
    const ScriptPosition position = caller->Position();
    // A line outside a function has no parent label, and its name is left empty.
    const TextView function = caller->ParentLabelLine ? caller->ParentLabelLine->LabelName() : TextView();
    console_.PrintErrorButton(
        Concat(u"↑", caller->Filename(), u"の", caller->LineNo(), u"行目（関数@", function, u"内）"), &position);
  }
}

}  // namespace vokuna
