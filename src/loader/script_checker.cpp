/*
 * Checks the functions of a loaded program: parses the arguments that cannot wait, matches the
 * parts of blocks and resolves the targets of jumps and calls. checkScript begins with the
 * functions of depth 0, follows the calls found in them from depth to depth, and then turns to the
 * functions that no call reached. Each checked function goes through setArgument, nestCheck and
 * setJumpTo in that order. Along the way members collect the callees for the next depth, whether a
 * call computes its name, and how many warnings were held back.
 */
#include "loader/script_checker.h"

#include <algorithm>
#include <map>
#include <new>

#include "app/config.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/messages.h"
#include "app/parser_mediator.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/block_checker.h"
#include "loader/label_dictionary.h"
#include "loader/line_findings.h"
#include "platform/scope_guard.h"
#include "platform/unicode.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/process.h"
#include "script/identifier_dictionary.h"

namespace vokuna {
namespace {

// A callee gets one more than its caller's depth, so the callees of an unreached function stay at -1.
constexpr int kUnreachedCallerDepth = -2;

// Whether this is the first warning of its kind in the line's file.
bool IsFirstInFile(const LogicalLine& line, TextSet& warned_files) {
  // Upper case makes spellings of one file name that differ only in case count as the same file. A
  // line without a file name counts as the first each time.
  return line.Filename().empty() || warned_files.insert(ToUpper(line.Filename())).second;
}

// Most arguments wait until their line first runs.
void ParseArgumentEarly(InstructionLine& line) {
  const FunctionIdentifier& instruction = line.Function();
  // The parent is not null here, because the walk starts below a function label. A refused line is
  // done with: its argument is not parsed.
  if (line.ParentLabelLine->IsMethod && !instruction.IsMethodSafe()) {
    RejectLine(line, Concat(instruction.Name(), u"命令は#FUNCTION中で使うことはできません"));
  } else if (instruction.IsForceSetArg() || Config::NeedReduceArgumentOnLoad || Program::AnalysisMode) {
    ArgumentParser::SetArgumentTo(&line);
  }
}

// The body of a function that is passed over has no links, so it must stop whoever enters it after all.
void BarEntry(FunctionLabelLine& function) {
  LogicalLine& first = *function.NextLine;
  // Marking one line is enough, as a call begins with it. In an empty function the next line is
  // already another label or the end of the file and must stay unmarked. A line that is an error
  // keeps its own message, which a new mark would replace.
  if (!first.EndsFunction() && !first.IsError()) first.MarkError(u"呼び出されないはずの関数が呼ばれた");
}

}  // namespace

void ScriptChecker::checkScript(int line_count) {
  const Functions functions = labels_.GetAllLabels(true);
  const int reached_count = CheckReachedFunctions(functions);
  // Has to come second: whether a computed call exists is known only after the reached functions
  // have been checked.
  CheckUnreachedFunctions(functions);

  if (Program::AnalysisMode && (!undefined_calls_.empty() || !GlobalStatic::tempDic.empty())) {
    PrintUndefinedFunctions();
  } else {
    PrintUnshownCounts();
  }
  // Brings out the warnings about single lines before the totals below.
  ParserMediator::FlushWarningList();
  if (Config::DisplayReport) {
    console_.PrintError(
        Concat(u"非コメント行数:", line_count, u", 全関数合計:", labels_.Count(), u", 被呼出関数合計:", reached_count));
  }
  if (Config::AllowFunctionOverloading && Config::WarnFunctionOverloading) PrintOverriddenFunctions();
}

// Each depth is collected while the one before it is checked: a chain of calls can be as long as the list of all
// functions, so searching that list once for each depth would be quadratic. Within a depth the list's order holds.
int ScriptChecker::CheckReachedFunctions(const Functions& functions) {
  // Translates a function's index into its place in the list. An index that is not in the list
  // keeps place 0, which is why the lookup further down also compares the function itself.
  std::vector<size_t> place_by_index(labels_.Count());
  std::map<int, std::vector<size_t>> places_by_depth;
  for (size_t place = 0; place < functions.size(); ++place) {
    const FunctionLabelLine& function = *functions[place];
    if (function.Index >= 0) place_by_index[function.Index] = place;
    // Besides the functions of depth 0, those that kept a depth from an earlier load join at that
    // depth.
    if (function.Depth >= 0) places_by_depth[function.Depth].push_back(place);
  }

  int count = 0;
  // Extracting a depth that has no entry gives an empty node, which tests as false, so the loop
  // ends at the first depth without functions. The entry for the next depth is filled in the body,
  // before the loop asks for it.
  for (int depth = 0; auto level = places_by_depth.extract(depth); ++depth) {
    std::vector<size_t>& places = level.mapped();
    // Many lines can call one function: the places 5, 2, 5 become 2, 5, so each function is
    // checked once and in the order of the list.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const size_t place : places) checkFunctionWithCatch(*functions[place]);
    count += static_cast<int>(places.size());

    for (const FunctionLabelLine* callee : callees_) {
      // After a reload a line can still point at a function that is gone.
      const size_t place = place_by_index[callee->Index];
      // The depth test drops callees that belong to another level. A function of depth 1 that
      // calls itself still has depth 1, not 2, and is not queued again, so recursion cannot keep
      // the loop going.
      if (callee->Depth == depth + 1 && functions[place] == callee) places_by_depth[depth + 1].push_back(place);
    }
    callees_.clear();
  }
  return count;
}

// The flag is copied once, before the loop, because checking a function here can set it. A
// computed call in a function that nothing reaches must not change the treatment of the functions
// after it.
void ScriptChecker::CheckUnreachedFunctions(const Functions& functions) {
  // A name that is computed at run time may be that of any function.
  const bool any_may_be_called = has_computed_call_;
  if (any_may_be_called && Program::AnalysisMode) {
    console_.PrintSystemLine(u"CALLFORM系命令が使われたため、呼び出されない関数のチェックは行われません。");
  }
  for (FunctionLabelLine* function : functions) {
    if (function->Depth >= 0) continue;
    if (!any_may_be_called) {
      if (Program::AnalysisMode) checkFunctionWithCatch(*function);
      ReportUncalled(*function);
    }
    // A function that may yet be called gets the full check, so that its lines have their links
    // when it is entered.
    if (any_may_be_called || !Config::IgnoreUncalledFunction) {
      checkFunctionWithCatch(*function);
    } else {
      BarEntry(*function);
    }
  }
}

void ScriptChecker::ReportUncalled(FunctionLabelLine& function) {
  const DisplayWarningFlag mode = Config::FunctionNotCalledWarning;
  // ONCE warns of the first such function in each file and counts the rest. In a mode other than
  // these two, each one is only counted.
  if (mode == DisplayWarningFlag::DISPLAY ||
      (mode == DisplayWarningFlag::ONCE && IsFirstInFile(function, files_warned_of_uncalled_))) {
    WarnOfLine(function, Concat(u"関数@", function.LabelName(), u"は定義されていますが一度も呼び出されません"));
  } else {
    ++unshown_uncalled_;
  }
}

template <typename Visitor>
void ScriptChecker::ForEachLine(FunctionLabelLine& function, Visitor visit) {
  // Tells the rest of the process which line is being worked on. The former value returns when the
  // walk ends, also when the visitor throws.
  const ScopedValue scanning(process_.scaningLine, &function);
  // The loop needs no test for null: the NullLine that ends a file stops it before its missing
  // successor is followed.
  for (LogicalLine* line = function.NextLine; !line->EndsFunction(); line = line->NextLine) {
    process_.scaningLine = line;
    visit(*line);
  }
}

void ScriptChecker::checkFunctionWithCatch(FunctionLabelLine& function) {
  try {
    // setJumpTo comes last because it passes over lines that the other two have marked as errors.
    // When one pass throws, the remaining ones are left out for this function, but the next
    // function is checked as usual.
    setArgument(function);
    nestCheck(function);
    setJumpTo(function);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const NoRoomCodeVE&) {
    throw;
  } catch (const std::exception& error) {
    RejectFunction(function, Concat(u'@', function.LabelName(), u" の解析中にエラー:"), error);
    function.IsHalfChecked = true;
  }
}

void ScriptChecker::setArgument(FunctionLabelLine& function) {
  ForEachLine(function, [](LogicalLine& line) {
    if (InstructionLine* instruction = line.AsInstruction()) ParseArgumentEarly(*instruction);
  });
}

void ScriptChecker::nestCheck(FunctionLabelLine& function) {
  // Each function gets a checker of its own, so no block can reach across a label. Which blocks
  // were left open is clear only after the last line, hence the separate call at the end.
  BlockChecker blocks;
  ForEachLine(function, [&](LogicalLine& line) { blocks.Visit(line); });
  blocks.EndFunction();
}

void ScriptChecker::setJumpTo(FunctionLabelLine& function) {
  // Passing on the function's own -1 would give its callees depth 0, the depth of the system
  // functions.
  const int depth = function.Depth < 0 ? kUnreachedCallerDepth : function.Depth;
  ForEachLine(function, [&](LogicalLine& line) {
    if (line.AsInstruction() && !line.IsError()) ResolveTarget(*line.AsInstruction(), depth);
  });
}

void ScriptChecker::ResolveTarget(InstructionLine& line, int depth) {
  JumpResolution resolution;
  resolution.currentDepth = depth;
  try {
    // A script error here concerns one line, so only that line is rejected and the pass goes on.
    // An exception that gets as far as checkFunctionWithCatch costs the whole function its check.
    line.Function().Instruction().SetJumpTo(line, resolution);
  } catch (const NoRoomCodeVE&) {
    throw;
  } catch (const CodeVE& error) {
    RejectLine(line, error.Message());
  }
  // The findings are read even after a rejected line, since they may have been filled in before
  // the exception.
  if (resolution.useCallForm) has_computed_call_ = true;
  if (!resolution.FunctionNotFoundName.empty()) printFunctionNotFoundWarning(line, resolution.FunctionNotFoundName);

  // A SIF that skips a function's last line lands on the next label, and a faulty label is in no list.
  FunctionLabelLine* target = line.JumpTo ? line.JumpTo->AsFunctionLabel() : nullptr;
  // CheckReachedFunctions uses the index as a subscript, so a label with index -1 must not enter
  // the list. Duplicates may; they are removed there.
  if (target && target->Index >= 0) callees_.push_back(target);
}

void ScriptChecker::printFunctionNotFoundWarning(InstructionLine& line, const Text& name) {
  // In analysis mode the call is only counted under its name for the closing list, and the line is
  // not marked.
  if (Program::AnalysisMode) return undefined_calls_.Add(name);
  const Text message = UndefinedFunctionMessage(name);
  // Comes before the questions of display, so the line raises the message when it is reached even
  // if no warning is shown.
  line.MarkError(message);
  // A warning that the level filters out is not counted as held back either.
  if (Config::DisplayWarningLevel > 2) return;
  const DisplayWarningFlag mode = Config::FunctionNotFoundWarning;
  if (mode == DisplayWarningFlag::IGNORE ||
      (mode == DisplayWarningFlag::ONCE && !IsFirstInFile(line, files_warned_of_undefined_))) {
    ++unshown_undefined_;
  } else {
    RejectLine(line, message);
  }
}

void ScriptChecker::PrintUndefinedFunctions() {
  const auto print_counts = [&](TextView heading, const NameCounts& counts) {
    // A heading appears only over a list that has entries; checkScript comes here when at least
    // one of the two has some.
    if (!counts.empty()) console_.PrintError(heading);
    for (const auto& [name, count] : counts) console_.PrintError(Concat(u"　　", name, u": ", count, u"回"));
  };
  console_.PrintError(u"・定義が見つからなかった関数: 他のファイルで定義されている場合はこの警告は無視できます");
  print_counts(u"　○一般関数:", undefined_calls_);
  print_counts(u"　○文中関数:", GlobalStatic::tempDic);
}

void ScriptChecker::PrintUnshownCounts() {
  const auto print_count = [&](int count, DisplayWarningFlag mode, int level, TextView subject) {
    // With a display level of 2, the count of uncalled functions (level 1) is left out, while that
    // of undefined ones (level 2) is printed. Under IGNORE the warnings were counted too, but the
    // total stays silent.
    if (count == 0 || mode == DisplayWarningFlag::IGNORE || Config::DisplayWarningLevel > level) return;
    console_.PrintError(Concat(u"警告Lv", level, u':', subject, u"に関する警告を", count, u"件無視しました"));
  };
  print_count(unshown_uncalled_, Config::FunctionNotCalledWarning, 1, u"定義された関数が一度も呼び出されていない事");
  print_count(unshown_undefined_, Config::FunctionNotFoundWarning, 2, u"定義されていない関数を呼び出した事");
}

void ScriptChecker::PrintOverriddenFunctions() {
  // This only informs: no line is marked, and the user's functions stay in force.
  const std::vector<Text> names = GlobalStatic::IdentifierDictionary->GetOverloadedList(labels_);
  if (names.empty()) return;
  console_.NewLine();
  console_.PrintError(u"＊＊＊＊＊警告＊＊＊＊＊");
  for (const Text& name : names) {
    console_.PrintSystemLine(Concat(u"  システム関数\"", name, u"\"がユーザー定義関数によって上書きされています"));
  }
  console_.PrintSystemLine(u"  上記の関数を利用するスクリプトは意図通りに動かない可能性があります");
  console_.NewLine();
  console_.PrintSystemLine(u"  ※この警告は該当する式中関数を利用しているVokuna専用スクリプト向けの警告です。");
  console_.PrintSystemLine(u"  Pelvanor用のスクリプトの動作には影響しません。");
  console_.PrintSystemLine(
      u"  今後この警告が不要ならばコンフィグの「システム関数が上書きされたとき警告を表示する」をOFFにして下さい。");
  console_.PrintSystemLine(u"＊＊＊＊＊＊＊＊＊＊＊＊");
}

}  // namespace vokuna
