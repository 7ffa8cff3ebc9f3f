/*
 * Turns script lines into buttons, bars, shapes, markup and reports on the console. A handler
 * typically tests skipPrint, evaluates the line's argument through the helpers of line_argument.h
 * and passes the result on. Where several keywords share a handler but differ in result, the
 * line's function code picks the alignment, the listing or the closing line break. PRINT_PALAM and
 * the shop list build their output from CellTable, which counts the cells, while the character
 * data and item reports print one finished text from the variable evaluator.
 */
#include "process/instructions/output_instructions.h"

#include <algorithm>
#include <vector>

#include "app/config.h"
#include "console/vokuna_console.h"
#include "loader/constant_data.h"
#include "platform/arithmetic.h"
#include "platform/text.h"
#include "process/function_identifier.h"
#include "process/instructions/line_argument.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

constexpr int kListedParameters = 100;

// The run loop passes over only the rows that have IS_PRINT. The other instructions here ask for themselves.
bool IsSkipped(const ExpressionMediator& exm) { return exm.Process->skipPrint; }

// Both flags belong to the shared console and stay set when the handler returns. The PRINT
// keywords with D clear UseSetColorStyle for their own output and then set it again.
void UseScriptStyle(VokunaConsole& console) { console.UseUserStyle = console.UseSetColorStyle = true; }

void PrintLine(VokunaConsole& console, TextView text) {
  console.Print(text);
  console.NewLine();
}

// Hands the button's text and its value, which is an integer or a text, to `print`.
template <typename Print>
void PrintButton(ExpressionMediator& exm, const InstructionLine& line, Print print) {
  if (IsSkipped(exm)) return;
  UseScriptStyle(*exm.Console);
  const auto& argument = ArgumentOf<SpButtonArgument>(line);
  Text text = argument.PrintStrTerm->GetStrValue(exm);
  // Line breaks are dropped from the label, so A, line break, B becomes AB. The button's value is
  // not changed in this way.
  std::erase(text, u'\n');
  WithValue(exm, *argument.ButtonWord, [&](const auto& value) { print(text, value); });
}

// Prints cells, as many to a line as the configuration asks for.
class CellTable {
 public:
  CellTable(VokunaConsole& console, bool align_right) : console_(console), align_right_(align_right) {}

  void Add(TextView cell) {
    console_.PrintC(cell, align_right_);
    ++count_;
    // With PrintCPerLine at 3, seven cells are flushed after the third and the sixth, and Finish
    // flushes the seventh. A setting of zero or less turns these breaks off and also keeps the
    // remainder from dividing by zero.
    if (Config::PrintCPerLine > 0 && count_ % Config::PrintCPerLine == 0) console_.PrintFlush(false);
  }

  // Call it after the last Add: until then, the cells of a line that is not full have not been
  // flushed.
  void Finish() {
    console_.PrintFlush(false);
    console_.RefreshStrings(false);
  }

 private:
  VokunaConsole& console_;
  bool align_right_;
  int count_ = 0;
};

CharacterListing ListingOf(FunctionCode code) {
  switch (code) {
    case FunctionCode::PRINT_ABL:
      return CharacterListing::Abl;
    case FunctionCode::PRINT_TALENT:
      return CharacterListing::Talent;
    case FunctionCode::PRINT_MARK:
      return CharacterListing::Mark;
    default:
      return CharacterListing::Exp;
  }
}

}  // namespace

void DoPrintButton(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  PrintButton(exm, line, [&](TextView text, const auto& value) { exm.Console->PrintButton(text, value); });
}

void DoPrintButtonC(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const bool align_right = line.FunctionCode() == FunctionCode::PRINTBUTTONC;
  PrintButton(exm, line,
              [&](TextView text, const auto& value) { exm.Console->PrintButtonC(text, value, align_right); });
}

void DoPrintPlain(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  UseScriptStyle(*exm.Console);
  // The view may point into this buffer, which therefore has to live until PrintPlain returns.
  Text scratch;
  exm.Console->PrintPlain(ViewStrArgument(exm, line, scratch));
}

