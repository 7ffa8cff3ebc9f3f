#pragma once

#include <optional>

#include "platform/types.h"

namespace vokuna {

class VariableToken;

enum class ArrayCopyOperand { Source, Destination };

// "ARRAYCOPY命令の第１引数" or its like, with which every message about that operand begins.
TextView ArrayCopyHeading(ArrayCopyOperand operand);

// Why the variable written as `name` cannot be that operand of ARRAYCOPY, if there is a reason. A constant name is
// checked when its line is parsed, and any name again when it runs.
std::optional<Text> CheckArrayCopyOperand(const VariableToken& variable, TextView name, ArrayCopyOperand operand);

inline constexpr TextView kArrayCopyTypeMismatch = u"ARRAYCOPY命令の２つの配列変数の型が一致していません";

}  // namespace vokuna
