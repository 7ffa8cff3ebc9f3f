/*
 * Makes the tokens of variables whose value is computed on reading instead of being stored in
 * cells. MakeComputedToken picks a Formula for the code and wraps it in a token class that decides
 * what else the variable allows, such as assignment or asking for its length. A formula either
 * varies, and runs on each read, or folds, which the token passes on through can_restructure_.
 * Several formulas hold a reference to the VariableData, which must outlive the tokens.
 */
#include "variables/computed_token.h"

#include <functional>

#include "app/config.h"
#include "app/errors.h"
#include "app/front_end.h"
#include "app/global_static.h"
#include "app/program.h"
#include "console/vokuna_console.h"
#include "loader/game_base.h"
#include "loader/logical_line.h"
#include "platform/arithmetic.h"
#include "process/process.h"
#include "script/expression_mediator.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// How a variable gets its value. Only the function of its type is set; `argument` is its first index.
struct Formula {
  std::function<Int(ExpressionMediator& exm, Int argument)> integer;
  std::function<Text(ExpressionMediator& exm)> text;
  // The value is taken once, when the line that names the variable is parsed.
  bool folds = false;
};

// The two overloads are told apart by the parameters of the callable: one that takes the index as
// well gives an integer, one that takes the mediator alone gives a text.
Formula Varying(decltype(Formula::integer) read) { return {std::move(read), nullptr, false}; }
Formula Varying(decltype(Formula::text) read) { return {nullptr, std::move(read), false}; }

template <typename Read>
Formula Folded(Read read) {
  // The type of `read` stays open up to here, so that Varying can choose between integer and text.
  Formula formula = Varying(read);
  formula.folds = true;
  return formula;
}

Formula Fixed(Int value) {
  return Folded([value](ExpressionMediator&, Int) { return value; });
}

Formula Fixed(TextView value) {
  // The text is copied into the closure, so the formula does not depend on the memory behind the
  // view.
  return Folded([text = Text(value)](ExpressionMediator&) { return text; });
}

class ComputedToken : public VariableToken {
 public:
  ComputedToken(VariableCode code, Formula formula) : VariableToken(code), formula_(std::move(formula)) {
    can_restructure_ = formula_.folds;
  }

  Int GetIntValue(ExpressionMediator& exm, const Indices& indices) const final {
    // A formula has just one of its two functions set, and calling the empty one would throw
    // std::bad_function_call. A read of the wrong type is therefore left to the base class.
    return IsInteger() ? formula_.integer(exm, indices[0]) : VariableToken::GetIntValue(exm, indices);
  }

  TextView ViewStrValue(ExpressionMediator& exm, const Indices& indices, Text& scratch) const final {
    if (!IsString()) return VariableToken::ViewStrValue(exm, indices, scratch);
    // The returned view points into the caller's scratch text and holds until that is changed or
    // destroyed.
    return scratch = formula_.text(exm);
  }

 private:
  Formula formula_;
};

// A pseudo variable, which says so when it is treated as one that has cells.
class PseudoVariableToken final : public Unassignable<ComputedToken> {
 public:
  PseudoVariableToken(VariableCode code, Formula formula) : Unassignable(kNoun, code, std::move(formula)) {}

  int GetLength() const override { Fail(kNoun, u"の長さを取得しようとしました"); }
  // The dimension is ignored, so both ways of asking for a length end in the same message.
  int GetLength(Int) const override { return GetLength(); }
  ArrayRef GetArray() const override { Fail(kNoun, u"の配列を取得しようとしました"); }

 private:
  static constexpr TextView kNoun = u"擬似変数";
};

class WindowTitleToken final : public ComputedToken {
 public:
  WindowTitleToken()
      : ComputedToken(VariableCode::WINDOW_TITLE,
                      Varying([](ExpressionMediator& exm) { return exm.Console->GetWindowTitle(); })) {}

  using ComputedToken::SetValue;
  // No mediator is passed to an assignment, so the console comes from GlobalStatic here, whereas
  // reading takes it from the mediator.
  void SetValue(Text value, const Indices&) override { GlobalStatic::Console->SetWindowTitle(value); }
};

Int Rand(ExpressionMediator& exm, Int limit) {
  // The limit is the variable's first index and is known when the variable is read, so a limit of
  // 0 or less is reported at that point.
  if (limit <= 0) ThrowCodeVE(u"RANDの引数に0以下の値(", limit, u")が指定されました");
  return exm.VEvaluator->GetNextRand(limit);
}

// Pelvanor drew fifteen bits, whatever the limit was.
Int CompatibleRand(ExpressionMediator& exm, Int limit) {
  // A limit of 0 gives 0 and draws nothing; the remainder below would otherwise divide by zero.
  if (limit == 0) return 0;
  // The sign of the limit is dropped: a draw of 12 with a limit of -5 gives 12 % 5 = 2. The
  // remainder is unsigned because the absolute value of the smallest Int wraps back to itself, and
  // as an unsigned number it is 2^63. A limit above 32767 leaves the draw unchanged.
  return static_cast<Int>(Unsigned(exm.VEvaluator->GetNextRand(1 << 15)) % Unsigned(WrappingAbs(limit)));
}

