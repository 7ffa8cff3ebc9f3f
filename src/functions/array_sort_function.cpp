// ARRAYMSORT, which sorts an array of keys and keeps any number of parallel arrays in step with it.

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "functions/function_table.h"
#include "platform/sequences.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "variables/variable_term.h"

namespace vokuna::BuiltIns {
namespace {

// The old positions of the keys in their new order.
using Permutation = std::vector<size_t>;

// Empty when the argument will do.
TextView FaultOf(const TermPtr& argument, bool is_key) {
  if (!argument) return u"は省略できません";
  const VariableToken* variable = argument->AsVariable() ? &argument->AsVariable()->Identifier() : nullptr;
  if (!variable || variable->IsCalc() || variable->IsConst()) return u"が変数ではありません";
  if (variable->IsCharacterData()) return u"がキャラクタ変数です";
  if (is_key && !variable->IsArray1D()) return u"が一次元配列ではありません";
  if (variable->Dimension() == 0) return u"が配列変数ではありません";
  return {};
}

std::optional<Text> CheckArrays(TextView name, const TermList& arguments) {
  if (arguments.size() < 2) return Concat(name, u"関数:少なくとも2の引数が必要です");
  for (size_t i = 0; i < arguments.size(); ++i) {
    const TextView fault = FaultOf(arguments[i], i == 0);
    if (!fault.empty()) return Concat(name, u"関数:", i + 1, u"番目の引数", fault);
  }
  return std::nullopt;
}

template <typename T>
Permutation SortedOrder(std::span<T> keys, auto less) {
  Permutation order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(keys[a], keys[b]); });
  return order;
}

// Integer keys end at the first 0. String keys cannot be sorted at all when any of them is empty.
std::optional<Permutation> SortKeys(const ArrayRef& array) {
  if (!array.IsString()) {
    const std::span<Int> keys = array.Ints();
    return SortedOrder(keys.first(std::find(keys.begin(), keys.end(), 0) - keys.begin()), std::less());
  }
  const std::span<Text> keys = array.Strs();
  if (IsOneOf(TextView(), keys)) return std::nullopt;
  return SortedOrder(keys, [](TextView a, TextView b) { return CompareByCulture(a, b) < 0; });
}

// Reorders the first dimension, so whole rows or planes move.
template <typename T>
void Reorder(const ArrayRef& array, const Permutation& order) {
  const size_t slice = static_cast<size_t>(array.Length(1)) * array.Length(2);
  T* const cells = array.Data<T>();
  std::vector<T> reordered;
  reordered.reserve(order.size() * slice);
  for (const size_t position : order) {
    std::move(cells + position * slice, cells + (position + 1) * slice, std::back_inserter(reordered));
  }
  std::move(reordered.begin(), reordered.end(), cells);
}

// An array that is too short ends the work, and those before it stay sorted.
bool ArrayMultiSortMethod(const Call& call) {
  const std::optional<Permutation> order = SortKeys(call.Variable(0).Identifier().GetArray());
  if (!order) return false;
  for (size_t i = 0; i < call.Count(); ++i) {
    const ArrayRef array = call.Variable(i).Identifier().GetArray();
    if (array.Length(0) < std::ssize(*order)) return false;
    array.IsString() ? Reorder<Text>(array, *order) : Reorder<Int>(array, *order);
  }
  return true;
}

}  // namespace

void AddArraySortFunction(FunctionTable& table) {
  table.Add<ArrayMultiSortMethod>(u"ARRAYMSORT", kNeverFolds, CheckedBy(CheckArrays));
}

}  // namespace vokuna::BuiltIns
