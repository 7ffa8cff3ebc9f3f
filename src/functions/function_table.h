#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "functions/call.h"
#include "functions/signature.h"
#include "platform/text_map.h"
#include "script/function_method.h"

namespace vokuna::BuiltIns {

// What becomes of a call when its line is parsed.
struct Folding {
  // Whether a call whose arguments count as constant is replaced by its result.
  bool may_fold;
  // Folds the arguments and tells whether they count as constant. Without a rule all are folded, and all must be.
  bool (*rule)(ExpressionMediator& exm, TermList& arguments) = nullptr;
};

inline constexpr Folding kNeverFolds{false};
inline constexpr Folding kFolds{true};

// Folds every argument but the one at `position`, and tells whether all of those are constants now. A variable that
// stands for its array must be spared, or a read-only one would turn into the value of one element.
bool FoldAllBut(size_t position, ExpressionMediator& exm, TermList& arguments);

// A built-in function, apart from what it computes.
class BuiltInFunction : public FunctionMethod {
 public:
  std::optional<Text> CheckArgumentType(TextView name, const TermList& arguments) const final;
  bool UniqueRestructure(ExpressionMediator& exm, TermList& arguments) const final;

 protected:
  BuiltInFunction(OperandType return_type, Folding folding, Signature signature);

 private:
  Folding folding_;
  Signature signature_;
};

// The function that `Body` computes from a Call. The body is a template argument so that it is compiled into the
// virtual function, and a call costs no further jump. It returns a text, or an integer or a truth value.
template <auto Body>
class FunctionOf final : public BuiltInFunction {
 public:
  FunctionOf(Folding folding, Signature signature)
      : BuiltInFunction(kGivesText ? OperandType::String : OperandType::Integer, folding, std::move(signature)) {}

  Int GetIntValue(ExpressionMediator& exm, const TermList& arguments) const override {
    if constexpr (kGivesText) {
      return FunctionMethod::GetIntValue(exm, arguments);
    } else {
      return Body(Call(*this, exm, arguments));
    }
  }

  Text GetStrValue(ExpressionMediator& exm, const TermList& arguments) const override {
    if constexpr (kGivesText) {
      return Body(Call(*this, exm, arguments));
    } else {
      return FunctionMethod::GetStrValue(exm, arguments);
    }
  }

 private:
  static constexpr bool kGivesText = std::is_same_v<std::invoke_result_t<decltype(Body), const Call&>, Text>;
};

// The built-in functions by name. Each family adds its rows.
class FunctionTable {
 public:
  template <auto Body>
  void Add(TextView name, Folding folding, Signature signature) {
    Insert(name, std::make_unique<FunctionOf<Body>>(folding, std::move(signature)));
  }

  const FunctionMethod* Find(TextView name) const;

 private:
  void Insert(TextView name, std::unique_ptr<FunctionMethod> method);

  TextMap<std::unique_ptr<const FunctionMethod>> methods_;
};

void AddNumberFunctions(FunctionTable& table);
void AddStringFunctions(FunctionTable& table);
void AddConversionFunctions(FunctionTable& table);
void AddArrayFunctions(FunctionTable& table);
void AddArraySortFunction(FunctionTable& table);
void AddCharacterFunctions(FunctionTable& table);
void AddConsoleFunctions(FunctionTable& table);
void AddSystemFunctions(FunctionTable& table);
void AddFileFunctions(FunctionTable& table);
void AddGraphicsFunctions(FunctionTable& table);
void AddSpriteFunctions(FunctionTable& table);
void AddBackgroundFunctions(FunctionTable& table);

}  // namespace vokuna::BuiltIns
