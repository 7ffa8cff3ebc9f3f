// The terms of the operators on strings.

#include "app/errors.h"
#include "app/limits.h"
#include "platform/text.h"
#include "script/operator_terms.h"

namespace vokuna {
namespace {

// The limit itself is refused: 9999 repetitions pass, 10000 throw.
constexpr Int kRepetitionLimit = 10000;

// Both sides write to the same buffer, so a chain such as A + B + C needs no text in between. The
// left side goes first, which keeps both the order of the text and that of side effects.
class ConcatenationTerm final : public BinaryTerm<TextBuilderTerm> {
 public:
  ConcatenationTerm(TermPtr left, TermPtr right) : BinaryTerm(OperatorCode::Plus, std::move(left), std::move(right)) {}

  void AppendStrValue(ExpressionMediator& exm, Text& out) const override {
    left_->AppendStrValue(exm, out);
    right_->AppendStrValue(exm, out);
    CheckStringLength(out.size());
  }
};

// Takes the text and the count in either order, and evaluates the operands as written. That is why
// the count is read before the text in one case and after it in the other.
class RepetitionTerm final : public BinaryTerm<TextBuilderTerm> {
 public:
  RepetitionTerm(TermPtr left, TermPtr right) : BinaryTerm(OperatorCode::Mult, std::move(left), std::move(right)) {}

  void AppendStrValue(ExpressionMediator& exm, Text& out) const override {
    const bool count_first = left_->IsInteger();
    Int count = count_first ? left_->GetIntValue(exm) : 0;
    // A copy is taken because evaluating a count on the right might change the variable that holds
    // the text.
    const Text text = (count_first ? right_ : left_)->GetStrValue(exm);
    if (!count_first) count = right_->GetIntValue(exm);

    if (count < 0) ThrowCodeVE(u"文字列に負の値(", count, u")を乗算しようとしました");
    if (count >= kRepetitionLimit)
      ThrowCodeVE(u"文字列に", kRepetitionLimit, u"以上の値(", count, u")を乗算しようとしました");
    // The target length is exact: with 2 characters in the buffer, "ab" times 3 gives 8, and the
    // loop stops there after three rounds. For an empty text or a count of 0 the target equals the
    // present size, so the loop does not run at all.
    const size_t length = out.size() + text.size() * static_cast<size_t>(count);
    CheckStringLength(length);
    ClaimAppend(out, length - out.size());
    out.reserve(length);
    while (out.size() < length) out += text;
  }
};

class ComparisonTerm final : public BinaryTerm<IOperandTerm> {
 public:
  // The members of the base are tested here, because the parameters have been moved from by this
  // time.
  ComparisonTerm(OperatorCode op, TermPtr left, TermPtr right)
      : BinaryTerm(op, std::move(left), std::move(right), OperandType::Integer),
        can_view_left_(left_->AsConstant() || right_->IsInert()) {}

  Int GetIntValue(ExpressionMediator& exm) const override {
    // The scratch texts are declared outside the expressions that fill them, as the views may
    // point into them until the comparison is done.
    Text left_scratch;
    Text right_scratch;
    const TextView left =
        can_view_left_ ? left_->ViewStrValue(exm, left_scratch) : TextView(left_scratch = left_->GetStrValue(exm));
    return CompareTexts(op_, left, right_->ViewStrValue(exm, right_scratch));
  }

 private:
  // The left text needs a copy when evaluating the right one might assign to it.
  const bool can_view_left_;
};

}  // namespace

// Order is decided by the first differing code unit, not by language or numeric value, so "10" is
// less than "9". The default serves less-or-equal, so callers must pass in nothing but
// comparisons.
bool CompareTexts(OperatorCode op, TextView left, TextView right) {
  switch (op) {
    case OperatorCode::Equal:
      return SameText(left, right);
    case OperatorCode::NotEqual:
      return !SameText(left, right);
    case OperatorCode::Greater:
      return left > right;
    case OperatorCode::Less:
      return left < right;
    case OperatorCode::GreaterEqual:
      return left >= right;
    default:
      return left <= right;
  }
}

// Gives null for an operator that has no meaning between two strings, which the caller has to
// handle.
TermPtr MakeStringBinaryTerm(OperatorCode op, TermPtr left, TermPtr right) {
  if (op == OperatorCode::Plus) return MakeCounted<ConcatenationTerm>(std::move(left), std::move(right));
  if (!OperatorManager::IsComparison(op)) return nullptr;
  return MakeCounted<ComparisonTerm>(op, std::move(left), std::move(right));
}

// One operand must be an integer and the other a string; this is not tested here.
TermPtr MakeRepetitionTerm(TermPtr left, TermPtr right) {
  return MakeCounted<RepetitionTerm>(std::move(left), std::move(right));
}

}  // namespace vokuna
