/*
 * Keeps one array per function for a family of function-local variables and finds it again by
 * function name. A new array's size comes from the lengths that the function declares and from the
 * family's default, and its token remembers whether that size may still change. A later resize
 * works on the same token, so pointers to the token stay good while its cells do not.
 */
#include "variables/variable_local.h"

#include <algorithm>

#include "app/global_static.h"
#include "loader/label_dictionary.h"
#include "loader/line_findings.h"
#include "loader/logical_line.h"
#include "platform/text.h"
#include "script/scanned_line.h"

namespace vokuna {

LocalVariableToken::LocalVariableToken(VariableCode code, TextView function_name, int size, bool size_is_final,
                                       ArrayPool& pool)
    : ArrayToken(code, ArrayShape::Of(size), pool), function_name_(function_name), size_is_final_(size_is_final) {}

// Asking for a fixed address makes the array, and one that may not fit in memory must wait until its function runs.
bool LocalVariableToken::HasFixedAddress() const {
  // The limit is inclusive: an array of exactly 1'000'000 cells is still made early, one of
  // 1'000'001 waits.
  constexpr size_t kMaxSizeMadeEarly = 1'000'000;
  return size_is_final_ && shape_.Size() <= kMaxSizeMadeEarly;
}

void LocalVariableToken::resize(int new_size) {
  size_is_final_ = true;
  if (new_size == GetLength()) {
    SetDefault();
  } else {
    shape_ = ArrayShape::Of(new_size);
    current_ = ArrayRef();
    // ReduceVariable hands this term out for a variable written without indices, so it must not
    // outlive the array that was just dropped.
    FirstCellTerm = nullptr;
  }
}

LocalVariableToken* VariableLocal::GetExistLocalVariableToken(TextView function_name) const {
  const auto found = tokens_.find(function_name);
  return found != tokens_.end() ? found->second.get() : nullptr;
}

LocalVariableToken* VariableLocal::GetNewLocalVariableToken(TextView function_name, const FunctionLabelLine* func) {
  int size = 0;
  bool size_is_final = true;
  if (func) {
    size = SizeFor(*func);
    // A declared length of 0 leaves ARG and ARGS open, so HasFixedAddress refuses until resize
    // settles them. A negative length counts as final and also brings the warning.
    size_is_final = !IsArgument() || DeclaredLength(*func) != 0;
    if (DeclaredLength(*func) < 0) WarnOfUndeclaredUse(*func);
  }
  if ((!func || func->LabelName() != function_name) && GlobalStatic::LabelDictionary) {
    // Several definitions can share the name and thus the one variable, so the largest size wins.
    for (const FunctionLabelLine* owner : GlobalStatic::LabelDictionary->GetDefinitions(function_name)) {
      size = std::max(size, SizeFor(*owner));
    }
  }
  return Add(function_name, size > 0 ? size : default_size_, size_is_final);
}

// With a default of 1000, a request for 1500 resizes or creates the variable at 1500. A request
// for 200 resizes an existing one to 1000 and creates nothing where there is none.
void VariableLocal::ResizeLocalVariableToken(TextView function_name, int new_size) {
  const int size = std::max(default_size_, new_size);
  if (LocalVariableToken* token = GetExistLocalVariableToken(function_name)) {
    token->resize(size);
  } else if (new_size > default_size_ || new_size == 0) {
    Add(function_name, size, true);
  }
}

int VariableLocal::DeclaredLength(const FunctionLabelLine& func) const {
  switch (code_) {
    case VariableCode::LOCAL:
      return func.LocalLength;
    case VariableCode::LOCALS:
      return func.LocalsLength;
    case VariableCode::ARG:
      return func.ArgLength;
    default:
      return func.ArgsLength;
  }
}

// #LOCALSIZE may ask for less than the default, but an argument list can only ask for more.
int VariableLocal::SizeFor(const FunctionLabelLine& func) const {
  // With a default of 1000, a declared 10 gives LOCAL 10 cells but ARG 1000. Zero and negative
  // lengths fall back to the default in both cases.
  const int declared = DeclaredLength(func);
  return declared > 0 && !IsArgument() ? declared : std::max(declared, default_size_);
}

void VariableLocal::WarnOfUndeclaredUse(const FunctionLabelLine& func) const {
  LogicalLine* line = ScannedLine();
  if (!line) return;
  const Text family = Concat(u'"', Name(), u'"');
  const Text place = func.IsSystem ? Concat(u"システム関数", func.LabelName(), u"中で")
                                   : Concat(u"関数宣言に引数変数", family, u"が使われていない関数中で");
  constexpr TextView kAdvice =
      u"が使われています(関数の引数以外の用途に使うことは推奨されません。代わりに#DIMの使用を検討してください)";
  WarnOfLine(*line, Concat(place, family, kAdvice));
}

LocalVariableToken* VariableLocal::Add(TextView function_name, int size, bool size_is_final) {
  auto token = std::make_unique<LocalVariableToken>(code_, function_name, size, size_is_final, pool_);
  // The key must view the token's own name, not the caller's text, which may not live as long.
  // Moving the unique_ptr leaves the token where it is, so the view stays valid.
  const TextView key = token->FunctionName();
  return tokens_.emplace(key, std::move(token)).first->second.get();
}

}  // namespace vokuna
