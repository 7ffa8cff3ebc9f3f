/*
 * Computes the arithmetic functions of scripts, from random numbers and limits to powers and
 * logarithms. Each body reads its arguments through a Call, and the table at the end pairs it with
 * a name, a folding choice and a signature. Arguments outside a function's domain raise a script
 * error before they reach an operation that could not handle them.
 */
#include <algorithm>
#include <cmath>

#include "app/errors.h"
#include "functions/function_table.h"
#include "functions/powers.h"
#include "platform/arithmetic.h"
#include "variables/variable_evaluator.h"

namespace vokuna::BuiltIns {
namespace {

// A lone argument is the maximum, and so is the second of two.
std::optional<Text> CheckRand(TextView name, const TermList& arguments) {
  if (arguments.size() >= 2) return CheckParameters(name, arguments, {Optional(kInteger), Required(kInteger)});
  if (arguments.empty() || !arguments[0]) return kNeedsMoreArguments(name, 1);
  return CheckParameters(name, arguments, {Required(kInteger)});
}

Int RandMethod(const Call& call) {
  const bool has_min = call.Count() == 2;
  // A minimum left blank counts as 0, as it does with a lone maximum.
  const Int min = has_min ? call.IntegerOr(0, 0) : 0;
  const Int max = call.Integer(has_min ? 1 : 0);
  if (max <= min) ThrowCodeVE(u"RANDの最大値に", min == 0 ? u"0" : u"最小値", u"以下の値(", max, u")が指定されました");
  const Int range = WrappingSubtract(max, min);
  // As max is above min here, a negative difference can only come from overflow, for example from
  // the smallest 64-bit value up to 0.
  if (range < 0) ThrowCodeVE(u"RANDの範囲(", min, u"～", max, u")が広すぎます");
  return min + call.Evaluator().GetNextRand(range);
}

template <bool kIsMax>
Int MaxMethod(const Call& call) {
  // The signature demands at least one argument, so there is always a first value to start from.
  Int result = call.Integer(0);
  for (size_t i = 1; i < call.Count(); ++i) {
    const Int value = call.Integer(i);
    result = kIsMax ? std::max(result, value) : std::min(result, value);
  }
  return result;
}

// The smallest 64-bit value has no positive counterpart, so a plain negation would overflow.
Int AbsMethod(const Call& call) { return WrappingAbs(call.Integer(0)); }

Int SignMethod(const Call& call) {
  const Int value = call.Integer(0);
  return (value > 0) - (value < 0);
}

// The bounds may be the wrong way round, which std::clamp forbids; the lower one then wins.
Int GetLimitMethod(const Call& call) {
  const Int value = call.Integer(0);
  const Int lower = call.Integer(1);
  const Int upper = call.Integer(2);
  // The lower bound is tested first. With bounds 10 and 3, the value 5 gives 10, while 12 passes
  // that test and gives 3.
  return value < lower ? lower : std::min(value, upper);
}

bool InRangeMethod(const Call& call) {
  // All three are evaluated before comparing, so an error in the last is not hidden by a failed
  // first comparison.
  const Int value = call.Integer(0);
  const Int lower = call.Integer(1);
  const Int upper = call.Integer(2);
  return lower <= value && value <= upper;
}

[[gnu::cold]] Text BadBitMessage(Int bit) {
  return Concat(u"GETBIT関数の第２引数(", bit, u")が範囲(０～６３)を超えています");
}

std::optional<Text> CheckConstantBit(TextView /*name*/, const TermList& arguments) {
  // Relies on the fixed types being checked beforehand, so that a second argument exists. A bit
  // that is not constant passes here and is checked by GetbitMethod when the call runs.
  const SingleTerm* bit = arguments[1]->AsConstant();
  if (bit && !IsIndexOf(bit->Int(), kIntBits)) return BadBitMessage(bit->Int());
  return std::nullopt;
}

Int GetbitMethod(const Call& call) {
  const Int value = call.Integer(0);
  const Int bit = call.Integer(1);
  // Shifting by a negative count or by 64 and more is undefined in C++, so this must precede the
  // shift.
  if (!IsIndexOf(bit, kIntBits)) throw CodeVE(BadBitMessage(bit));
  return (value >> bit) & 1;
}

// The remaining functions compute in double precision and truncate, and games rely on the rounding errors that result.

Int PowerMethod(const Call& call) {
  // Read first on its own line, because the order of evaluation within a call's arguments is open.
  const Int base = call.Integer(0);
  return CheckedPower(base, call.Integer(1));
}

Int ExpMethod(const Call& call) { return CheckedExp(call.Integer(0)); }

double Radicand(const Call& call) {
  const Int value = call.Integer(0);
  if (value < 0) ThrowCodeVE(call.Name(), u"関数の引数に負の値が指定されました");
  return static_cast<double>(value);
}

Int SqrtMethod(const Call& call) { return static_cast<Int>(std::sqrt(Radicand(call))); }

// Not std::cbrt, which is exact where this falls just short: CBRT(64) is 3.
Int CbrtMethod(const Call& call) { return static_cast<Int>(std::pow(Radicand(call), 1.0 / 3)); }

double Antilogarithm(const Call& call) {
  const Int value = call.Integer(0);
  // Zero is refused as well: its logarithm is minus infinity, which cannot be converted to an
  // integer.
  if (value <= 0) ThrowCodeVE(u"対数関数の引数に0以下の値が指定されました");
  return static_cast<double>(value);
}

Int LogMethod(const Call& call) { return static_cast<Int>(std::log(Antilogarithm(call))); }

// The fraction is cut, not rounded: LOG10(999) is 2.
Int Log10Method(const Call& call) { return static_cast<Int>(std::log10(Antilogarithm(call))); }

}  // namespace

void AddNumberFunctions(FunctionTable& table) {
  // Folding would fix one random draw when the line is parsed. The other rows depend on their
  // arguments alone.
  table.Add<RandMethod>(u"RAND", kNeverFolds, CheckedBy(CheckRand));
  table.Add<MaxMethod<false>>(u"MIN", kFolds, Repeats(1, Required(kInteger)));
  table.Add<MaxMethod<true>>(u"MAX", kFolds, Repeats(1, Required(kInteger)));
  table.Add<AbsMethod>(u"ABS", kFolds, Exactly({kInt}));
  table.Add<SignMethod>(u"SIGN", kFolds, Exactly({kInt}));
  table.Add<GetLimitMethod>(u"LIMIT", kFolds, Exactly({kInt, kInt, kInt}));
  table.Add<InRangeMethod>(u"INRANGE", kFolds, Exactly({kInt, kInt, kInt}));
  // The extra check reports a constant bit out of range without waiting for the call to run.
  table.Add<GetbitMethod>(u"GETBIT", kFolds, Exactly({kInt, kInt}, CheckConstantBit));
  table.Add<PowerMethod>(u"POWER", kFolds, Exactly({kInt, kInt}));
  table.Add<ExpMethod>(u"EXPONENT", kFolds, Exactly({kInt}));
  table.Add<SqrtMethod>(u"SQRT", kFolds, Exactly({kInt}));
  table.Add<CbrtMethod>(u"CBRT", kFolds, Exactly({kInt}));
  table.Add<LogMethod>(u"LOG", kFolds, Exactly({kInt}));
  table.Add<Log10Method>(u"LOG10", kFolds, Exactly({kInt}));
}

}  // namespace vokuna::BuiltIns
