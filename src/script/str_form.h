#pragma once

#include <vector>

#include "script/str_form_word.h"
#include "script/term.h"

namespace vokuna {

// A compiled formatted string: literal text with values embedded in it.
class StrForm {
 public:
  // Compiles the token against the names of the running game. Throws CodeVE for a bad embedded part.
  static StrForm FromWordToken(const StrFormWord& word);

  bool IsConst() const { return parts_.empty(); }

  // The whole text of a form that IsConst.
  const Text& ConstText() const { return head_; }

  Text GetString(ExpressionMediator& exm) const;
  void AppendString(ExpressionMediator& exm, Text& out) const;

  // Folds the embedded terms, and merges those that become constant into the text.
  void Restructure(ExpressionMediator& exm);

  // The embedded term of a form that holds nothing else; otherwise null.
  TermPtr GetIOperandTerm() const;

 private:
  // A string term and the literal text behind it.
  struct Part {
    TermPtr term;
    Text tail;
  };

  Text head_;
  std::vector<Part> parts_;
};

// A formatted string as an operand.
class StrFormTerm final : public TextBuilderTerm {
 public:
  explicit StrFormTerm(StrForm form) : form_(std::move(form)) {}

  void AppendStrValue(ExpressionMediator& exm, Text& out) const override;
  TermPtr Restructure(ExpressionMediator& exm) override;

 private:
  StrForm form_;
};

}  // namespace vokuna
