#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "app/drawing.h"
#include "app/timer.h"
#include "console/background_layers.h"
#include "console/button_generations.h"
#include "console/display_line.h"
#include "console/display_line_list.h"
#include "console/input_request.h"
#include "console/print_string_buffer.h"
#include "console/string_style.h"
#include "console/time_limit.h"
#include "platform/types.h"

namespace vokuna {

class FrontEnd;
class Process;
class ScriptPosition;

enum class ConsoleState : int32_t {
  Initializing = 0,  // The game is loading, or its scripts are being reloaded.
  Quit = 5,
  Error = 6,
  Running = 7,
  WaitInput = 20,
  Sleep = 21,  // Held for a moment inside AWAIT.
};

// Whether the view is refreshed as lines are printed.
enum class ConsoleRedraw : int32_t { None, Normal };

// The interpreter's one device for output and input, and the owner of the running game: destroying the console frees
// all of it. The console hands control to the process once after start-up and once after every accepted input.
//
// The operations under "State" and "Stored lines", and bgColor, may be called from any thread. Everything else belongs
// to whoever holds the front end's interpreter lock.
class VokunaConsole {
 public:
  explicit VokunaConsole(FrontEnd& window);
  ~VokunaConsole();
  VokunaConsole(const VokunaConsole&) = delete;
  VokunaConsole& operator=(const VokunaConsole&) = delete;

  // --- The life of a game (vokuna_console.cpp) ---

  // Publishes the console, loads the game and runs it up to its first wait.
  void Initialize();

  // Stops the timers for good.
  void Dispose();

  // Abandons the play in progress and runs the title up to its first wait. A game that failed to load has no title.
  void GotoTitle();

  void Await();
  void Quit() { state_ = ConsoleState::Quit; }

  // Enters the error state, before the report is printed: the buttons shown so far go dead.
  void ThrowError(bool play_sound);

  // Enters the error state and does nothing else.
  void ThrowTitleError() { state_ = ConsoleState::Error; }

  void SetWindowTitle(TextView title);
  const Text& GetWindowTitle() const;
  void SetVokunaVersionInfo(TextView text);

  // The window is made before the console and outlives it.
  bool Enabled() const { return true; }
  bool IsActive() const { return true; }

  int ClientWidth() const;
  int ClientHeight() const;

  // --- State ---

  ConsoleState State() const { return state_; }
  bool IsInitializing() const { return state_ == ConsoleState::Initializing; }
  bool IsError() const { return state_ == ConsoleState::Error; }
  // False when start-up ended before the game could run, so that there is no title to go back to.
  bool IsGameLoaded() const { return game_loaded_; }
  bool IsWaitingInput() const { return state_ == ConsoleState::WaitInput; }

  // Whether script lines may run. The run loop asks after every line, on the thread that sets the state.
  bool IsRunning() const {
    const ConsoleState state = state_.load(std::memory_order_relaxed);
    return state == ConsoleState::Running || state == ConsoleState::Initializing || RunQSBFromMemory();
  }

  bool IsInProcess() const { return IsRunning() || state_ == ConsoleState::Sleep || in_process_; }
  bool RunQSBFromMemory() const { return running_debug_command_.load(std::memory_order_relaxed); }

  // The kind of the latest request, which is Void before the first.
  vokuna::InputType InputType() const { return input_type_; }
  bool IsWaitingEnterKey() const;
  bool IsWaitAnyKey() const { return IsWaitingFor(vokuna::InputType::AnyKey); }
  bool IsWaitingPrimitive() const { return IsWaitingFor(vokuna::InputType::PrimitiveMouseKey); }
  bool IsWaitingInputSomething() const;
  bool IsWaintingOnePhrase() const { return IsWaitingInput() && one_input_; }

  int LastButtonGeneration() const { return Generations.LastButtonGeneration(); }

  // --- Stored lines ---

  int GetDisplayLinesCount() const { return lines_.Count(); }
  DisplayLinePtr GetDisplayLinesForuVokuna(int index) const { return lines_.At(index); }

  // Unlike reading by index, this cannot be overtaken by a script that prints meanwhile.
  DisplayLines SnapshotDisplayLines() const { return lines_.Snapshot(); }

  // The lines of one logical line, counted back from the newest. Empty when there is no such line.
  DisplayLines GetDisplayLines(Int distance) const { return lines_.LogicalLineFromEnd(distance); }

  // The text of all the lines, each followed by a line feed.
  Text GetDisplayStrings() const;

  Int LineCount() const { return lines_.LogicalLineCount(); }
  bool LastLineIsTemporary() const;
  bool LastLineIsEmpty() const;

  // --- Changing and showing the stored lines (console_display.cpp) ---

  void deleteLine(int count) { lines_.DeleteLogicalLines(count); }
  void changeLastLine(TextView text);
  void ClearDisplay();

