/*
 * Reads tokens into terms by recursive descent, with one TermReader for each expression. A reader
 * pushes operands and operators onto its TermStack until it meets a token that its caller named as
 * a stop, then reduces the stack to one term. Parentheses, call arguments and variable indexes
 * start further readers on the same WordCollection, so all of them share one cursor, and each must
 * leave it where its caller expects. Names are resolved through the dictionaries in GlobalStatic,
 * which must be in place before parsing starts.
 */
#include "script/expression_parser.h"

#include <algorithm>
#include <optional>

#include "app/errors.h"
#include "app/global_static.h"
#include "app/limits.h"
#include "app/messages.h"
#include "app/program.h"
#include "loader/constant_data.h"
#include "script/identifier_dictionary.h"
#include "script/scanned_line.h"
#include "script/str_form.h"
#include "script/term_stack.h"
#include "variables/variable_parser.h"
#include "variables/variable_term.h"

namespace vokuna::ExpressionParser {
namespace {

// A scoped enum has no built-in bit operators; EndsWith and ReadParameter combine stops with this
// one.
constexpr TermEndWith operator|(TermEndWith a, TermEndWith b) {
  return static_cast<TermEndWith>(static_cast<int>(a) | static_cast<int>(b));
}

// Bounds the height of the tree of one expression. A flat chain "a + b + ..." is read by a loop, but its tree is as
// high as the chain is long, and folding, evaluating and destroying it all recurse that far.
class HeightGuard {
 public:
  // The guards form a chain through innermost_, which follows the nesting of the readers. Each
  // guard must be destroyed before the one outside it, as happens when guards live inside objects
  // on the stack.
  HeightGuard() : outer_(std::exchange(innermost_, this)) {}
  HeightGuard(const HeightGuard&) = delete;
  HeightGuard& operator=(const HeightGuard&) = delete;
  // Runs during unwinding too, so a syntax error leaves innermost_ pointing at a live guard or at
  // null. The outer guard keeps the maximum rather than a sum, because operands stand side by side
  // in the tree.
  ~HeightGuard() {
    innermost_ = outer_;
    if (outer_) outer_->highest_operand_ = std::max(outer_->highest_operand_, Height());
  }

  void CountOperator() { ++operators_; }
  void Check() const {
    if (Height() > kMaxTermHeight) NestingGuard::ThrowTooDeep();
  }

 private:
  // An upper bound that takes all operators as one chain. In "a + (b * c)" the inner reader
  // reports 1 + 0 + 1 = 2, and the outer one then has 1 + 2 + 1 = 4.
  int Height() const { return operators_ + highest_operand_ + 1; }

  // An operand's expression is read through other parsers, which hand back only its term.
  static inline HeightGuard* innermost_ = nullptr;

  NestingGuard nesting_;
  HeightGuard* const outer_;
  int operators_ = 0;
  int highest_operand_ = 0;
};

// Expects the cursor behind the "(". The arguments are read before the name is looked up, so the
// cursor is past the ")" even when the function turns out to be unknown.
TermPtr ReduceCall(WordCollection& words, TextView name) {
  const IdentifierDictionary& names = *GlobalStatic::IdentifierDictionary;
  TermList arguments = ReduceArguments(words, ArgsEndWith::RightParenthesis, false);
  if (TermPtr call = names.GetFunctionMethod(*GlobalStatic::LabelDictionary, name, std::move(arguments), false)) {
    return call;
  }
  // In analysis mode an unknown function is noted in tempDic and an integer NullTerm takes its
  // place, so that parsing can go on.
  if (!Program::AnalysisMode) names.ThrowException(name, true);
  GlobalStatic::tempDic.Add(name);
  return MakeCounted<NullTerm>(OperandType::Integer);
}

// Reads one expression, or, given the variable that it indexes, one operand.
class TermReader {
 public:
  TermReader(WordCollection& words, TermEndWith end_with, bool stops_at_to = false,
             std::optional<VariableCode> indexed = std::nullopt)
      : words_(words), end_with_(end_with), stops_at_to_(stops_at_to), indexed_(indexed) {}

