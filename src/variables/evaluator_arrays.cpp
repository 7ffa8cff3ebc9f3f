// The evaluator's operations on whole ranges of arrays. Each finds its cells once and then walks them directly.

#include <algorithm>
#include <cstdlib>

#include "app/errors.h"
#include "app/limits.h"
#include "platform/arithmetic.h"
#include "platform/regex.h"
#include "platform/unicode.h"
#include "variables/chara_token.h"
#include "variables/variable_evaluator.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

const StorageToken& StorageOf(const VariableToken& variable) {
  const StorageToken* storage = AsStorage(variable);
  if (!storage) ThrowCodeVE(u"配列型でない変数", variable.Name(), u"の配列を取得しようとしました");
  return *storage;
}

// The last dimension of the variable under the term's leading indices.
template <typename T>
std::span<T> Row(const FixedVariableTerm& p) {
  return StorageOf(p.Identifier()).Row<T>(p.GetIndices());
}

// One element of a character variable as it stands in each character, indexed like a row. The term's own character
// index plays no part.
template <typename T>
class Column {
 public:
  // The caller has checked the range, but an argument evaluated since then may have deleted characters.
  Column(const FixedVariableTerm& p, Int start, Int end) {
    const CharaVariableToken& variable = *AsChara(p.Identifier());
    variable.CheckElement({std::max(start, end - 1), p.Index2(), p.Index3()}, {start < end, true, true});
    characters_ = variable.Characters().data();
    offset_ = variable.Offset() + variable.Shape().Offset(&p.GetIndices()[1]);
  }

  const T& operator[](Int position) const { return characters_[position]->template Cells<T>()[offset_]; }

 private:
  const std::unique_ptr<CharacterData>* characters_;
  size_t offset_;
};

// In the walks below, `cells` is a row or a column.

Int Sum(const auto& cells, Int start, Int end) {
  Int sum = 0;
  for (Int i = start; i < end; ++i) sum = WrappingAdd(sum, cells[i]);
  return sum;
}

Int Extreme(const auto& cells, Int start, Int end, bool is_max) {
  Int result = cells[start];
  for (Int i = start + 1; i < end; ++i) result = is_max ? std::max(result, cells[i]) : std::min(result, cells[i]);
  return result;
}

Int CountIf(const auto& cells, Int start, Int end, auto matches) {
  Int count = 0;
  for (Int i = start; i < end; ++i) count += matches(cells[i]);
  return count;
}

Int FindIf(const auto& cells, Int start, Int end, bool is_last, auto matches) {
  if (is_last) {
    for (Int i = end - 1; i >= start; --i) {
      if (matches(cells[i])) return i;
    }
  } else {
    for (Int i = start; i < end; ++i) {
      if (matches(cells[i])) return i;
    }
  }
  return -1;
}

auto EqualTo(auto target) {
  return [target](const auto& cell) { return cell == target; };
}

auto Between(Int min, Int max) {
  return [min, max](Int cell) { return min <= cell && cell < max; };
}

// "-9223372036854775808"
constexpr size_t kMaxIntegerLength = 20;

template <typename T>
Text JoinCells(std::span<T> cells, TextView delimiter) {
  Text joined;
  for (size_t i = 0; i < cells.size(); ++i) {
    if constexpr (std::is_same_v<std::remove_const_t<T>, Text>) {
      ClaimAppend(joined, delimiter.size() + cells[i].size());
    } else {
      ClaimAppend(joined, delimiter.size() + kMaxIntegerLength);
    }
    if (i > 0) joined += delimiter;
    AppendPiece(joined, cells[i]);
    CheckStringLength(joined.size());
  }
  return joined;
}

// The cells from `start` on. `argument` is how the message names the instruction's argument that gave the start.
template <typename T>
std::span<T> RowFrom(const FixedVariableTerm& p, int start, TextView argument) {
  const std::span<T> row = Row<T>(p);
  if (!IsIndexOf(start, row.size())) {
    ThrowCodeVE(argument, u'(', start, u")が配列", p.Identifier().Name(), u"の範囲を超えています");
  }
  return row.subspan(start);
}

