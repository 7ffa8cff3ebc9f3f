/*
 * Compiles a lexed formatted string into literal text with embedded terms, and evaluates it by
 * appending every piece to one buffer. FromWordToken sends each embedded part to the Compile
 * overload for its type; text and number parts become a FieldTerm, while a conditional part
 * compiles its branches as formatted strings of their own. Restructure then folds what is constant
 * into the surrounding text. StrFormTerm wraps the result as an operand and, once folded, gives
 * way to a plain constant or to its only embedded term where it can.
 */
#include "script/str_form.h"

#include "app/errors.h"
#include "app/global_static.h"
#include "app/limits.h"
#include "app/text_width.h"
#include "platform/arithmetic.h"
#include "script/expression_parser.h"
#include "script/operator_method_manager.h"
#include "variables/variable_data.h"
#include "variables/variable_parser.h"
#include "variables/variable_term.h"

namespace vokuna {
namespace {

// A number or a text, padded with spaces to a width in half-width units when one is given.
class FieldTerm final : public TextBuilderTerm {
 public:
  FieldTerm(TermPtr value, TermPtr width, bool align_left)
      : align_left_(align_left), value_(std::move(value)), width_(std::move(width)) {}

  // The buffer may already hold earlier pieces of the string, so the start of this field is noted
  // and padding touches only what follows it. The value is evaluated before the width, which fixes
  // the order of their side effects.
  void AppendStrValue(ExpressionMediator& exm, Text& out) const override {
    const size_t start = out.size();
    if (value_->IsInteger()) {
      AppendInteger(out, value_->GetIntValue(exm));
    } else {
      value_->AppendStrValue(exm, out);
    }
    if (width_) Pad(out, start, width_->GetIntValue(exm));
  }

  TermPtr Restructure(ExpressionMediator& exm) override {
    value_ = value_->Restructure(exm);
    if (width_) width_ = width_->Restructure(exm);
    // A missing width counts as constant. When both are constant the field is evaluated here once,
    // padding included, so nothing of it is left for run time.
    const bool is_constant = value_->AsConstant() && (!width_ || width_->AsConstant());
    return is_constant ? GetValue(exm) : TermPtr(this);
  }

 private:
  // Numbers consist of narrow characters, so their length is their width; texts are measured by
  // GetStrlenLang. The number 42 with width 5 has 2 units used and gets 3 spaces, in front by
  // default or behind with LEFT. A width that is zero, negative or not above the used units
  // changes nothing, so a field is never cut.
  void Pad(Text& out, size_t start, Int width) const {
    // This view points into the buffer and may dangle after the insertion below, so it is used for
    // measuring only.
    const TextView field(out.data() + start, out.size() - start);
    const Int used = value_->IsInteger() ? std::ssize(field) : LangManager::GetStrlenLang(field);
    if (width <= used) return;
    const size_t spaces = Unsigned(width - used);
    // The length is tested before the insertion, so that a huge width is judged before memory is
    // taken for it.
    CheckStringLength(out.size() + spaces);
    ClaimAppend(out, spaces);
    out.insert(align_left_ ? out.size() : start, spaces, u' ');
  }