  TermPtr Read() {
    while (!AtStop()) {
      if (const OperatorWord* word = words_.Current().As<OperatorWord>()) {
        ReadOperator(word->Code);
      } else {
        ReadOperand();
      }
      // Checked after each token, when a nested reader has already reported its height, so a chain
      // that is too long fails before Read returns a term for it.
      height_.Check();
      // An index is a single operand: whatever follows it is left for the reader of the variable.
      if (indexed_) break;
    }
    if (open_conditionals_ > 0) ThrowCodeVE(u"'?'と'#'の数が正しく対応していません");
    return stack_.ReduceAll();
  }

 private:
  // True when adding the stop changes nothing. With RightParenthesis_Comma, 6, the test for Comma
  // gives 6 | 2 = 6 and succeeds, while RightBracket gives 6 | 8 = 14 and fails.
  bool EndsWith(TermEndWith stop) const { return (end_with_ | stop) == end_with_; }

  bool AtStop() const {
    const Word& word = words_.Current();
    switch (word.Type()) {
      case Word::kEnd:
        return true;
      case Word::kIdentifier:
        return stops_at_to_ && word.IsKeyword(u"TO");
      case Word::kOperator:
        return EndsWith(TermEndWith::Assignment) && word.IsOperator(OperatorCode::Assignment);
      case u',':
        return EndsWith(TermEndWith::Comma);
      case u')':
        return EndsWith(TermEndWith::RightParenthesis);
      case u']':
        return EndsWith(TermEndWith::RightBracket);
      // A comma or closing bracket that is no stop for this reader ends up in ReadOperand, which
      // reports it as unexpected.
      default:
        return false;
    }
  }

  void ReadOperator(OperatorCode op) {
    if (indexed_) ThrowCodeVE(u"変数の引数の読み取り中に予期しない演算子を発見しました");
    if (op == OperatorCode::Assignment) {
      ThrowCodeVE(u"式中で代入演算子'='が使われています(等価比較には'=='を使用してください)");
    }
    // Compares with the last operator of this reader only. "a < b < c" warns; "a < b && c < d"
    // does not, because && comes between, nor does "(a < b) < c", because the parentheses have
    // their own reader.
    if (OperatorManager::IsComparison(op) && OperatorManager::IsComparison(previous_operator_)) {
      WarnAtScannedLine(u"（構文上の注意）比較演算子が連続しています。", 0);
    }
    stack_.Add(op);
    if (op == OperatorCode::Ternary_a) ++open_conditionals_;
    // A negative count means a '#' ahead of its '?', which the final test in Read would miss in "a
    // # b ? c", where the count returns to 0.
    if (op == OperatorCode::Ternary_b && --open_conditionals_ < 0) ThrowCodeVE(u"対応する'?'のない'#'です");
    previous_operator_ = op;
    height_.CountOperator();
    words_.ShiftNext();
  }

  void ReadOperand() {
    const Word& word = words_.Current();
    // Stepping past the token first lets ReadParenthesized and ReduceIdentifier start at what
    // follows it.
    words_.ShiftNext();
    switch (word.Type()) {
      case Word::kInteger:
        return stack_.Add(MakeConstant(word.As<LiteralIntegerWord>()->Int));
      case Word::kString:
        return stack_.Add(MakeConstant(word.As<LiteralStringWord>()->Str));
      case Word::kStrForm:
        return stack_.Add(ToStrFormTerm(*word.As<StrFormWord>()));
      case Word::kIdentifier:
        if (word.IsKeyword(u"TO")) ThrowCodeVE(u"TOキーワードはここでは使用できません");
        if (word.IsKeyword(u"IS")) ThrowCodeVE(u"ISキーワードはここでは使用できません");
        return stack_.Add(ReduceIdentifier(word.As<IdentifierWord>()->Code));
      case u'(':
        return ReadParenthesized();
      case Word::kMacro:
        throw ExeVE(u"マクロ解決失敗");
      default:
        ThrowCodeVE(u"構文解釈中に予期しない記号'", word.Type(), u"'を発見しました");
    }
  }

  void ReadParenthesized() {
    // Only ")" is a stop here, so a comma inside plain parentheses is an error. The reader can
    // also stop at the end of the tokens, which is why the ")" is still checked below.
    TermPtr term = ReduceExpressionTerm(words_, TermEndWith::RightParenthesis);
    if (!term) ThrowCodeVE(u"かっこ\"(\"～\")\"の中に式が含まれていません");
    stack_.Add(std::move(term));
    if (!words_.Consume(u')')) ThrowCodeVE(u"対応する')'のない'('です");
  }