void DoBar(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  const TermList& terms = ArgumentOf<SpBarArgument>(line).Terms;
  const Int value = terms[0]->GetIntValue(exm);
  const Int max = terms[1]->GetIntValue(exm);
  const Int length = terms[2]->GetIntValue(exm);
  exm.Console->Print(ExpressionMediator::CreateBar(value, max, length));
  if (line.FunctionCode() == FunctionCode::BARL) exm.Console->NewLine();
}

void DoDrawLine(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  if (IsSkipped(exm)) return;
  exm.Console->PrintBar();
  exm.Console->NewLine();
}

void DoCustomDrawLine(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  exm.Console->printCustomBar(StrArgument(exm, line));
  exm.Console->NewLine();
}

void DoPrintImg(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (!IsSkipped(exm)) exm.Console->PrintImg(StrArgument(exm, line));
}

void DoPrintRect(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  std::vector<int> parameters;
  for (const TermPtr& term : ArgumentOf<ExpressionArrayArgument>(line).TermList) {
    // Positions count from 1, and the size is read before the value is added: the first term gets
    // 1, the second 2. The conversion receives the number together with the keyword.
    const int position = static_cast<int>(parameters.size()) + 1;
    parameters.push_back(FunctionIdentifier::toUInt32inArg(term->GetIntValue(exm), u"PRINT_RECT", position));
  }
  exm.Console->PrintShape(u"rect", parameters);
}

void DoPrintSpace(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  const int parameters[] = {FunctionIdentifier::toUInt32inArg(IntArgument(exm, line), u"PRINT_SPACE", 1)};
  exm.Console->PrintShape(u"space", parameters);
}

void DoHtmlPrint(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (!IsSkipped(exm)) exm.Console->PrintHtml(StrArgument(exm, line));
}

void DoReuseLastLine(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->PrintTemporaryLine(StrArgument(exm, line));
}

void DoClearLine(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  exm.Console->deleteLine(ClampToInt32(IntArgument(exm, line)));
  exm.Console->RefreshStrings(false);
}

void DoPrintCharacterData(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  const Int character = IntArgument(exm, line);
  PrintLine(*exm.Console, exm.VEvaluator->GetCharacterDataString(character, ListingOf(line.FunctionCode())));
}

void DoPrintPalam(ExpressionMediator& exm, InstructionLine& line, ProcessState&) {
  if (IsSkipped(exm)) return;
  const Int character = IntArgument(exm, line);
  CellTable table(*exm.Console, true);
  for (int parameter = 0; parameter < kListedParameters; ++parameter) {
    // A parameter without a text takes no cell and is not counted, so the cells after it move up
    // instead of leaving a gap.
    if (const auto cell = exm.VEvaluator->GetCharacterParamString(character, parameter)) table.Add(*cell);
  }
  table.Finish();
}

void DoPrintItem(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  if (!IsSkipped(exm)) PrintLine(*exm.Console, exm.VEvaluator->GetHavingItemsString());
}

void DoPrintShopItem(ExpressionMediator& exm, InstructionLine&, ProcessState&) {
  if (IsSkipped(exm)) return;
  VariableEvaluator& variables = *exm.VEvaluator;
  const auto& names = variables.ITEMNAME();
  const auto& prices = variables.ITEMPRICE();
  // The three arrays may differ in length, and an item needs an entry in each. With 100 sales
  // entries, 100 names and 80 prices, items 0 to 79 are looked at.
  const size_t count = std::min({variables.ITEMSALES().size(), names.size(), prices.size()});

  CellTable table(*exm.Console, false);
  for (size_t item = 0; item < count; ++item) {
    if (!variables.ItemSales(static_cast<Int>(item))) continue;
    const Text price = Config::WithMoneyLabel(ToText(prices[item]));
    // The number in brackets is the item's index, not its place in the list: with only items 0 and
    // 2 on sale, the cells begin with [0] and [2]. An item without a name is still listed.
    table.Add(Concat(u"[", item, u"] ", names[item].value_or(u""), u"(", price, u")"));
  }
  table.Finish();
}

}  // namespace vokuna
