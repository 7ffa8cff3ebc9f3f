#pragma once

#include <initializer_list>

#include "app/errors.h"
#include "support/expressions.h"
#include "support/game_test.h"

namespace vokuna {

// A test that evaluates expressions in a game that waits for input. Script functions cannot run in that state.
class ExpressionTest : public GameTest {
 protected:
  struct Case {
    Bytes expression;
    // The value as text, or "error: " and the message of a script error.
    Bytes outcome;
  };

  // Starts a game whose title runs the statements and then waits.
  void StartAfter(const Bytes& statements) {
    Start("@SYSTEM_TITLE\n" + statements + "\nINPUT\nQUIT\n");
    ASSERT_TRUE(game.IsWaiting()) << testing::PrintToString(Lines());
  }

  static Bytes Evaluate(BytesView expression) {
    try {
      return ToUtf8(ValueOf(FromUtf8(expression)));
    } catch (const CodeVE& error) {
      return "error: " + ToUtf8(error.Message());
    }
  }

  // The cases run in order, so one may rely on the effects of those before it.
  static void Expect(std::initializer_list<Case> cases) {
    for (const Case& row : cases) EXPECT_EQ(Evaluate(row.expression), row.outcome) << row.expression;
  }
};

}  // namespace vokuna
