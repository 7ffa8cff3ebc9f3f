/*
 * Turns the words after each function label into the variables that receive its arguments and
 * their default values. setLabelsArg visits the labels, parseLabel runs a DeclarationParser on
 * each one and reports what goes wrong, and the labels are sorted at the end. The parser collects
 * its results in its own members and hands them to the label last, so an exception leaves the
 * label's argument fields untouched. Errors come in two kinds, Refusal for a rule broken here and
 * standard exceptions from the expression parser, and they are reported differently.
 */
#include "loader/function_declaration.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "app/errors.h"
#include "app/messages.h"
#include "app/str_conv.h"
#include "loader/label_dictionary.h"
#include "loader/line_findings.h"
#include "loader/logical_line.h"
#include "platform/arithmetic.h"
#include "platform/scope_guard.h"
#include "platform/text.h"
#include "process/process.h"
#include "script/expression_parser.h"
#include "script/word.h"
#include "variables/variable_term.h"
#include "variables/variable_token.h"

namespace vokuna {
namespace {

// Why a declaration is refused. Unlike an error of the expression parser, it stays the message that calls fail with.
struct Refusal {
  Text reason;
};

constexpr const Char* kBadSyntax = u"引数の書式が間違っています";

// Reads one declaration. The label gets its arguments only when all of them are sound.
class DeclarationParser {
 public:
  DeclarationParser(FunctionLabelLine& label, WordCollection& words, ExpressionMediator& exm)
      : label_(label), words_(words), exm_(exm) {}

  void Parse() {
    if (!words_.EOL()) {
      const Text& name = label_.LabelName();
      if (label_.IsEvent) {
        // This reports without throwing, so the label still receives the empty lists and the
        // lengths of -1 below.
        RejectLine(label_, Concat(u"イベント関数@", name, u" に引数は設定できません"));
      } else {
        if (label_.IsSystem) WarnOfLine(label_, Concat(u"システム関数@", name, u" に引数が設定されています"));
        ParseLists();
      }
    }
    // Arg and Def run parallel: the default at an index belongs to the variable at the same index.
    label_.Arg = std::move(variables_);
    label_.Def = std::move(defaults_);
    label_.ArgLength = arg_length_;
    label_.ArgsLength = args_length_;
  }

 private:
  void ParseLists() {
    Char opener = TakeSymbol();
    // An optional bracketed list may come first; a second symbol must then open the arguments,
    // unless the words end there.
    if (opener == u'[') {
      CheckSubNames();
      if (words_.EOL()) return;
      opener = TakeSymbol();
    }
    if (words_.EOL()) return;
    if (opener != u',' && opener != u'(') throw Refusal{kBadSyntax};

    // After a comma the arguments run to the end of the line, after a parenthesis to the closing
    // one.
    const ArgsEndWith end = opener == u',' ? ArgsEndWith::EoL : ArgsEndWith::RightParenthesis;
    const TermList pairs = ExpressionParser::ReduceArguments(words_, end, true);
    // The list alternates targets and defaults, so two declared arguments make four entries: 0 and
    // 2 are targets, 1 and 3 their defaults.
    for (size_t i = 0; i < pairs.size(); i += 2) AddArgument(*pairs[i], *pairs[i + 1]);
    if (!words_.EOL()) throw Refusal{kBadSyntax};
  }

  Char TakeSymbol() {
    const auto* symbol = words_.Current().As<SymbolWord>();
    if (!symbol) throw Refusal{kBadSyntax};
    words_.ShiftNext();
    return symbol->Code;
  }

  // The list in square brackets must be sound, but means nothing.
  void CheckSubNames() {
    const TermList names = ExpressionParser::ReduceArguments(words_, ArgsEndWith::RightBracket, false);
    if (names.empty()) throw Refusal{u"関数定義の[]内の引数は空にできません"};
    for (const TermPtr& name : names) {
      if (!name) throw Refusal{Text(kOmittedParameter)};
      if (!name->Restructure(exm_)->AsConstant()) throw Refusal{u"関数定義の[]内の引数は定数のみ指定できます"};
    }
  }

  void AddArgument(IOperandTerm& target, IOperandTerm& written_default) {
    CountedPtr<VariableTerm> variable = FoldTarget(target);
    // Must run before the variable is stored, or it would be found to repeat itself.
    WarnOfRepeats(*variable);
    const VariableToken& token = variable->Identifier();
    const bool is_arg = token.Code() == VariableCode::ARG || token.Code() == VariableCode::ARGS;
    // Only ARG and ARGS grow with their declared index. Private variables share with them just the
    // right to a default value.
    if (is_arg) MakeRoomFor(variable->getEl1forArg(), token.IsString() ? args_length_ : arg_length_);
    defaults_.push_back(FoldDefault(written_default, token, is_arg || token.IsPrivate()));
    variables_.push_back(std::move(variable));
  }

