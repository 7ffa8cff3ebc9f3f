#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/resources.h"
#include "script/function_method.h"
#include "script/term.h"

// What the built-in functions accept as arguments, and the words in which they refuse anything else. In a message {0}
// is the function's name and {1} the number of the argument.
namespace vokuna::BuiltIns {

// Gives the message for the first fault of a call's arguments, or none.
using ArgumentCheck = std::function<std::optional<Text>(TextView name, const TermList& arguments)>;

struct Signature {
  // When there is a list, the arguments must first match it exactly.
  std::optional<std::vector<OperandType>> fixed_types;
  ArgumentCheck check;
};

inline constexpr OperandType kInt = OperandType::Integer;
inline constexpr OperandType kStr = OperandType::String;

// Just these arguments, none omitted.
Signature Exactly(std::vector<OperandType> types, ArgumentCheck further_check = {});

// The first `min_count` or more of these arguments, none omitted.
Signature AtLeast(size_t min_count, std::vector<OperandType> types);

// Whatever the check lets pass.
Signature CheckedBy(ArgumentCheck check);

// The first half of AtLeast, for a check that has more to say before CheckTypes.
std::optional<Text> CheckCount(TextView name, const TermList& arguments, size_t min_count, size_t max_count);

// Something that must be true of an argument. Some compare it with the call's first argument.
struct Requirement {
  bool (*holds)(const IOperandTerm& argument, const TermList& arguments);
  Resources::MessageTemplate complaint;

  constexpr Requirement Worded(TextView pattern) const { return {holds, {pattern}}; }
};

// One position of a function whose arguments may be omitted or must be variables.
struct Parameter {
  bool required;
  std::vector<Requirement> requirements;
};

template <typename... Requirements>
Parameter Required(const Requirements&... requirements) {
  return {true, {requirements...}};
}

template <typename... Requirements>
Parameter Optional(const Requirements&... requirements) {
  return {false, {requirements...}};
}

Signature Takes(std::vector<Parameter> parameters);

// Any number of arguments from `min_count` on, all alike.
Signature Repeats(size_t min_count, Parameter parameter);

// The check behind Takes, for a function that chooses its parameters by the call.
std::optional<Text> CheckParameters(TextView name, const TermList& arguments, const std::vector<Parameter>& parameters);

inline constexpr Resources::MessageTemplate kNeedsMoreArguments{u"{0}関数には少なくとも{1}つの引数が必要です"};
inline constexpr TextView kWrongType = u"{0}関数の{1}番目の引数の型が正しくありません";

inline constexpr Requirement kInteger{[](const IOperandTerm& term, const TermList&) { return term.IsInteger(); },
                                      {kWrongType}};
inline constexpr Requirement kString{[](const IOperandTerm& term, const TermList&) { return term.IsString(); },
                                     {kWrongType}};
inline constexpr Requirement kTypeOfFirst{[](const IOperandTerm& term, const TermList& arguments) {
                                            return term.GetOperandType() == arguments[0]->GetOperandType();
                                          },
                                          {kWrongType}};

// The same demands in the wording of the functions that name the type they miss.
inline constexpr Requirement kNumberArgument = kInteger.Worded(u"{0}関数の{1}番目の引数が数値ではありません");
inline constexpr Requirement kNumberValue = kInteger.Worded(u"{0}関数の{1}番目の変数が数値ではありません");
inline constexpr Requirement kStringArgument = kString.Worded(u"{0}関数の{1}番目の引数が文字列ではありません");

// Demands on a variable. All but the first presume that it has been met.
extern const Requirement kVariable;
extern const Requirement kCharacterVariable;
extern const Requirement kArray;
extern const Requirement kOneDimensional;
extern const Requirement kNotMultidimensional;

}  // namespace vokuna::BuiltIns
