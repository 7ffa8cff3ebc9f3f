#pragma once

#include "platform/types.h"

namespace vokuna {

enum class VbStrConv {
  None = 0,
  Uppercase = 1,
  Lowercase = 2,
  ProperCase = 3,
  Wide = 4,
  Narrow = 8,
  Katakana = 16,
  Hiragana = 32,
  SimplifiedChinese = 256,
  TraditionalChinese = 512,
  LinguisticCasing = 1024,
};

namespace Strings {

// Only Wide and Narrow change anything, and only digits, letters and the space. Wide puts a blank before every
// character that it does not convert.
Text StrConv(TextView text, VbStrConv conversion);

}  // namespace Strings

// The number in full-width digits, as messages count arguments.
Text FullWidthNumber(size_t number);

}  // namespace vokuna