  // The cursor stands behind the name.
  TermPtr ReduceIdentifier(TextView name) {
    if (words_.Current().Type() == u'.') throw NotImplCodeVE();
    if (words_.Consume(u'[')) ThrowCodeVE(u"[]を使った機能はまだ実装されていません");
    // The order of the lookups decides what a name means: a "(" makes it a call, then a variable
    // wins over a function named without parentheses, and a name from the indexed variable's table
    // comes last.
    if (words_.Consume(u'(')) return ReduceCall(words_, name);

    if (VariableToken* token = ReduceVariableIdentifier(words_, name)) {
      // A ":" behind an index belongs to the variable being indexed.
      return indexed_ ? VariableParser::ReduceVariable(*token) : VariableParser::ReduceVariable(*token, words_);
    }
    const IdentifierDictionary& names = *GlobalStatic::IdentifierDictionary;
    // No argument list at all, which differs from the empty list that ReduceCall passes for "()".
    if (TermPtr reference = names.GetFunctionMethod(*GlobalStatic::LabelDictionary, name, std::nullopt, false)) {
      return reference;
    }
    // The name stays a text constant; it is not turned into its number here.
    if (indexed_ && GlobalStatic::ConstantData->isDefined(*indexed_, name)) return MakeConstant(Text(name));
    names.ThrowException(name, false);
  }