  // Asks the front end to redraw. Unless `force` is set, REDRAW 0 may suppress the request.
  void RefreshStrings(bool force);

  // Bit 0 switches automatic refresh on, and bit 1 refreshes now.
  void SetRedraw(Int bits);
  ConsoleRedraw Redraw() const { return redraw_; }

  // Refreshes the view at this interval while the game waits; 0 stops that.
  void setRedrawTimer(uint32_t milliseconds);

  // --- Input (console_input.cpp) ---

  void WaitInput(InputRequest request);
  void ReadAnyKey(bool any_key = false, bool stop_messkip = false);

  // Takes one input from the player and runs the game up to its next wait. Unless it comes from the mouse, the text
  // may be a command beginning with "@", hold several inputs on separate lines, and repeat groups in parentheses.
  void PressEnterKey(bool key_skip, TextView input, bool changed_by_mouse);

  // Raw events, which only an INPUTMOUSEKEY wait takes.
  void MouseDown(Point point, int button);
  void MouseWheel(Point point, int delta);
  void PressPrimitiveKey(int key_code, int key_data);

  // A touch screen has no pointer to follow, so no button is ever selected before it is tapped.
  Point GetMousePosition() const { return {}; }
  bool MoveMouse(Point) { return false; }
  void LeaveMouse() {}
  const ConsoleButtonString* SelectingButton() const { return nullptr; }
  bool ButtonIsSelected(const ConsoleButtonString& unit) const { return &unit == SelectingButton(); }
  std::optional<Text> SelectedString() const { return std::nullopt; }

  // --- Time limits (console_timers.cpp) ---

  bool IsRunningTimer() const { return IsWaitingInput() && request_.Timelimit > 0 && !IsTimeOut(); }
  bool IsTimeOut() const { return time_limit_.HasExpired(); }

  // The milliseconds that are left of the running time limit, if there is one.
  std::optional<Int> RemainingTime() const;

  // --- Printing (console_print.cpp). An empty text prints nothing. ---

  // A line feed in the text ends the line.
  void Print(TextView text);
  void NewLine();

  // Stores what is pending. With `force` an empty line is stored too, as one space.
  void PrintFlush(bool force);

  // Stores the text as a line of its own that is never wrapped.
  void PrintSingleLine(TextView text, bool temporary = false);
  void PrintTemporaryLine(TextView text) { PrintSingleLine(text, true); }

  void PrintPlain(TextView text);
  void PrintC(TextView text, bool align_right);
  void PrintButton(TextView text, TextView input);
  void PrintButton(TextView text, Int input);
  void PrintButtonC(TextView text, TextView input, bool align_right);
  void PrintButtonC(TextView text, Int input, bool align_right);
  void PrintImg(TextView name);
  void PrintShape(TextView type, std::span<const int> parameters);
  void PrintHtml(TextView markup);

  // Takes the pending output away as display lines instead of storing it.
  DisplayLines PopDisplayingLines();
  bool EmptyLine() const { return buffer_.IsEmpty(); }

  // A bar is a pattern repeated over the drawable width. It stays pending like any other text.
  void PrintBar() { PrintRegular(bar_); }
  void printCustomBar(TextView pattern);
  static Text getStBar(TextView pattern);
  void setStBar(TextView pattern) { bar_ = getStBar(pattern); }
  const Text& getDefStBar() const { return bar_; }

  // --- Styles (console_style.cpp) ---

  // The user style, which the style instructions change.
  const vokuna::StringStyle& StringStyle() const { return user_style_; }
  void SetStringStyle(FontStyle style) { user_style_.FontStyle = style; }
  void SetStringStyle(Color color);
  void SetFont(TextView font_name);
  void ResetStyle();

  Color bgColor() const { return Color::FromRgb(background_rgb_); }
  void SetBgColor(Color color);

  // The view shows no tooltips, so these are only kept.
  void SetToolTipColor(Color fore, Color back);
  void SetToolTipDelay(int delay);
  void SetToolTipDuration(int duration) { tooltip_duration_ = duration; }

  // --- The console's own lines, and its log (console_log.cpp) ---

  // Errors are plain and left-aligned; in a system line, bracketed numbers make buttons.
  void PrintError(TextView text);
  void PrintSystemLine(TextView text);
  void PrintErrorButton(TextView text, const ScriptPosition* position);
  void PrintWarning(TextView text, const ScriptPosition* position, int level);

  // Writes the stored lines to a file in the game folder, by default "vokuna.log", and says so. Never throws.
  bool OutputLog(TextView path = {});

  // The file that the latest log went to. None before the first, and none when the latest could not be written, so
  // that in the error state it names the file that holds the report, if there is one.
  const std::optional<Text>& LastLog() const { return last_log_; }

