#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "loader/logical_line.h"
#include "platform/text.h"
#include "process/arguments/argument.h"
#include "process/arguments/argument_builder.h"
#include "script/lexical_analyzer.h"

namespace vokuna {

// What a builder reads one line with: the argument as text, tokens or terms, the checks that builders share, and the
// warnings. Every warning begins with the name of the instruction, except on an assignment line, which has none.
class ArgumentReader {
 public:
  // Carries a refusal, which has already been reported, out of the builder.
  struct Refusal {};

  ArgumentReader(InstructionLine& line, ExpressionMediator& exm, const ArgumentSignature& signature)
      : line_(line), exm_(exm), signature_(signature), stream_(line.ArgumentPrimitive()) {}

  InstructionLine& Line() const { return line_; }
  FunctionCode Code() const { return line_.FunctionCode(); }
  ExpressionMediator& Context() const { return exm_; }
  const ArgumentSignature& Signature() const { return signature_; }

  // The text that has not been read yet. Each of the pop operations reads on from there.
  StringStream& Stream() { return stream_; }
  WordCollection popWords();
  TermList popTerms();
  TermPtr popFormattedString(FormStrEndWith end_with, bool trim);

  // Refuses a list that does not fit the signature, and folds one that does.
  void checkArgumentType(TermList& terms) const;
  // The checked and folded list, with null terms for the optional positions that it leaves out.
  TermList popCheckedTerms();

  // Null stays null.
  TermPtr Fold(const TermPtr& term) const { return term ? term->Restructure(exm_) : nullptr; }

  // The argument at that position, counted from 1, as a variable that can be written. Anything else is refused; the
  // second form then gives null and lets the builder go on to report more.
  VariableTermPtr getChangeableVariable(const TermList& terms, size_t position) const;
  VariableTermPtr TryChangeableVariable(const TermList& terms, size_t position) const;

  // Makes the line an error line and leaves the builder.
  template <typename... Pieces>
  [[noreturn]] void Refuse(const Pieces&... pieces) const {
    warn(Concat(pieces...), 2, false);
    throw Refusal{};
  }

  // The line still loads.
  template <typename... Pieces>
  void Warn(const Pieces&... pieces) const {
    warn(Concat(pieces...), 1, false);
  }

  // The line means something else in the Pelvanor dialect.
  template <typename... Pieces>
  void NoteDialect(const Pieces&... pieces) const {
    warn(Concat(pieces...), 0, true);
  }

 private:
  void warn(TextView message, int level, bool is_back_comp) const;

  InstructionLine& line_;
  ExpressionMediator& exm_;
  const ArgumentSignature& signature_;
  StringStream stream_;
};

namespace Builders {

// Messages that several builders give.
inline constexpr TextView kBadSyntax = u"書式が間違っています";
inline constexpr TextView kNoArgument = u"引数が設定されていません";
inline constexpr TextView kTooFewArguments = u"引数が足りません";
inline constexpr TextView kTooManyArguments = u"引数が多すぎます";
inline constexpr TextView kFirstIsNoVariable = u"第１引数に変数以外を指定することはできません";

// Copies the term's value into the record, if the term is a constant.
void NoteConstant(Argument& record, const IOperandTerm& term);

// The record of one folded term, with its value if it is a constant.
std::unique_ptr<ExpressionArgument> MakeExpressionArgument(TermPtr term);

// Null unless the term is there and is a variable.
VariableTermPtr ToVariable(const TermPtr& term);

// Element 0 of a built-in variable, which stands in for an omitted one.
VariableTermPtr SystemVariable(const ArgumentReader& reader, TextView name);

// The term, or the constant if it was omitted.
TermPtr OrConstant(TermPtr term, Int value);

}  // namespace Builders
}  // namespace vokuna