  WordCollection& words_;
  const TermEndWith end_with_;
  const bool stops_at_to_;
  const std::optional<VariableCode> indexed_;
  HeightGuard height_;
  TermStack stack_;
  int open_conditionals_ = 0;
  OperatorCode previous_operator_ = OperatorCode::Null;
};

TermPtr Require(TermPtr term, TextView message_if_absent) {
  if (!term) ThrowCodeVE(message_if_absent);
  return term;
}

// A bracketed list stops at its bracket as well as at a comma. EoL needs only the comma, because
// the end of the tokens stops every reader.
TermEndWith EndOfArgument(ArgsEndWith end_with) {
  switch (end_with) {
    case ArgsEndWith::EoL:
      return TermEndWith::Comma;
    case ArgsEndWith::RightParenthesis:
      return TermEndWith::RightParenthesis_Comma;
    case ArgsEndWith::RightBracket:
      return TermEndWith::RightBracket_Comma;
    default:
      return TermEndWith::EoL;
  }
}

// Whether the argument list ends at the cursor. Steps over its closing bracket.
bool CloseArguments(WordCollection& words, ArgsEndWith end_with) {
  // Gives true at the expected end and false where another argument starts. The wrong bracket, or
  // the end of the tokens before the bracket, throws.
  const Char found = words.Current().Type();
  const Char expected = end_with == ArgsEndWith::RightParenthesis ? u')'
                        : end_with == ArgsEndWith::RightBracket   ? u']'
                                                                  : Word::kEnd;
  if (found == expected) {
    if (found != Word::kEnd) words.ShiftNext();
    return true;
  }
  if (found == u')' || found == u']') ThrowCodeVE(u"構文解析中に予期しない'", found, u"'を発見しました");
  if (found != Word::kEnd) return false;
  // The end of the tokens was not what the list expected, so a bracket is missing, and expected
  // tells which.
  ThrowCodeVE(expected == u')' ? u"'('に対応する')'が見つかりません" : u"'['に対応する']'が見つかりません");
}

// Adds exactly two entries, variable and default, which callers rely on to pair them. Without a
// default the NullTerm takes the variable's type, so the comparison of types at the end passes.
void ReadParameter(WordCollection& words, TermEndWith end_with, TermList& pairs) {
  pairs.push_back(Require(ReduceExpressionTerm(words, end_with | TermEndWith::Assignment), kOmittedParameter));
  const OperandType type = pairs.back()->GetOperandType();
  // The reader above stops at no operator but "=", so any operator found here is the assignment.
  pairs.push_back(words.Consume(Word::kOperator)
                      ? Require(ReduceExpressionTerm(words, end_with), u"'='の後に式がありません")
                      : MakeCounted<NullTerm>(type));
  if (pairs.back()->GetOperandType() != type) ThrowCodeVE(u"'='の前後で型が一致しません");
}

CaseExpression ReduceIsCase(WordCollection& words) {
  const OperatorWord* op = words.Current().As<OperatorWord>();
  if (!op) ThrowCodeVE(u"ISキーワードの後に演算子がありません");
  // The operator needs the tested value on its left and the term on its right, as in "IS >= 5".
  if (!OperatorManager::IsBinary(op->Code)) ThrowCodeVE(u"ISキーワードの後の演算子が2項演算子ではありません");
  words.ShiftNext();
  return {op->Code, Require(ReduceExpressionTerm(words, TermEndWith::Comma), u"ISキーワードの後に式がありません")};
}

CaseExpression ReduceCaseExpression(WordCollection& words) {
  if (words.Current().IsKeyword(u"IS")) {
    words.ShiftNext();
    return ReduceIsCase(words);
  }
  // TO is a stop only for these bounds; elsewhere ReadOperand rejects it.
  const auto read_bound = [&words] { return TermReader(words, TermEndWith::Comma, true).Read(); };
  TermPtr low = Require(read_bound(), u"CASEの引数は省略できません");
  if (!words.Current().IsKeyword(u"TO")) return CaseExpression(std::move(low));
  words.ShiftNext();
  TermPtr high = Require(read_bound(), u"TOキーワードの後に式がありません");
  // A second TO also stops the reader of the upper bound. Without this test the loop in
  // ReduceCaseExpressions would step over it as if it were a comma.
  if (words.Current().IsKeyword(u"TO")) ThrowCodeVE(u"TOキーワードが2度使われています");
  if (low->GetOperandType() != high->GetOperandType()) ThrowCodeVE(u"TOキーワードの前後の型が一致していません");
  return {std::move(low), std::move(high)};
}

}  // namespace

TermList ReduceArguments(WordCollection& words, ArgsEndWith end_with, bool is_define) {
  const TermEndWith end_of_argument = EndOfArgument(end_with);
  TermList terms;
  // For "1,,2)" this adds 1, then null because the reader stops at once on the second comma, then
  // 2. In "1,)" the bracket is seen before another read, so the last comma adds nothing.
  while (!CloseArguments(words, end_with)) {
    if (is_define) {
      ReadParameter(words, end_of_argument, terms);
    } else {
      terms.push_back(ReduceExpressionTerm(words, end_of_argument));
    }
    words.Consume(u',');
  }
  return terms;
}

TermPtr ReduceExpressionTerm(WordCollection& words, TermEndWith end_with) { return TermReader(words, end_with).Read(); }

TermPtr ReduceIntegerTerm(WordCollection& words, TermEndWith end_with) {
  TermPtr term = Require(ReduceExpressionTerm(words, end_with), u"構文を式として解釈できません");
  // The test for a missing term must come before this, since a null term has no type to ask for.
  if (!term->IsInteger()) ThrowCodeVE(u"式の結果が数値ではありません");
  return term;
}

TermPtr ToStrFormTerm(const StrFormWord& word) {
  // Without embedded parts the first piece of Strs is the whole text, so Strs must hold at least
  // one piece.
  if (word.SubWords.empty()) return MakeConstant(word.Strs.front());
  return MakeCounted<StrFormTerm>(StrForm::FromWordToken(word));
}

std::vector<CaseExpression> ReduceCaseExpressions(WordCollection& words) {
  std::vector<CaseExpression> conditions;
  // Each condition ends on a comma or at the end of the tokens, and the step moves past that
  // comma. A comma at the end adds no condition, but an empty place between two commas throws.
  for (; !words.EOL(); words.ShiftNext()) conditions.push_back(ReduceCaseExpression(words));
  return conditions;
}

TermPtr ReduceVariableArgument(WordCollection& words, VariableCode code) {
  // No stop but the end of the tokens is needed, because the reader quits after one operand. A
  // comma right behind the ":" is therefore an unexpected symbol, not a missing argument.
  return Require(TermReader(words, TermEndWith::EoL, false, code).Read(), u"変数の:の後に引数がありません");
}

VariableToken* ReduceVariableIdentifier(WordCollection& words, TextView name) {
  // Stays unset without "@", so that the lookup can tell a plain name from one tied to a function.
  std::optional<TextView> function;
  if (words.Consume(u'@')) {
    const IdentifierWord* scope = words.Current().As<IdentifierWord>();
    if (!scope) ThrowCodeVE(kMisplacedAtSign);
    function = scope->Code;
    words.ShiftNext();
  }
  return GlobalStatic::IdentifierDictionary->GetVariableToken(name, function, true);
}

}  // namespace vokuna::ExpressionParser
