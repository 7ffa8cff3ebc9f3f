#include "functions/number_format.h"

#include <gtest/gtest.h>

#include "platform/arithmetic.h"
#include "platform/encoding.h"

namespace vokuna {
namespace {

struct Case {
  Int value;
  BytesView pattern;
  BytesView text;
};

void Expect(std::initializer_list<Case> cases) {
  for (const auto& [value, pattern, text] : cases) {
    EXPECT_EQ(ToUtf8(FormatNumber(value, FromUtf8(pattern)).value_or(u"refused")), text) << value << " " << pattern;
  }
}

TEST(NumberFormatTest, StandardPatterns) {
  Expect({
      {-12, "", "-12"},
      {-12, "D5", "-00012"},
      {255, "X4", "00FF"},
      {-1, "x", "ffffffffffffffff"},
      {1234567, "N", "1,234,567.00"},
      {kMinInt, "n0", "-9,223,372,036,854,775,808"},
      {9007199254740993, "F1", "9007199254740993.0"},
      {12345, "G", "12345"},
      {12049, "g3", "1.2e+04"},
      {12345, "E", "1.234500E+004"},
      {9995, "e2", "1.00e+004"},
      {0, "E0", "0E+000"},
      {12, "P0", "1,200%"},
      {1, "Q", "refused"},
      {1, "D99999999999", "refused"},
  });
}

TEST(NumberFormatTest, Pictures) {
  Expect({
      {5, "000", "005"},
      {-5, "0#0", "-005"},
      {0, "#", ""},
      {1234567, "#,##0", "1,234,567"},
      {12, "0,000", "0,012"},
      {123, "#,###", "123"},
      {7, "0.0#", "7.0"},
      {7, "0.##", "7"},
      {7, ".00", "7.00"},
      {12345, "No 00-00円", "No 123-45円"},
      {3, "+0;(0);zero", "+3"},
      {-3, "+0;(0);zero", "(3)"},
      {0, "+0;(0);zero", "zero"},
      {0, "+0;-0", "+0"},
      {-3, "0;;zero", "-3"},
  });
}

}  // namespace
}  // namespace vokuna
