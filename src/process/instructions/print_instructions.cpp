/*
 * Prints text, prints a block entry chosen at random, or stores such an entry in a variable. A
 * PRINT or PRINTDATA keyword is taken apart in the constructor, which fixes the argument kind and
 * the flags that DoInstruction later relies on. PRINT evaluates its argument into one text and
 * writes it either as a cell or through OutputToConsole. PRINTDATA and STRDATA share the helpers
 * that draw an entry and evaluate its lines, and both end by jumping to the partner line of the
 * block, even when the block is empty.
 */
#include "process/instructions/print_instructions.h"

#include <vector>

#include "app/errors.h"
#include "app/limits.h"
#include "console/vokuna_console.h"
#include "process/arguments/argument_parser.h"
#include "process/function_identifier.h"
#include "process/instructions/block_instructions.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "script/lexical_analyzer.h"
#include "script/str_form.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

using enum FunctionIdentifier::Flag;

// Enough for most lines, so that building one does not grow its buffer step by step.
constexpr size_t kUsualLineLength = 120;

bool TakePrefix(TextView& rest, TextView prefix) {
  if (!rest.starts_with(prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

// The flags of "[K] [D] [L | W]", with which the keywords of both families end.
uint32_t EndingFlags(TextView rest, TextView error) {
  uint32_t flags = 0;
  if (TakePrefix(rest, u"K")) flags |= ISPRINTKFUNC | EXTENDED;
  if (TakePrefix(rest, u"D")) flags |= ISPRINTDFUNC | EXTENDED;
  // L keeps METHOD_SAFE, but W, which waits for the player, does not get it. Leftover letters end
  // in the error, and so does a wrong order: DK loses its D and leaves a K that matches nothing.
  if (rest.empty()) return flags | METHOD_SAFE;
  if (rest == u"L") return flags | PRINT_NEWLINE | METHOD_SAFE;
  if (rest == u"W") return flags | PRINT_NEWLINE | PRINT_WAITINPUT;
  throw ExeVE(Text(error));
}

uint32_t PrintDataFlags(TextView name) {
  constexpr TextView kError = u"PRINTDATA異常";
  if (!TakePrefix(name, u"PRINTDATA")) throw ExeVE(Text(kError));
  return IS_PRINTDATA | IS_PRINT | PARTIAL | EXTENDED | EndingFlags(name, kError);
}

// The D keywords print with UseSetColorStyle off. The flag is on the shared console, so both
// callers turn it on again when their output is done.
void SelectStyle(VokunaConsole& console, const FunctionIdentifier& instruction) {
  console.UseUserStyle = true;
  console.UseSetColorStyle = !instruction.IsPrintDFunction();
}

void AppendValues(ExpressionMediator& exm, const TermList& terms, Text& out) {
  for (const TermPtr& term : terms) {
    if (term->IsString()) {
      term->AppendStrValue(exm, out);
    } else {
      AppendInteger(out, term->GetIntValue(exm));
    }
    CheckStringLength(out.size());
  }
}

// The format of a FORMS keyword is itself the value of an expression, so a format that is not
// constant is parsed here anew each time the line runs.
void AppendAsFormat(ExpressionMediator& exm, TextView format, Text& out) {
  const Text escaped = ExpressionMediator::CheckEscape(format);
  StringStream stream(escaped);
  const StrFormWord word = LexicalAnalyzer::AnalyseFormattedString(stream, FormStrEndWith::EoL, false);
  StrForm::FromWordToken(word).AppendString(exm, out);
}

const DataBlockLine::DataList& EntriesOf(const InstructionLine& line) {
  return static_cast<const DataBlockLine&>(line).dataList;
}

// The result is used as an index without a further check, so the entries must not be empty; both
// callers test that first.
Int ChooseEntry(ExpressionMediator& exm, const DataBlockLine::DataList& entries) {
  return exm.VEvaluator->GetNextRand(static_cast<Int>(entries.size()));
}

// The line becomes the current one, so that an error in its text is reported there.
Text EvaluateData(ExpressionMediator& exm, InstructionLine& data, ProcessState& state) {
  state.CurrentLine = &data;
  ArgumentParser::RequireArgument(data);
  return StrArgument(exm, data);
}

}  // namespace

// Reads the keyword from left to right, taking off one part at a time. PRINTSINGLEFORMSKL yields
// SINGLE, FORMS, K and L, and so a STR_EXPRESSION argument. The order of the tests matters: with
// FORM tried before FORMS, PRINTFORMS would leave an S that EndingFlags rejects.
struct PRINT_Instruction::Spelling {
  // Where one word begins another, the longer is tried first.
  explicit Spelling(TextView name) {
    constexpr TextView kError = u"PRINT異常";
    TextView rest = name;
    if (!TakePrefix(rest, u"PRINT")) throw ExeVE(Text(kError));
    if (TakePrefix(rest, u"SINGLE")) flags |= PRINT_SINGLE | EXTENDED;

    is_forms = TakePrefix(rest, u"FORMS");
    if (is_forms || TakePrefix(rest, u"S")) {
      kind = FunctionArgType::STR_EXPRESSION;
    } else if (TakePrefix(rest, u"FORM")) {
      kind = FunctionArgType::FORM_STR_NULLABLE;
    } else if (TakePrefix(rest, u"V")) {
      kind = FunctionArgType::SP_PRINTV;
    }

    is_lc = TakePrefix(rest, u"LC");
    is_c = !is_lc && TakePrefix(rest, u"C");
    // PRINTFORMC is compared as a whole name. PRINTFORMCK gets EXTENDED from its K instead, and
    // PRINTC does not get it.
    if (is_lc || name == u"PRINTFORMC") flags |= EXTENDED;
    flags |= EndingFlags(rest, kError);
  }

  FunctionArgType kind = FunctionArgType::STR_NULLABLE;
  uint32_t flags = IS_PRINT;
  bool is_forms = false;
  bool is_c = false;
  bool is_lc = false;
};

PRINT_Instruction::PRINT_Instruction(TextView name) : PRINT_Instruction(Spelling(name)) {}

PRINT_Instruction::PRINT_Instruction(const Spelling& spelling)
    : AbstractInstruction(ArgumentParser::GetArgumentBuilder(spelling.kind), spelling.flags),
      is_print_v_(spelling.kind == FunctionArgType::SP_PRINTV),
      is_forms_(spelling.is_forms),
      is_c_(spelling.is_c),
      is_lc_(spelling.is_lc) {}

TextView PRINT_Instruction::Evaluate(ExpressionMediator& exm, const InstructionLine& line, Text& scratch) const {
  // A constant text is returned as a view of the parsed argument. Other results may point into
  // scratch, so the caller keeps it alive while it uses the view.
  if (line.Argument->IsConst) return line.Argument->ConstStr;
  scratch.reserve(kUsualLineLength);
  if (is_print_v_) {
    AppendValues(exm, ArgumentOf<SpPrintVArgument>(line).Terms, scratch);
  } else if (is_forms_) {
    AppendAsFormat(exm, StrArgument(exm, line), scratch);
  } else {
    return ViewStrArgument(exm, line, scratch);
  }
  return scratch;
}

void PRINT_Instruction::DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState&) const {
  if (exm.Process->skipPrint) return;
  VokunaConsole& console = *exm.Console;
  SelectStyle(console, line.Function());

  Text scratch;
  TextView text = Evaluate(exm, line, scratch);
  // The text is copied before the conversion because it may be a view of scratch. The result is
  // then kept in scratch, since a view of the returned temporary would dangle.
  if (line.Function().IsPrintKFunction()) text = scratch = exm.ConvertStringType(Text(text));

  if (is_c_ || is_lc_) {
    console.PrintC(text, is_c_);
  } else {
    exm.OutputToConsole(text, line.Function());
  }
  console.UseSetColorStyle = true;
}

PRINT_DATA_Instruction::PRINT_DATA_Instruction(TextView name)
    : AbstractInstruction(ArgumentParser::GetArgumentBuilder(FunctionArgType::VAR_INT), PrintDataFlags(name)) {}

void PRINT_DATA_Instruction::DoInstruction(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) const {
  if (exm.Process->skipPrint) return;
  VokunaConsole& console = *exm.Console;
  const FunctionIdentifier& instruction = line.Function();
  InstructionLine& end = PartnerOf(line);
  SelectStyle(console, instruction);

  if (const DataBlockLine::DataList& entries = EntriesOf(line); !entries.empty()) {
    const Int choice = ChooseEntry(exm, entries);
    // Stored before the entry is evaluated, so that its texts can already read the chosen index.
    // The variable is optional.
    if (const VariableTermPtr& variable = ArgumentOf<PrintDataArgument>(line).Var) variable->SetValue(choice, exm);

    const std::vector<InstructionLine*>& entry = entries[static_cast<size_t>(choice)];
    for (InstructionLine* data : entry) {
      Text text = EvaluateData(exm, *data, state);
      if (instruction.IsPrintKFunction()) text = exm.ConvertStringType(std::move(text));
      console.Print(text);
      // Breaks go between lines only: an entry of three lines gets two here, and the one after the
      // third is left to the L and W keywords.
      if (data != entry.back()) console.NewLine();
    }
    if (instruction.IsNewLine()) console.NewLine();
    if (instruction.IsWaitInput()) console.ReadAnyKey();
  }
  console.UseSetColorStyle = true;
  state.JumpTo(&end);
}

void DoStrData(ExpressionMediator& exm, InstructionLine& line, ProcessState& state) {
  InstructionLine& end = PartnerOf(line);
  if (const DataBlockLine::DataList& entries = EntriesOf(line); !entries.empty()) {
    const std::vector<InstructionLine*>& entry = entries[static_cast<size_t>(ChooseEntry(exm, entries))];
    Text text;
    for (InstructionLine* data : entry) {
      text += EvaluateData(exm, *data, state);
      if (data != entry.back()) text += u'\n';
      CheckStringLength(text.size());
    }
    // The variable is assigned once, after the whole entry is joined, so the entry's lines still
    // read its old value. An empty block leaves it unchanged.
    ArgumentOf<StrDataArgument>(line).Var->SetValue(std::move(text), exm);
  }
  state.JumpTo(&end);
}

}  // namespace vokuna
