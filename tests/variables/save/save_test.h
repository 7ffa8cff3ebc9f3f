#pragma once

#include "app/global_static.h"
#include "platform/exception.h"
#include "support/game_test.h"
#include "variables/variable_data.h"
#include "variables/variable_evaluator.h"

namespace vokuna {

// A game with code 7 and version 2 whose save operations a test calls directly.
class SaveTest : public GameTest {
 protected:
  SaveTest() { folder.Write("csv/GAMEBASE.CSV", "コード,7\nバージョン,2\n"); }

  // Runs `setup` and waits; each input then prints the formatted string `report`.
  void Play(const Bytes& setup, const Bytes& report = "") {
    Start("@SYSTEM_TITLE\n" + setup + "\nDO\nINPUTS\nPRINTFORML " + report + "\nLOOP 1\n");
    ASSERT_TRUE(game.IsWaiting()) << testing::PrintToString(Lines());
  }

  Bytes Report() {
    game.Input(u"");
    return Lines().back();
  }

  static VariableEvaluator& Variables() { return *GlobalStatic::VEvaluator; }

  // Loads the content as slot 0. The result is the type and message of the error, if there is one.
  Bytes LoadSlot(BytesView content) {
    folder.Write("save00.sav", content);
    try {
      Variables().LoadFrom(0);
      return "";
    } catch (const Exception& error) {
      return ToUtf8(Describe(error));
    }
  }
};

}  // namespace vokuna