  CountedPtr<VariableTerm> FoldTarget(IOperandTerm& target) {
    // Folded first, so that a subscript written as a constant expression passes the isAllConst
    // test below.
    TermPtr folded = target.Restructure(exm_);
    const VariableTerm* variable = folded->AsVariable();
    if (!variable || variable->Identifier().IsConst()) {
      throw Refusal{u"関数定義の引数には代入可能な変数を指定してください"};
    }
    const VariableToken& token = variable->Identifier();
    // A reference parameter is exempt from the subscript rules; other targets need subscripts that
    // are all constant.
    if (!token.IsReference()) {
      if (variable->LacksIndices()) {
        throw Refusal{Concat(u"関数定義の参照型でない引数\"", token.Name(), u"\"に添え字が指定されていません")};
      }
      if (!variable->isAllConst()) throw Refusal{u"関数定義の引数の添え字には定数を指定してください"};
    }
    return CountedPtr<VariableTerm>(folded->AsVariable());
  }

  void WarnOfRepeats(const VariableTerm& variable) {
    for (size_t i = 0; i < variables_.size(); ++i) {
      // Repeats are only warned about, once per earlier match: a third identical argument brings
      // two warnings. Adding 1 to the size gives the number of the argument now being read, which
      // is not stored yet.
      if (!variable.checkSameTerm(*variables_[i])) continue;
      WarnOfLine(label_, Concat(u"第", FullWidthNumber(variables_.size() + 1), u"引数\"", variable.GetFullString(),
                                u"\"はすでに第", FullWidthNumber(i + 1), u"引数として宣言されています"));
    }
  }

  // An index that no array could have sizes nothing; the call then fails with the ordinary range error.
  static void MakeRoomFor(Int index, int& length) {
    // The length must exceed the highest index used: ARG:4 gives 5, and a later ARG:2 leaves it at
    // 5. The bound also keeps the addition from overflowing.
    if (IsIndexOf(index, kMaxInt32)) length = std::max(length, Low32(index) + 1);
  }

  TermPtr FoldDefault(IOperandTerm& written, const VariableToken& token, bool is_private) {
    // Without a written default, ARG, ARGS and private variables get "" or 0 according to their
    // type. Other variables get a null entry, which readers of Def must expect.
    if (written.IsNullTerm()) {
      if (!is_private) return nullptr;
      return token.IsString() ? MakeConstant(Text()) : MakeConstant(0);
    }
    TermPtr value = written.Restructure(exm_);
    // The tests go in a fixed order, and the first that fails supplies the message.
    if (!value->AsConstant()) throw Refusal{u"引数の初期値には定数のみを指定できます"};
    if (!is_private) throw Refusal{u"引数の初期値を定義できるのは\"ARG\"、\"ARGS\"またはプライベート変数のみです"};
    if (token.IsReference()) throw Refusal{u"参照渡しの引数に初期値は定義できません"};
    if (value->IsString() != token.IsString()) throw Refusal{u"引数の型と初期値の型が一致していません"};
    return value;
  }

  FunctionLabelLine& label_;
  WordCollection& words_;
  ExpressionMediator& exm_;
  std::vector<CountedPtr<VariableTerm>> variables_;
  TermList defaults_;
  // Stays -1 when no ARG is declared, which differs from the 1 that ARG:0 gives.
  int arg_length_ = -1;
  int args_length_ = -1;
};

void parseLabel(FunctionLabelLine& label, ExpressionMediator& exm, Process& process) {
  std::optional<WordCollection> words = label.PopRowArgs();
  if (!words) return;
  // Names this label as the line being scanned for the length of the parse, exceptions included.
  const ScopedValue scanning(process.scaningLine, &label);
  const auto heading = [&] { return Concat(u"関数@", label.LabelName(), u" の引数のエラー:"); };
  try {
    DeclarationParser(label, *words, exm).Parse();
  } catch (const Refusal& refusal) {
    RejectLine(label, heading() + refusal.reason);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const NoRoomCodeVE&) {
    throw;
  } catch (const std::exception& error) {
    RejectFunction(label, heading(), error);
  }
}

}  // namespace

void setLabelsArg(LabelDictionary& labels, ExpressionMediator& exm, Process& process) {
  for (FunctionLabelLine* label : labels.GetAllLabels(false)) parseLabel(*label, exm, process);
  // Sorting waits until the declarations of all these labels have been read.
  labels.SortLabels();
}

}  // namespace vokuna
