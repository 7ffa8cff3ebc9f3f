/*
 * Turns one source line at a time into a line object made by the given store. ParseLine tests for
 * a leading sign, then looks up the first word as an instruction name, and takes whatever is left
 * for an assignment; ParseLabelLine handles labels. Arguments stay text here: a line object only
 * keeps the offset at which its argument begins. The helpers that ParseLine calls may throw a
 * CodeVE, which it turns into an error line.
 */
#include "loader/logical_line_parser.h"

#include <utility>

#include "app/config.h"
#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/global_static.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/line_store.h"
#include "process/function_identifier.h"
#include "script/identifier_dictionary.h"
#include "script/lexical_analyzer.h"

namespace vokuna::LogicalLineParser {
namespace {

constexpr TextView kUnreadableLine = u"解釈できない行です";

// "++X" or "--X".
LogicalLine* ParsePrefixAssignment(LineStore& store, StringStream& stream, const LineSource& source) {
  const bool is_plus = stream.Current() == u'+';
  const OperatorCode op = is_plus ? OperatorCode::Increment : OperatorCode::Decrement;
  // The rest of the line is lexed whole, so a fault in the target also surfaces here and reaches
  // the catch in ParseLine. A lone sign, as in "+5", is a different operator word and fails the
  // test.
  if (!LexicalAnalyzer::Analyse(stream, LexEndWith::EoL).Current().IsOperator(op)) {
    return store.Make<InvalidLine>(source, is_plus ? u"行が'+'から始まっていますが、インクリメントではありません"
                                                   : u"行が'-'から始まっていますが、デクリメントではありません");
  }
  // Nothing follows the target, so the argument is empty and starts at the end of the text: at 3
  // for "++X".
  return store.Make<InstructionLine>(source, FunctionIdentifier::SETFunction(), source.Length, op);
}

// The cursor stands after the keyword. Exactly one separator follows it, so further blanks belong to the argument.
LogicalLine* ParseInstruction(LineStore& store, StringStream& stream, const LineSource& source,
                              const FunctionIdentifier& function) {
  if (!stream.EOS()) {
    const Char c = stream.Current();
    // A semicolon is accepted and stepped over like a blank, so the argument offset lies behind
    // it.
    if (c != u' ' && c != u'\t' && c != u';' &&
        !(c == LexicalAnalyzer::kFullWidthSpace && Config::SystemAllowFullSpace)) {
      return store.Make<InvalidLine>(
          source, u"命令で行が始まっていますが、命令の直後に半角スペース・タブ以外の文字が来ています");
    }
    stream.ShiftNext();
  }
  // For "PRINT  A" with two blanks this is 6, and the second blank is the argument's first
  // character.
  const int start = stream.CurrentPosition;
  // The class must be settled now, because a line object cannot change its type later and the loop
  // state and the data list exist only in these two.
  if (function.IsCountingLoop()) return store.Make<CountingLine>(source, function, start);
  if (function.IsDataBlock()) return store.Make<DataBlockLine>(source, function, start);
  return store.Make<InstructionLine>(source, function, start);
}

// The cursor stands after the first word.
LogicalLine* ParseAssignment(LineStore& store, StringStream& stream, const LineSource& source) {
  LexicalAnalyzer::SkipWhiteSpace(stream);
  if (stream.EOS()) return store.Make<InvalidLine>(source, kUnreadableLine);

  // The target is lexed only to find its errors and its end.
  stream.CurrentPosition = 0;
  // Lexing starts again at the front because a target can be longer than its first word. An error
  // inside it leaves this function with its own message, whereas a missing operator gets the
  // general one below.
  LexicalAnalyzer::Analyse(stream, LexEndWith::Operator);
  OperatorCode op;
  try {
    op = LexicalAnalyzer::ReadAssignmentOperator(stream);
  } catch (const CodeVE&) {
    return store.Make<InvalidLine>(source, kUnreadableLine);
  }
  if (op == OperatorCode::Equal) {
    source.Warn(u"代入演算子に\"==\"が使われています", 0);
    op = OperatorCode::Assignment;
  }
  // The cursor is now behind the operator: for "A = 1" the offset is 3 and the argument text is "
  // 1".
  return store.Make<InstructionLine>(source, FunctionIdentifier::SETFunction(), stream.CurrentPosition, op);
}

FunctionLabelLine* MakeFunctionLabel(LineStore& store, const LineSource& source, Text name) {
  auto* label = store.Make<FunctionLabelLine>(source, std::move(name));
  // The parameter has been moved from, so the name is read back from the label.
  label->IsEvent = IdentifierDictionary::IsEventLabelName(label->LabelName());
  label->IsSystem = label->IsEvent || IdentifierDictionary::IsSystemLabelName(label->LabelName());
  // Depth 0 makes these functions the roots from which ScriptChecker follows the calls.
  if (label->IsSystem) label->Depth = 0;
  return label;
}

}  // namespace

LogicalLine* ParseLine(LineStore& store, StringStream& stream, const LineSource& source) {
  LexicalAnalyzer::SkipWhiteSpace(stream);
  if (stream.EOS()) return nullptr;
  try {
    if (stream.Current() == u'+' || stream.Current() == u'-') return ParsePrefixAssignment(store, stream, source);
    const TextView first_word = LexicalAnalyzer::ReadFirstIdentifierWord(stream);
    // Instruction names win: a line that begins with one is never tried as an assignment.
    const FunctionIdentifier* function = GlobalStatic::IdentifierDictionary->GetFunctionIdentifier(first_word);
    return function ? ParseInstruction(store, stream, source, *function) : ParseAssignment(store, stream, source);
  } catch (const CodeVE& error) {
    Hand::Play();
    return store.Make<InvalidLine>(source, error.Message());
  }
}

// The source keeps a pointer to the characters and no copy, so the text must outlive the line made
// from it.
LogicalLine* ParseLine(LineStore& store, TextView text) {
  StringStream stream(text);
  return ParseLine(store, stream, LineSource(store.KeepFilename({}), -1, text));
}

LogicalLine* ParseLabelLine(LineStore& store, StringStream& stream, const LineSource& source, VokunaConsole& console) {
  const bool is_function = stream.Current() == u'@';
  stream.ShiftNext();
  // Declared outside the try block because the catch passes the name on; it is still empty if the
  // failure came before it was read.
  Text name;
  WordCollection words;
  try {
    // The whole line is lexed, so a fault in the argument declaration refuses the label as well.
    words = LexicalAnalyzer::Analyse(stream, LexEndWith::EoL, LexAnalyzeFlag::AllowAssignment);
    const auto* first_word = words.Current().As<IdentifierWord>();
    if (!first_word) ThrowCodeVE(u"関数名が不正であるか存在しません");
    name = Config::VariableKey(first_word->Code);
    words.ShiftNext();
    if (const auto problem = GlobalStatic::IdentifierDictionary->CheckUserLabelName(is_function, name)) {
      // From level 2 upwards the problem takes the same way as a lexing error; below that the
      // label is made all the same.
      if (problem->Level >= 2) throw CodeVE(problem->Message);
      source.Warn(problem->Message, problem->Level);
    }
  } catch (const CodeVE& error) {
    Hand::Play();
    // A refused "@" must still be a function label, or the lines below it would run on as part of
    // the function above.
    if (is_function) return store.Make<InvalidLabelLine>(source, name, error.Message());
    return store.Make<InvalidLine>(source, error.Message());
  }

  if (is_function) {
    // This has to come before the name is moved into the label.
    if (Program::AnalysisMode) console.PrintC(Concat(u'@', name), false);
    return MakeFunctionLabel(store, source, std::move(name));
  }
  if (!words.EOL()) source.Warn(u"$で始まるラベルに引数が設定されています");
  return store.Make<GotoLabelLine>(source, std::move(name));
}

}  // namespace vokuna::LogicalLineParser
