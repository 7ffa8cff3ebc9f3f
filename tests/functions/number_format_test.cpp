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

// Each family of a custom pattern, with results worked out from the rules of custom patterns.
TEST(NumberFormatTest, CustomPatterns) {
  Expect({
      // Only the first period is the point.
      {5, "0.0.0", "5.00"},
      {5, "#.", "5"},
      // A comma between placeholders groups; one before them is dropped, and so is any other.
      {1234, "0,0", "1,234"},
      {1234, ",0", "1234"},
      {1234567, "#,#", "1,234,567"},
      // Each comma just left of the point divides by 1,000, rounding half away from zero.
      {1234567, "#,", "1235"},
      {1234567, "0,,", "1"},
      {1234567, "0,.00", "1234.57"},
      {1234567890, "#,##0,", "1,234,568"},
      {999999, "0,", "1000"},
      {2500, "0,", "3"},
      {-2500, "0,", "-3"},
      {2499, "0,", "2"},
      {kMinInt, "0,,,,,,", "-9"},
      // Each section scales by its own commas. A number that scaling rounds to zero has no sign, and takes the zero
      // section.
      {-499, "0,", "0"},
      {-499, "0,;(0);zero", "(499)"},
      {-499, "0,;(0,);zero", "zero"},
      {-499, "0,;(0,)", "0"},
      // Percent and per mille multiply, and are written where they stand.
      {12, "0%", "1200%"},
      {12, "0‰", "12000‰"},
      {12, "#,##0.0%", "1,200.0%"},
      {-3, "%0", "-%300"},
      // An exponent takes the placeholders' digits; its zeros are its least digits.
      {1234, "0.00E+0", "1.23E+3"},
      {1234, "0E0", "1E3"},
      {1250, "0.0e-00", "1.3e03"},
      {9999, "0.0E0", "1.0E4"},
      {86000, "0.###E+0", "8.6E+4"},
      {-1234, "0.0E+00", "-1.2E+03"},
      {5, "00E0", "50E-1"},
      {0, "0.0E+0", "0.0E+0"},
      {12, "0E", "12E"},
      {12, "0E+", "12E+"},
      {1234, "0E0 E0", "1E3 E0"},
      // Quoted text is copied without its quotes, and a quoted ";" divides no sections.
      {5, "0'x'", "5x"},
      {5, "0\"#,0%\"", "5#,0%"},
      {5, "0 'open", "5 open"},
      {-5, "0';';(0)", "(5)"},
      // A backslash copies the next unit.
      {5, "\\#0\\0", "#50"},
      {1234567, "0\\,000", "1234,567"},
      {5, "0\\", "5"},
  });
}

}  // namespace
}  // namespace vokuna