  // --- Debugging (console_commands.cpp) ---

  // Runs one assignment or instruction, or prints one expression, and leaves the game standing where it stood.
  void DebugCommand(TextView command, bool munchkin, bool output_debug_console);

  // A script may write to the debug log for as long as it runs, so the log forgets all but this much of its end.
  static constexpr size_t kDebugLogLength = 1'000'000;

  // The debug log and the call trace are kept in debug mode only.
  void DebugPrint(TextView text);
  void DebugNewLine() { DebugPrint(u"\n"); }
  void DebugClear() { debug_log_.clear(); }
  const Text& DebugConsoleLog() const { return debug_log_; }
  void DebugAddTraceLog(TextView entry);
  void DebugRemoveTraceLog();
  void DebugClearTraceLog();
  Text GetDebugTraceLog() const;

  // --- Reloading scripts (console_reload.cpp) ---

  void ReloadQsb();
  void ReloadPartialQsb(const std::vector<Text>& paths);
  void ReloadFolder(TextView folder);

  // Takes up the wait that the reload interrupted.
  void ReloadQsbFinished();

  DisplayLineAlignment Alignment = DisplayLineAlignment::LEFT;
  bool UseUserStyle = false;      // Text is printed in the user style and not in the default style.
  bool UseSetColorStyle = false;  // The user style's colour applies as well.
  bool MesSkip = false;           // Waits that need no value are being passed.
  bool noOutputLog = false;       // A log has been written, so the error state writes no other.
  ButtonGenerations Generations;
  BackgroundLayers Background;

 private:
  // How often the time limit is looked at, and the shortest interval of the redraw timer, in milliseconds.
  static constexpr uint32_t kTimerInterval = 10;

  // What ended an INPUTMOUSEKEY wait, as the script reads it in RESULT.
  enum class PrimitiveEvent { MouseButton = 1, Wheel = 2, Key = 3, TimeOut = 4 };

  // The wait that a script reload has interrupted.
  struct SuspendedWait {
    ConsoleState state = ConsoleState::Initializing;
    InputRequest request;
    bool timer_was_running = false;
  };

  bool IsWaitingFor(vokuna::InputType type) const { return IsWaitingInput() && input_type_ == type; }
  void SetRequest(InputRequest request);
  void RunScript();
  void callVokunaProgram(TextView input);
  void ReportRefusal(const std::bad_alloc& error);
  bool doInputToVokunaProgram(TextView input);
  void HandOverPieces(const std::vector<Text>& pieces, bool keep_long_input);
  void SkipMessages();
  void InputMouseKey(PrimitiveEvent event, int result1 = 0, int result2 = 0, int result3 = 0, int result4 = 0);

  void ArmTimeLimit();
  void NeedSetTimer();
  void tickTimer();
  void endTimer();
  void tickRedrawTimer();

  void addDisplayLine(const DisplayLinePtr& line, bool force_left);
  void addRangeDisplayLine(const DisplayLines& lines);
  void StoreSingleLine(bool temporary, bool force_left);
  bool IsRefreshSuppressed() const;
  void verticalScrollBarUpdate();
  void RefreshWindow();

  const vokuna::StringStyle& Style();
  void PrintRegular(TextView text);

  void doSystemCommand(TextView command);
  void RunNamedCommand(TextView name);
  void OpenDebugDialog();
  bool IsTracing() const;
  void Reload(const std::function<void()>& load);

  FrontEnd& window_;
  std::atomic<ConsoleState> state_ = ConsoleState::Initializing;
  std::atomic<bool> in_process_ = false;
  std::atomic<bool> running_debug_command_ = false;

  // The request belongs to the interpreter; the two atomics repeat what the view needs to know of it.
  InputRequest request_;
  std::atomic<vokuna::InputType> input_type_ = vokuna::InputType::Void;
  std::atomic<bool> one_input_ = false;
  TimeLimit time_limit_;
  Timer input_timer_{[this] { tickTimer(); }};
  Timer redraw_timer_{[this] { tickRedrawTimer(); }};
  SuspendedWait suspended_;

  PrintStringBuffer buffer_{Generations};
  DisplayLineList lines_;
  ConsoleRedraw redraw_ = ConsoleRedraw::Normal;
  bool force_temporary_ = false;
  Text bar_;

  const vokuna::StringStyle default_style_ = vokuna::StringStyle::Default();
  vokuna::StringStyle user_style_ = default_style_;
  vokuna::StringStyle uncolored_style_ = default_style_;
  std::atomic<int32_t> background_rgb_;
  int tooltip_duration_ = 0;

  std::optional<Text> last_log_;
  std::optional<Text> debug_title_;
  Text debug_log_;
  std::vector<Text> trace_;

  std::unique_ptr<Process> process_;
  bool game_loaded_ = false;
};

}  // namespace vokuna