  const bool align_left_;
  TermPtr value_;
  TermPtr width_;
};

// Reads what is left of a field behind its width, and tells whether that says LEFT.
bool ReadAlignment(WordCollection& words) {
  // With nothing written behind the width, the field is aligned to the right.
  if (words.EOL()) return false;
  const Word& word = words.Current();
  if (word.Type() != Word::kIdentifier) ThrowCodeVE(u"','の後にRIGHT又はLEFTがありません");
  const bool is_left = word.IsKeyword(u"LEFT");
  if (!is_left && !word.IsKeyword(u"RIGHT")) ThrowCodeVE(u"','の後にRIGHT又はLEFT以外の単語があります");
  words.ShiftNext();
  if (!words.EOL()) ThrowCodeVE(u"RIGHT又はLEFTの後に余分な文字があります");
  return is_left;
}

// The tokens are a copy: one formatted string in a macro is compiled many times, and each time needs its own cursor.
TermPtr CompileField(WordCollection words, OperandType type) {
  const bool is_number = type == OperandType::Integer;
  TermPtr value = ExpressionParser::ReduceExpressionTerm(words, TermEndWith::Comma);
  if (!value) ThrowCodeVE(is_number ? u"{}の中に式が存在しません" : u"%%の中に式が存在しません");
  // Both shifts step over a comma if there is one. They also run when the tokens are used up, so
  // this relies on EOL still holding behind the end. For {A, 5, LEFT} the three reads give A, 5
  // and true; for {A} the width stays null and the alignment is false.
  words.ShiftNext();
  TermPtr width = words.EOL() ? nullptr : ExpressionParser::ReduceIntegerTerm(words, TermEndWith::Comma);
  words.ShiftNext();
  const bool align_left = ReadAlignment(words);
  // The type is tested last, so a malformed width or alignment is reported before a value of the
  // wrong type.
  if (value->GetOperandType() != type) {
    ThrowCodeVE(is_number ? u"{}の中の式が数式ではありません" : u"%%の中の式が文字列式ではありません");
  }
  return MakeCounted<FieldTerm>(std::move(value), std::move(width), align_left);
}

TermPtr Compile(const PercentSubWord& part) { return CompileField(part.Words.Clone(), OperandType::String); }

TermPtr Compile(const CurlyBraceSubWord& part) { return CompileField(part.Words.Clone(), OperandType::Integer); }

// The condition must use up all its tokens, while both branches are compiled recursively and may
// embed parts themselves. A missing right branch becomes a constant empty text, because the
// conditional term needs two operands.
TermPtr Compile(const YenAtSubWord& part) {
  WordCollection words = part.Words.Clone();
  TermPtr condition = ExpressionParser::ReduceIntegerTerm(words, TermEndWith::EoL);
  if (!words.EOL()) ThrowCodeVE(u"三項演算子\\@の第一オペランドが異常です");
  TermPtr left = ExpressionParser::ToStrFormTerm(part.Left);
  TermPtr right = part.Right ? ExpressionParser::ToStrFormTerm(*part.Right) : MakeConstant(Text());
  return OperatorMethodManager::ReduceTernaryTerm(std::move(condition), std::move(left), std::move(right));
}

// The term name:character, of two built-in variables.
TermPtr CharacterName(VariableCode name, VariableCode character) {
  // The index is a variable term and not a number read at this point, so the name follows the
  // character variable each time the string is evaluated. The field has no width and passes the
  // name through unpadded.
  const VariableData& store = *GlobalStatic::VariableData;
  TermPtr index = VariableParser::ReduceVariable(store.GetSystemVariableToken(character));
  TermPtr value = VariableParser::ReduceVariable(store.GetSystemVariableToken(name), TermList{std::move(index)});
  return MakeCounted<FieldTerm>(std::move(value), nullptr, false);
}

TermPtr Compile(const TripleSymbolSubWord& part) {
  switch (part.Code) {
    case u'*':
      return CharacterName(VariableCode::NAME, VariableCode::TARGET);
    case u'+':
      return CharacterName(VariableCode::CALLNAME, VariableCode::MASTER);
    case u'=':
      return CharacterName(VariableCode::CALLNAME, VariableCode::PLAYER);
    case u'/':
      return CharacterName(VariableCode::NAME, VariableCode::ASSI);
    // The lexer admits only the five symbols $ * + / and =, so what arrives here is $.
    default:
      return CharacterName(VariableCode::CALLNAME, VariableCode::TARGET);
  }
}

}  // namespace

// Needs one literal piece more than there are parts. The first piece becomes the head and piece i
// + 1 the tail of part i: a%X%b{Y} has the pieces "a", "b" and "", which gives the head "a" and
// the parts X with "b" and Y with "".
StrForm StrForm::FromWordToken(const StrFormWord& word) {
  StrForm form;
  form.head_ = word.Strs.front();
  form.parts_.reserve(word.SubWords.size());
  for (size_t i = 0; i < word.SubWords.size(); ++i) {
    TermPtr term = std::visit([](const auto& part) { return Compile(part); }, word.SubWords[i].Part);
    form.parts_.push_back({std::move(term), word.Strs[i + 1]});
  }
  return form;
}

Text StrForm::GetString(ExpressionMediator& exm) const {
  Text value;
  AppendString(exm, value);
  return value;
}

// Parts are evaluated from left to right. The check after each one covers the whole buffer,
// including what the caller had put there, so growth is tested before the next part is evaluated.
void StrForm::AppendString(ExpressionMediator& exm, Text& out) const {
  if (!head_.empty()) out += head_;
  for (const Part& part : parts_) {
    part.term->AppendStrValue(exm, out);
    if (!part.tail.empty()) out += part.tail;
    CheckStringLength(out.size());
  }
}

void StrForm::Restructure(ExpressionMediator& exm) {
  for (Part& part : parts_) part.term = part.term->Restructure(exm);

  // This points at the last literal text that survives, which takes in each constant together with
  // the tail behind it. With the head "a" and the parts constant "1" + "b", X + "c", constant "2"
  // + "d", the head becomes "a1b" and the tail of X becomes "c2d".
  Text* piece = &head_;
  for (Part& part : parts_) {
    if (const SingleTerm* constant = part.term->AsConstant()) {
      CheckStringLength(piece->size() + constant->Str().size());
      piece->append(constant->Str()).append(part.tail);
    } else {
      piece = &part.tail;
    }
  }
  // The absorbed parts are removed only after the loop, because erasing moves the elements that
  // the pointer above refers to.
  std::erase_if(parts_, [](const Part& part) { return part.term->AsConstant() != nullptr; });
}

TermPtr StrForm::GetIOperandTerm() const {
  // Any literal text around the term, even one blank, makes the form more than its term and gives
  // null.
  return head_.empty() && parts_.size() == 1 && parts_.front().tail.empty() ? parts_.front().term : nullptr;
}

void StrFormTerm::AppendStrValue(ExpressionMediator& exm, Text& out) const { form_.AppendString(exm, out); }

TermPtr StrFormTerm::Restructure(ExpressionMediator& exm) {
  // Folding comes first, since only then is it known whether any part is left or a single one
  // stands alone.
  form_.Restructure(exm);
  if (form_.IsConst()) return MakeConstant(form_.ConstText());
  TermPtr only = form_.GetIOperandTerm();
  return only ? only : TermPtr(this);
}

}  // namespace vokuna
