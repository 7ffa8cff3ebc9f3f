// Queries over a range of an array, or of the registered characters in the forms with a C, and over lists of values.

#include "app/errors.h"
#include "functions/function_table.h"
#include "functions/regex_errors.h"
#include "platform/arithmetic.h"
#include "script/scanned_line.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna::BuiltIns {
namespace {

// Which way a function walks its range: along the elements of one array, or across the registered
// characters. As a template argument it lets one body serve both the plain and the C form.
enum class Walk { Elements, Characters };

// The variable in a call's first argument and the range of it that the call asks about.
struct Range {
  // Its indices are already evaluated, so the search evaluates none of the script's index
  // expressions again.
  FixedVariableTerm variable;
  Int start;
  Int end;
};

// Evaluates the start at `position` and the end behind it, then the variable's indices, and checks the range.
Range ReadRange(const Call& call, size_t position, Walk walk) {
  const VariableTerm& term = call.Variable(0);
  const Int start = call.IntegerOr(position, 0);
  // Left out, the end is the array's last length or the number of characters, so the range runs to
  // the end.
  const Int end = call.Has(position + 1)   ? call.Integer(position + 1)
                  : walk == Walk::Elements ? term.GetLastLength()
                                           : call.Evaluator().CHARANUM();
  const Indices indices = term.EvaluateIndices(call.Context());
  if (walk == Walk::Elements) {
    // The start's number as the messages count, from 1: position 2 is argument 3, and the end is
    // argument 4.
    const Int number = static_cast<Int>(position) + 1;
    term.Identifier().IsArrayRangeValid(indices, start, end, call.Name(), number, number + 1);
  } else if (const Int count = call.Evaluator().CHARANUM(); start < 0 || start >= count || end < 0 || end > count) {
    // With 3 characters a start of 0 to 2 and an end of 0 to 3 pass, since the end is exclusive.
    // With none registered even the default range of 0 to 0 is refused.
    ThrowCodeVE(call.Name(), u"関数の範囲指定がキャラクタ配列の範囲を超えています(", start, u"～", end, u")");
  }
  return {FixedVariableTerm(term.Identifier(), indices), start, end};
}

template <Walk kWalk>
Int SumArrayMethod(const Call& call) {
  const auto [variable, start, end] = ReadRange(call, 1, kWalk);
  return kWalk == Walk::Elements ? call.Evaluator().GetArraySum(variable, start, end)
                                 : call.Evaluator().GetArraySumChara(variable, start, end);
}

template <Walk kWalk>
Int MatchMethod(const Call& call) {
  // The range is read before the sought value, so a range that is refused raises its error before
  // the value's expression runs.
  const Range range = ReadRange(call, 2, kWalk);
  const auto count = [&](const auto& value) {
    return kWalk == Walk::Elements ? call.Evaluator().GetMatch(range.variable, value, range.start, range.end)
                                   : call.Evaluator().GetMatchChara(range.variable, value, range.start, range.end);
  };
  // The view may refer to this text, so it has to outlive the count.
  Text scratch;
  return call.IsString(1) ? count(call.View(1, scratch)) : count(call.Integer(1));
}

template <Walk kWalk, bool kIsMax>
Int MaxArrayMethod(const Call& call) {
  const auto [variable, start, end] = ReadRange(call, 1, kWalk);
  return kWalk == Walk::Elements ? call.Evaluator().GetMaxArray(variable, start, end, kIsMax)
                                 : call.Evaluator().GetMaxArrayChara(variable, start, end, kIsMax);
}

template <Walk kWalk>
Int InRangeArrayMethod(const Call& call) {
  // Unlike in MatchMethod, the arguments ahead of the range are evaluated first, so the bounds run
  // before the range is checked.
  const Int lower = call.Integer(1);
  const Int upper = call.Integer(2);
  const auto [variable, start, end] = ReadRange(call, 3, kWalk);
  return kWalk == Walk::Elements ? call.Evaluator().GetInRangeArray(variable, lower, upper, start, end)
                                 : call.Evaluator().GetInRangeArrayChara(variable, lower, upper, start, end);
}

template <bool kIsLast>
Int FindElementMethod(const Call& call) {
  const Range range = ReadRange(call, 2, Walk::Elements);
  // Read even for an integer search, which makes no use of it.
  const bool is_exact = call.Flag(4);
  const VariableEvaluator& evaluator = call.Evaluator();
  if (!call.IsString(1)) return evaluator.FindElement(range.variable, call.Integer(1), range.start, range.end, kIsLast);
  const auto pattern = ReadPattern(call, 1, [](TextView /*reason*/) { return u"第2引数が正規表現として不正です"; });
  return RunSearch(
      call, [&] { return evaluator.FindElement(range.variable, *pattern, range.start, range.end, is_exact, kIsLast); });
}

Text JoinMethod(const Call& call) {
  const VariableTerm& term = call.Variable(0);
  const Text separator = call.StringOr(1, u",");
  const Int start = call.IntegerOr(2, 0);
  // The fourth argument is a count and not an end: with a length of 10 and a start of 3 the
  // default is 7. A start past the length makes the count negative, and the test below refuses it.
  const Int count = call.Has(3) ? call.Integer(3) : WrappingSubtract(term.GetLastLength(), start);
  const FixedVariableTerm variable = term.GetFixedVariableTerm(call.Context());
  if (count < 0) ThrowCodeVE(u"STRJOINの第4引数(", count, u")が負の値になっています");
  variable.IsArrayRangeValid(start, WrappingAdd(start, count), call.Name(), 3, 4);
  return call.Evaluator().GetJoinedStr(variable, separator, start, count);
}

// Folding checks and speeds up the array's indices, but the value of a read-only element must not take its place.
bool FoldKeepingArray(ExpressionMediator& exm, TermList& arguments) {
  // A folded term that is no longer a variable is dropped and the original stays in place, since
  // ReadRange needs a variable to take a length and indices from.
  if (TermPtr folded = arguments[0]->Restructure(exm); folded->AsVariable()) arguments[0] = std::move(folded);
  FoldAllBut(0, exm, arguments);
  return false;
}

bool FoldBesideArray(ExpressionMediator& exm, TermList& arguments) {
  const VariableTerm& array = *arguments[0]->AsVariable();
  // FoldAllBut stands first because it does the folding as well as answering; behind a false
  // condition && would skip it. The array itself has to pass both tests too.
  return FoldAllBut(0, exm, arguments) && array.Identifier().CanRestructure() && array.isAllConst();
}

// A name that is not a constant is unknown until the script runs, so it passes here and
// VarsizeMethod looks it up.
constexpr Requirement kVariableName{[](const IOperandTerm& term, const TermList&) {
                                      return !term.AsConstant() || FindVariable(term.AsConstant()->Str());
                                    },
                                    {u"{0}関数の{1}番目の引数が変数名ではありません"}};

Int VarsizeMethod(const Call& call) {
  const Text name = call.String(0);
  const VariableToken* variable = FindVariable(name);
  if (!variable) ThrowCodeVE(u"VARSIZEの1番目の引数(\"", name, u"\")が変数名ではありません");
  return variable->GetLength(call.IntegerOr(1, 0));
}

// A reference has the lengths of whichever array each call binds to it.
bool FoldVarsize(ExpressionMediator& /*exm*/, TermList& arguments) {
  for (const TermPtr& argument : arguments) {
    // A null entry is an omitted argument, which does not stand in the way. After this loop the
    // first argument can be read as a constant.
    if (argument && !argument->AsConstant()) return false;
  }
  const VariableToken* variable = FindVariable(arguments[0]->AsConstant()->Str());
  return variable && !variable->IsReference();
}

// Tells `visit` for each later argument whether it equals the first, for as long as it answers true. True when all
// were visited.
bool CompareWithFirst(const Call& call, auto visit) {
  // The first argument's type decides how the rest are read; kTypeOfFirst in the signatures keeps
  // them alike.
  const bool is_string = call.IsString(0);
  const Int number = is_string ? 0 : call.Integer(0);
  // Two buffers, because the first text is compared on each round while the later ones reuse the
  // other.
  Text first_scratch;
  Text scratch;
  const TextView text = is_string ? call.View(0, first_scratch) : TextView();
  for (size_t i = 1; i < call.Count(); ++i) {
    if (!visit(is_string ? call.View(i, scratch) == text : call.Integer(i) == number)) return false;
  }
  return true;
}

// The first value is not counted itself: 5, 5, 3, 5 gives 2.
Int GroupMatchMethod(const Call& call) {
  Int count = 0;
  CompareWithFirst(call, [&count](bool equal) {
    count += equal;
    return true;
  });
  return count;
}

// The later values are compared with the first and not with one another, so 1, 2, 2 is true and 1,
// 2, 1 is false.
bool NosamesMethod(const Call& call) {
  return CompareWithFirst(call, [](bool equal) { return !equal; });
}

bool AllsamesMethod(const Call& call) {
  return CompareWithFirst(call, [](bool equal) { return equal; });
}

// FoldKeepingArray may replace the array argument by its folded form, while FoldBesideArray leaves
// it untouched. Both fold the arguments behind it.
constexpr Folding kKeepsArray{false, FoldKeepingArray};
constexpr Folding kSparesArray{false, FoldBesideArray};
constexpr Folding kFoldsOnConstantArray{true, FoldBesideArray};

constexpr Requirement kIntegerVariable = kInteger.Worded(u"{0}関数の{1}番目の引数が数値変数ではありません");

void AddSums(FunctionTable& table) {
  const auto sum = [](const Requirement& shape) {
    return Takes({Required(kVariable, kIntegerVariable, shape), Optional(kNumberValue), Optional(kNumberValue)});
  };
  table.Add<SumArrayMethod<Walk::Elements>>(u"SUMARRAY", kKeepsArray, sum(kArray));
  table.Add<SumArrayMethod<Walk::Characters>>(u"SUMCARRAY", kKeepsArray, sum(kCharacterVariable));
}

void AddExtremes(FunctionTable& table) {
  const auto extreme = [](Parameter array) {
    return Takes({std::move(array), Optional(kInteger), Optional(kInteger)});
  };
  const Signature elements = extreme(Required(kVariable, kIntegerVariable, kNotMultidimensional, kOneDimensional));
  const Signature characters = extreme(Required(kVariable, kCharacterVariable, kIntegerVariable, kOneDimensional));
  table.Add<MaxArrayMethod<Walk::Elements, true>>(u"MAXARRAY", kKeepsArray, elements);
  table.Add<MaxArrayMethod<Walk::Elements, false>>(u"MINARRAY", kKeepsArray, elements);
  table.Add<MaxArrayMethod<Walk::Characters, true>>(u"MAXCARRAY", kKeepsArray, characters);
  table.Add<MaxArrayMethod<Walk::Characters, false>>(u"MINCARRAY", kKeepsArray, characters);
}

void AddRangeCounts(FunctionTable& table) {
  const Requirement integers = kInteger.Worded(u"{0}関数の{1}番目の引数が数値型変数ではありません");
  const Parameter bound = Required(kInteger.Worded(u"{0}関数の{1}番目の引数が数値型ではありません"));
  // A sixth argument is accepted and never read.
  const auto in_range = [&](Parameter array) {
    // The places must match what InRangeArrayMethod reads: the bounds at 1 and 2, the range from
    // 3.
    return Takes({std::move(array), bound, bound, Optional(kInteger), Optional(kInteger), Optional()});
  };
  table.Add<InRangeArrayMethod<Walk::Elements>>(
      u"INRANGEARRAY", kKeepsArray, in_range(Required(kVariable, kNotMultidimensional, kOneDimensional, integers)));
  table.Add<InRangeArrayMethod<Walk::Characters>>(u"INRANGECARRAY", kKeepsArray,
                                                  in_range(Required(kVariable, kCharacterVariable, integers)));
}

void AddSearches(FunctionTable& table) {
  const Parameter row = Required(kVariable, kNotMultidimensional, kOneDimensional);
  const auto match = [](Parameter array) {
    // The value has to have the array's type, since MatchMethod picks its text or integer count by
    // the value alone.
    return Takes({std::move(array), Required(kTypeOfFirst.Worded(u"{0}関数の1番目の引数と2番目の引数の型が異なります")),
                  Optional(kInteger), Optional(kInteger)});
  };
  table.Add<MatchMethod<Walk::Elements>>(u"MATCH", kSparesArray, match(row));
  table.Add<MatchMethod<Walk::Characters>>(u"CMATCH", kSparesArray, match(Required(kVariable, kCharacterVariable)));

  // The last argument is the flag for an exact match, which FindElementMethod reads at 4.
  const Signature find =
      Takes({row, Required(kTypeOfFirst), Optional(kInteger), Optional(kInteger), Optional(kInteger)});
  table.Add<FindElementMethod<false>>(u"FINDELEMENT", kFoldsOnConstantArray, find);
  table.Add<FindElementMethod<true>>(u"FINDLASTELEMENT", kFoldsOnConstantArray, find);
}

}  // namespace

void AddArrayFunctions(FunctionTable& table) {
  AddSums(table);
  AddExtremes(table);
  AddRangeCounts(table);
  AddSearches(table);
  // The optional places match JoinMethod: separator at 1, start at 2, count at 3.
  table.Add<JoinMethod>(
      u"STRJOIN", kFoldsOnConstantArray,
      Takes({Required(kVariable, kArray), Optional(kString.Worded(u"{0}関数の{1}番目の変数が文字列ではありません")),
             Optional(kNumberValue), Optional(kNumberValue)}));
  table.Add<VarsizeMethod>(u"VARSIZE", {true, FoldVarsize},
                           Takes({Required(kStringArgument, kVariableName), Optional(kNumberValue)}));
  table.Add<GroupMatchMethod>(u"GROUPMATCH", kNeverFolds, Repeats(2, Required(kTypeOfFirst)));
  table.Add<NosamesMethod>(u"NOSAMES", kNeverFolds, Repeats(2, Required(kTypeOfFirst)));
  table.Add<AllsamesMethod>(u"ALLSAMES", kNeverFolds, Repeats(2, Required(kTypeOfFirst)));
}

}  // namespace vokuna::BuiltIns