// Moves the cells towards the end, or towards the beginning for a negative distance, and fills the places left free.
template <typename T>
void Shift(std::span<T> cells, Int distance, const T& fill) {
  const Int freed = std::min<Int>(std::abs(distance), std::ssize(cells));
  if constexpr (std::is_same_v<T, Text>) ClaimTexts(fill.size(), freed);
  if (distance > 0) {
    std::shift_right(cells.begin(), cells.end(), freed);
    std::fill_n(cells.begin(), freed, fill);
  } else {
    std::shift_left(cells.begin(), cells.end(), freed);
    std::fill_n(cells.rbegin(), freed, fill);
  }
}

template <typename T>
void ShiftWindow(const FixedVariableTerm& p, int shift, const T& fill, int start, int count) {
  const std::span<T> tail = RowFrom<T>(p, start, u"命令ARRAYSHIFTの第４引数");
  Shift(IsIndexOf(count, tail.size()) ? tail.first(count) : tail, shift, fill);
}

template <typename T>
void Remove(const FixedVariableTerm& p, int start, int count) {
  const std::span<T> tail = RowFrom<T>(p, start, u"命令ARRAYREMOVEの第２引数");
  Shift(tail, count > 0 ? -count : -std::ssize(tail), T());
}

void SortAscending(std::span<Int> cells) { std::sort(cells.begin(), cells.end()); }

// Most cells of a string array are usually empty. They come first, and need no comparison by culture.
void SortAscending(std::span<Text> cells) {
  const auto texts = std::partition(cells.begin(), cells.end(), [](const Text& cell) { return cell.empty(); });
  std::sort(texts, cells.end(), [](const Text& a, const Text& b) { return CompareByCulture(a, b) < 0; });
}

template <typename T>
void Sort(const FixedVariableTerm& p, SortOrder order, int start, int count) {
  std::span<T> cells = RowFrom<T>(p, start, u"命令ARRAYSORTの第３引数");
  // A count past the end is the author's error like a start past it, so it is reported the same way, naming the
  // argument and the array, before anything has moved.
  if (count > std::ssize(cells)) {
    ThrowCodeVE(u"命令ARRAYSORTの第４引数(", count, u")が配列", p.Identifier().Name(), u"の範囲を超えています");
  }
  if (count > 0) cells = cells.first(count);
  SortAscending(cells);
  if (order == SortOrder::DESENDING) std::reverse(cells.begin(), cells.end());
}

// Copies row by row. A dimension that is not a leading one of these arrays is passed once.
template <typename T>
void CopyOverlap(const ArrayRef& source, const ArrayRef& destination) {
  if (source.Data<T>() == destination.Data<T>()) return;
  const int last = source.Shape().dimension - 1;
  const auto overlap = [&](int dimension) { return std::min(source.Length(dimension), destination.Length(dimension)); };
  const auto leading = [&](int dimension) { return dimension < last ? overlap(dimension) : 1; };
  for (Int i = 0; i < leading(0); ++i) {
    for (Int j = 0; j < leading(1); ++j) {
      const Indices row = {i, j, 0};
      if constexpr (std::is_same_v<T, Text>) {
        for (const Text& text : std::span(source.Data<T>() + source.Shape().Offset(row.data()), overlap(last))) {
          ClaimText(text.size());
        }
      }
      std::copy_n(source.Data<T>() + source.Shape().Offset(row.data()), overlap(last),
                  destination.Data<T>() + destination.Shape().Offset(row.data()));
    }
  }
}

}  // namespace

Int VariableEvaluator::GetArraySum(const FixedVariableTerm& p, Int start, Int end) const {
  return Sum(Row<Int>(p), start, end);
}

Int VariableEvaluator::GetArraySumChara(const FixedVariableTerm& p, Int start, Int end) const {
  return Sum(Column<Int>(p, start, end), start, end);
}

Text VariableEvaluator::GetJoinedStr(const FixedVariableTerm& p, TextView delimiter, Int start, Int length) const {
  return p.IsString() ? JoinCells(Row<Text>(p).subspan(start, length), delimiter)
                      : JoinCells(Row<Int>(p).subspan(start, length), delimiter);
}

Int VariableEvaluator::GetMatch(const FixedVariableTerm& p, Int target, Int start, Int end) const {
  return CountIf(Row<Int>(p), start, end, EqualTo(target));
}

Int VariableEvaluator::GetMatch(const FixedVariableTerm& p, TextView target, Int start, Int end) const {
  return CountIf(Row<Text>(p), start, end, EqualTo(target));
}