Text SourceFile(ExpressionMediator& exm) {
  const LogicalLine* line = exm.Process->GetScaningLine();
  // Without a current line the file name is empty, as is the function name below, while the line
  // number is -1.
  return line ? line->Filename() : Text();
}

Text SourceFunction(ExpressionMediator& exm) {
  const LogicalLine* line = exm.Process->GetScaningLine();
  // A line may exist without belonging to a function, so the parent is tested as well.
  return line && line->ParentLabelLine ? line->ParentLabelLine->LabelName() : Text();
}

Int SourceLine(ExpressionMediator& exm, Int) {
  const LogicalLine* line = exm.Process->GetScaningLine();
  return line ? line->LineNo() : -1;
}

// Fixed copies each value when the token is made, so the game base must be loaded by then and
// later changes to it do not show. An empty result means that the code is not one of these and the
// caller has to look further.
std::optional<Formula> GameBaseFormula(VariableCode code, const GameBase& game) {
  // clang-format off
  switch (code) {
    case VariableCode::GAMEBASE_AUTHOR:       return Fixed(game.ScriptAutherName);
    case VariableCode::GAMEBASE_INFO:         return Fixed(game.ScriptDetail);
    case VariableCode::GAMEBASE_YEAR:         return Fixed(game.ScriptYear);
    case VariableCode::GAMEBASE_TITLE:        return Fixed(game.ScriptTitle);
    case VariableCode::GAMEBASE_GAMECODE:     return Fixed(game.ScriptUniqueCode);
    case VariableCode::GAMEBASE_VERSION:      return Fixed(game.ScriptVersion);
    case VariableCode::GAMEBASE_ALLOWVERSION: return Fixed(game.ScriptCompatibleMinVersion);
    case VariableCode::GAMEBASE_DEFAULTCHARA: return Fixed(game.DefaultCharacter);
    case VariableCode::GAMEBASE_NOITEM:       return Fixed(game.DefaultNoItem);
    default:                                  return std::nullopt;
  }
  // clang-format on
}

Formula PseudoFormula(VariableCode code, const VariableData& store) {
  switch (code) {
    case VariableCode::RAND:
      return Varying(Config::CompatiRAND ? CompatibleRand : Rand);
    case VariableCode::CHARANUM:
      // The store is captured by reference and asked anew on each read, so the count follows
      // characters as they are added or deleted.
      return Varying([&store](ExpressionMediator&, Int) { return std::ssize(store.CharacterList()); });
    case VariableCode::LASTLOAD_TEXT:
      return Varying([&store](ExpressionMediator&) { return store.LastLoadText; });
    case VariableCode::LASTLOAD_VERSION:
      return Varying([&store](ExpressionMediator&, Int) { return store.LastLoadVersion; });
    case VariableCode::LASTLOAD_NO:
      return Varying([&store](ExpressionMediator&, Int) { return store.LastLoadNo; });
    case VariableCode::LINECOUNT:
      return Varying([](ExpressionMediator& exm, Int) { return exm.Console->LineCount(); });
    case VariableCode::ISTIMEOUT:
      return Varying([](ExpressionMediator& exm, Int) { return exm.Console->IsTimeOut(); });
    case VariableCode::IntMax:
      return Fixed(kMaxInt);
    case VariableCode::IntMin:
      return Fixed(kMinInt);
    case VariableCode::VOKUNA_VERSION:
      return Fixed(FrontEnd::InternalVokunaVer);
    case VariableCode::SourceFile:
      // Outside debug mode the three position variables are constants, namely two empty texts and
      // the number 0. In debug mode folding ties the value to the line that names the variable.
      return Program::DebugMode() ? Folded(SourceFile) : Fixed(u"");
    case VariableCode::SourceFunction:
      return Program::DebugMode() ? Folded(SourceFunction) : Fixed(u"");
    case VariableCode::SourceLine:
      return Program::DebugMode() ? Folded(SourceLine) : Fixed(0);
    default:
      // A code reaches this point when neither the game base nor the cases in MakeComputedToken
      // claimed it, so a new computed variable needs a case in one of these places.
      throw ExeVE(Concat(u"擬似変数", NameOf(code), u"は定義されていません"));
  }
}

}  // namespace

std::unique_ptr<VariableToken> MakeComputedToken(VariableCode code, const VariableData& store) {
  // This has to be asked before PseudoFormula, which throws for the game base codes.
  if (std::optional<Formula> formula = GameBaseFormula(code, store.GameBase())) {
    return std::make_unique<Unassignable<ComputedToken>>(kReadOnlyNoun, code, std::move(*formula));
  }
  switch (code) {
    case VariableCode::WINDOW_TITLE:
      return std::make_unique<WindowTitleToken>();
    case VariableCode::MONEYLABEL:
      // The label is read when the formula runs, not when the token is made. DRAWLINESTR likewise
      // asks the console at that time.
      return std::make_unique<ComputedToken>(code, Folded([](ExpressionMediator&) { return Config::MoneyLabel; }));
    case VariableCode::DRAWLINESTR:
      return std::make_unique<ComputedToken>(
          code, Folded([](ExpressionMediator& exm) { return exm.Console->getDefStBar(); }));
    default:
      return std::make_unique<PseudoVariableToken>(code, PseudoFormula(code, store));
  }
}

}  // namespace vokuna
