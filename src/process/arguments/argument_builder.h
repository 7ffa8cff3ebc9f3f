#pragma once

#include <memory>

#include "platform/types.h"

namespace vokuna {

struct Argument;
class ArgumentReader;
class ExpressionMediator;
class InstructionLine;

using ArgumentPtr = std::unique_ptr<Argument>;

// What a comma-separated argument list must look like.
struct ArgumentSignature {
  static constexpr int kAllRequired = -1;

  // A letter for each position: I integer, S string, A either type, and - for a position that is not examined.
  Text argumentTypeArray;
  int minArg = kAllRequired;
  // Whether further arguments of the last listed type may follow.
  bool argAny = false;
};

// Turns the argument text of a line into its record. A builder is a function and the signature that it holds its list
// against; it has no state and serves every line of its kind.
class ArgumentBuilder {
 public:
  using Function = ArgumentPtr (*)(ArgumentReader& reader);

  ArgumentBuilder(Function function, ArgumentSignature signature = {})
      : function_(function), signature_(std::move(signature)) {}

  // Null when the line is refused, which has then been reported. Errors of the expression parser pass.
  ArgumentPtr CreateArgument(InstructionLine& line, ExpressionMediator& exm) const;

 private:
  Function function_;
  ArgumentSignature signature_;
};

}  // namespace vokuna
