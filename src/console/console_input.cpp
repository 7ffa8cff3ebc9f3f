// The road that an input takes from the player into the script.

#include <new>
#include <utility>

#include "app/config.h"
#include "app/front_end.h"
#include "console/input_expansion.h"
#include "console/vokuna_console.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "process/process.h"

namespace vokuna {

// A limit of zero or less means none. A positive one is only armed here; the timer starts in
// NeedSetTimer, at the next window refresh.
void VokunaConsole::WaitInput(InputRequest request) {
  SetRequest(std::move(request));
  state_ = ConsoleState::WaitInput;
  if (request_.Timelimit > 0) ArmTimeLimit();
}

void VokunaConsole::ReadAnyKey(bool any_key, bool stop_messkip) {
  InputRequest request;
  request.InputType = any_key ? vokuna::InputType::AnyKey : vokuna::InputType::EnterKey;
  request.StopMesskip = stop_messkip;
  WaitInput(std::move(request));
  process_->NeedWaitToEventComEnd = false;
}

// Keeps input_type_ and one_input_ in step with the request. Assigning request_ directly would
// leave them stale.
void VokunaConsole::SetRequest(InputRequest request) {
  request_ = std::move(request);
  input_type_ = request_.InputType;
  one_input_ = request_.OneInput;
}

void VokunaConsole::PressEnterKey(bool key_skip, TextView input, bool changed_by_mouse) {
  MesSkip = key_skip;
  if (IsError() || state_ == ConsoleState::Quit) return FrontEnd::Close();
  if (!IsWaitingInput()) return;

  try {
    // Mouse input is handed over as one piece and never read as a command, even with "@" in front.
    // Typed input is cut into pieces, and a request for one character takes "@" as that character.
    if (changed_by_mouse) {
      HandOverPieces({Text(input)}, Config::AllowLongInputByMouse);
    } else if (input.starts_with(u'@') && !request_.OneInput) {
      return doSystemCommand(input);
    } else if (request_.InputType == vokuna::InputType::Void) {
      return;
    } else {
      HandOverPieces(CutIntoPieces(input), false);
    }
  } catch (const std::bad_alloc& error) {
    ReportRefusal(error);
  }
  RefreshStrings(true);
}

// Feeds the pieces to one request after another. Pieces left when the script no longer waits for
// input are dropped, and the guard clears both flags even when a script throws.
void VokunaConsole::HandOverPieces(const std::vector<Text>& pieces, bool keep_long_input) {
  in_process_ = true;
  const ScopeExit finish([this] {
    MesSkip = false;
    in_process_ = false;
  });

  for (auto next = pieces.begin(); next != pieces.end() && IsWaitingInput();) {
    // Looked for before Replace strips the mark. SkipMessages clears MesSkip again, so a mark
    // works from its own piece onwards.
    if (Contains(*next, kSkipMark)) MesSkip = true;
    // A request that takes no input leaves the piece for the one after it.
    Text piece = request_.InputType == vokuna::InputType::Void ? Text() : Replace(*next++, kSkipMark, {});
    // Typing "25" for a one-character request hands over "2".
    if (request_.OneInput && !keep_long_input && piece.size() > 1) piece.resize(1);
    callVokunaProgram(piece);
    RefreshStrings(false);
    SkipMessages();
  }
}

// Answers waits with empty input until one needs a value, forbids skipping or is no wait for
// input. MesSkip is then cleared, so later messages stop again.
void VokunaConsole::SkipMessages() {
  while (MesSkip && IsWaitingInput() && !request_.NeedValue() && !request_.StopMesskip) {
    callVokunaProgram({});
    RefreshStrings(false);
  }
  MesSkip = false;
}

// Stores and echoes the input. False when it is refused, which leaves the request in force.
bool VokunaConsole::doInputToVokunaProgram(TextView input) {
  // Declared out here because the input may become a view of it and is still printed at the end.
  Text default_text;
  if (IsWaitingInputSomething()) {
    const bool wants_integer = request_.InputType == vokuna::InputType::IntValue;
    if (input.empty() && request_.HasDefValue && !IsRunningTimer()) {
      default_text = wants_integer ? ToText(request_.DefIntValue) : request_.DefStrValue;
      input = default_text;
    }
    if (!wants_integer) {
      process_->InputString(input);
    } else if (const std::optional<Int> value = ParseInteger<Int>(input); !value) {
      // Returns before the timer is stopped and the input echoed, so a time limit goes on running
      // after a refusal.
      return false;
    } else if (request_.IsSystemInput) {
      process_->InputSystemInteger(*value);
    } else {
      process_->InputInteger(*value);
    }
  }
  input_timer_.SetEnabled(false);
  Print(input);
  PrintFlush(false);
  return true;
}

void VokunaConsole::MouseDown(Point point, int button) {
  if (!IsWaitingPrimitive()) return;
  // Heights are counted from the bottom edge: in a window 480 high, a click at 470 reports -10.
  point.Offset({0, -ClientHeight()});
  InputMouseKey(PrimitiveEvent::MouseButton, button, point.X, point.Y, Background.ButtonAt(point));
}

void VokunaConsole::MouseWheel(Point point, int delta) {
  if (!IsWaitingPrimitive()) return;
  point.Offset({0, -ClientHeight()});
  InputMouseKey(PrimitiveEvent::Wheel, delta, point.X, point.Y);
}

void VokunaConsole::PressPrimitiveKey(int key_code, int key_data) {
  if (IsWaitingPrimitive()) InputMouseKey(PrimitiveEvent::Key, key_code, key_data);
}

// The results are stored before the script runs, so that it finds them when it goes on. The inner
// scope drops in_process_ before the window is refreshed.
void VokunaConsole::InputMouseKey(PrimitiveEvent event, int result1, int result2, int result3, int result4) {
  process_->InputResult5(static_cast<int>(event), result1, result2, result3, result4);
  {
    in_process_ = true;
    const ScopeExit finish([this] { in_process_ = false; });
    RunScript();
  }
  RefreshStrings(true);
}

}  // namespace vokuna