Int VariableEvaluator::GetMatchChara(const FixedVariableTerm& p, Int target, Int start, Int end) const {
  return CountIf(Column<Int>(p, start, end), start, end, EqualTo(target));
}

Int VariableEvaluator::GetMatchChara(const FixedVariableTerm& p, TextView target, Int start, Int end) const {
  return CountIf(Column<Text>(p, start, end), start, end, EqualTo(target));
}

Int VariableEvaluator::FindElement(const FixedVariableTerm& p, Int target, Int start, Int end, bool is_last) const {
  return FindIf(Row<Int>(p), start, end, is_last, EqualTo(target));
}

Int VariableEvaluator::FindElement(const FixedVariableTerm& p, const Regex& target, Int start, Int end, bool is_exact,
                                   bool is_last) const {
  // An exact search does not anchor the pattern: it asks whether the first match happens to cover the element.
  const auto matches = [&](TextView text) {
    const std::optional<Regex::Match> match = target.Find(text);
    return match && (!is_exact || match->length == text.size());
  };
  // Most cells are usually empty, and one search answers for all of those.
  const bool empty_matches = matches(u"");
  return FindIf(Row<Text>(p), start, end, is_last,
                [&](const Text& cell) { return cell.empty() ? empty_matches : matches(cell); });
}

Int VariableEvaluator::FindChara(const FixedVariableTerm& p, Int word, Int start, Int end, bool is_last) const {
  return start < end ? FindIf(Column<Int>(p, start, end), start, end, is_last, EqualTo(word)) : -1;
}

Int VariableEvaluator::FindChara(const FixedVariableTerm& p, TextView word, Int start, Int end, bool is_last) const {
  return start < end ? FindIf(Column<Text>(p, start, end), start, end, is_last, EqualTo(word)) : -1;
}

Int VariableEvaluator::GetMaxArray(const FixedVariableTerm& p, Int start, Int end, bool is_max) const {
  // A valid range may start at the array's end, where there is no element to begin with.
  Indices first = p.GetIndices();
  first[p.Identifier().IsCharacterData() ? 1 : 0] = start;
  p.Identifier().CheckElement(first);
  return Extreme(Row<Int>(p), start, end, is_max);
}

Int VariableEvaluator::GetMaxArrayChara(const FixedVariableTerm& p, Int start, Int end, bool is_max) const {
  return Extreme(Column<Int>(p, start, end), start, end, is_max);
}

Int VariableEvaluator::GetInRangeArray(const FixedVariableTerm& p, Int min, Int max, Int start, Int end) const {
  return CountIf(Row<Int>(p), start, end, Between(min, max));
}

Int VariableEvaluator::GetInRangeArrayChara(const FixedVariableTerm& p, Int min, Int max, Int start, Int end) const {
  return CountIf(Column<Int>(p, start, end), start, end, Between(min, max));
}

void VariableEvaluator::VarSize(const VariableToken& variable) {
  if (variable.Dimension() < 2) return SetRESULT(variable.GetLength());
  Indices lengths = {};
  for (int i = 0; i < variable.Dimension(); ++i) lengths[i] = variable.GetLength(i);
  SetResultX(std::span(lengths).first(variable.Dimension()));
}

void VariableEvaluator::ShiftArray(const FixedVariableTerm& p, int shift, Int fill, int start, int count) {
  ShiftWindow(p, shift, fill, start, count);
}

void VariableEvaluator::ShiftArray(const FixedVariableTerm& p, int shift, const Text& fill, int start, int count) {
  ShiftWindow(p, shift, fill, start, count);
}

void VariableEvaluator::RemoveArray(const FixedVariableTerm& p, int start, int count) {
  p.IsString() ? Remove<Text>(p, start, count) : Remove<Int>(p, start, count);
}

void VariableEvaluator::SortArray(const FixedVariableTerm& p, SortOrder order, int start, int count) {
  p.IsString() ? Sort<Text>(p, order, start, count) : Sort<Int>(p, order, start, count);
}

void VariableEvaluator::CopyArray(VariableToken& source, VariableToken& destination) {
  const ArrayRef from = source.GetArray();
  const ArrayRef to = destination.GetArray();
  source.IsString() ? CopyOverlap<Text>(from, to) : CopyOverlap<Int>(from, to);
}

}  // namespace vokuna
