#pragma once

#include <vector>

#include "platform/types.h"

namespace vokuna {

// A stretch of printed text that is to become one unit.
struct ButtonPrimitive {
  TextView Str;
  bool CanSelect = false;  // It is a button.
  Int Input = 0;
};

// In ordinary text, a number in square brackets makes the text around it a button.
namespace ButtonStringCreator {

// Cuts the text so that each number has its label with it. The primitives, at least one, point into the text and
// cover all of it. Brackets that do not pair up give no buttons at all.
std::vector<ButtonPrimitive> SplitButton(TextView text);

// The texts of those primitives.
std::vector<TextView> Split(TextView text);

}  // namespace ButtonStringCreator
}  // namespace vokuna
