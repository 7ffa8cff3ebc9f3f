/*
 * Builds the argument checks of the built-in functions as closures and runs them, each giving the
 * message for the first fault found or nothing. Takes runs CheckParameters, which hands each
 * position to CheckParameter, while Repeats holds every argument given to one and the same
 * parameter. A parameter's requirements are tested in their listed order, and the order matters:
 * those that read a variable's token dereference AsVariable(), so kVariable has to stand before
 * them.
 */
#include "functions/signature.h"

#include <algorithm>
#include <utility>

#include "variables/variable_term.h"
#include "variables/variable_token.h"

namespace vokuna::BuiltIns {
namespace {

constexpr Resources::MessageTemplate kTooManyArguments{u"{0}関数の引数が多すぎます"};
constexpr Resources::MessageTemplate kOmitted{u"{0}関数の{1}番目の引数は省略できません"};
constexpr Resources::MessageTemplate kNotAnArray{u"{0}関数の{1}番目の引数が配列変数ではありません"};

// A required argument beyond the second that the list does not reach is reported as omitted.
constexpr size_t kLargestDemandedCount = 2;

// The term must already have met kVariable, as AsVariable() gives null for anything else.
const VariableToken& TokenOf(const IOperandTerm& term) { return term.AsVariable()->Identifier(); }

std::optional<Text> CheckParameter(TextView name, const TermList& arguments, size_t position,
                                   const Parameter& parameter) {
  const Int number = static_cast<Int>(position) + 1;
  // An argument is omitted when the list ends before it or holds null there. The size is tested
  // first so that the index stays in range.
  if (position >= arguments.size() || !arguments[position]) {
    return parameter.required ? std::optional(kOmitted(name, number)) : std::nullopt;
  }
  for (const Requirement& requirement : parameter.requirements) {
    if (!requirement.holds(*arguments[position], arguments)) return requirement.complaint(name, number);
  }
  return std::nullopt;
}

}  // namespace

// These constants are initialized at compile time, so a table in another file that copies them
// during start-up never sees them unset.
constinit const Requirement kVariable{
    [](const IOperandTerm& term, const TermList&) { return term.AsVariable() != nullptr; },
    {u"{0}関数の{1}番目の引数が変数ではありません"}};
constinit const Requirement kCharacterVariable{
    [](const IOperandTerm& term, const TermList&) { return TokenOf(term).IsCharacterData(); },
    {u"{0}関数の{1}番目の引数がキャラクタ変数ではありません"}};
constinit const Requirement kArray{
    [](const IOperandTerm& term, const TermList&) { return TokenOf(term).Dimension() > 0; }, kNotAnArray};
constinit const Requirement kOneDimensional{
    [](const IOperandTerm& term, const TermList&) { return TokenOf(term).IsArray1D(); }, kNotAnArray};
// A variable without dimensions passes too, so a function that needs an array must also list
// kArray.
constinit const Requirement kNotMultidimensional{
    [](const IOperandTerm& term, const TermList&) { return TokenOf(term).Dimension() < 2; },
    {u"{0}関数は二重配列・三重配列には対応していません"}};

// An empty list still counts as a list: Exactly({}) demands a call without arguments, while the
// nullopt of CheckedBy demands nothing.
Signature Exactly(std::vector<OperandType> types, ArgumentCheck further_check) {
  return {std::move(types), std::move(further_check)};
}

Signature CheckedBy(ArgumentCheck check) { return {std::nullopt, std::move(check)}; }

Signature AtLeast(size_t min_count, std::vector<OperandType> types) {
  return CheckedBy([min_count, types = std::move(types)](TextView name, const TermList& arguments) {
    if (auto problem = CheckCount(name, arguments, min_count, types.size())) return problem;
    return CheckTypes(name, arguments, types);
  });
}

Signature Takes(std::vector<Parameter> parameters) {
  return CheckedBy([parameters = std::move(parameters)](TextView name, const TermList& arguments) {
    return CheckParameters(name, arguments, parameters);
  });
}

Signature Repeats(size_t min_count, Parameter parameter) {
  return CheckedBy(
      [min_count, parameter = std::move(parameter)](TextView name, const TermList& arguments) -> std::optional<Text> {
        if (arguments.size() < min_count) return kNeedsMoreArguments(name, static_cast<Int>(min_count));
        for (size_t i = 0; i < arguments.size(); ++i) {
          if (auto problem = CheckParameter(name, arguments, i, parameter)) return problem;
        }
        return std::nullopt;
      });
}

// Only the length of the list is tested, so an argument omitted between two commas still counts
// here.
std::optional<Text> CheckCount(TextView name, const TermList& arguments, size_t min_count, size_t max_count) {
  if (arguments.size() < min_count) {
    return Resources::SyntaxErrMesMethodDefaultArgumentNum1(name, static_cast<Int>(min_count));
  }
  if (arguments.size() > max_count) return Resources::SyntaxErrMesMethodDefaultArgumentNum2(name);
  return std::nullopt;
}

std::optional<Text> CheckParameters(TextView name, const TermList& arguments,
                                    const std::vector<Parameter>& parameters) {
  const size_t required = std::count_if(parameters.begin(), parameters.end(),
                                        [](const Parameter& parameter) { return parameter.required; });
  // With three required parameters, one argument gets the message that at least 2 are needed. Two
  // arguments pass here, and the loop below then reports the third as omitted.
  const size_t min_count = std::min(required, kLargestDemandedCount);
  if (arguments.size() < min_count) return kNeedsMoreArguments(name, static_cast<Int>(min_count));
  if (arguments.size() > parameters.size()) return kTooManyArguments(name);
  // The loop runs over the parameters and not the arguments, or a required one past the end of the
  // list would go unnoticed.
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (auto problem = CheckParameter(name, arguments, i, parameters[i])) return problem;
  }
  return std::nullopt;
}

}  // namespace vokuna::BuiltIns
