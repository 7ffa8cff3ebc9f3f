#pragma once

#include "console/vokuna_console.h"
#include "platform/text.h"
#include "support/game_test.h"

namespace vokuna {

// A test that prints on the console of a waiting game. With the default settings a half-width character is 9 pixels
// wide, and 84 of them fit the drawable width of 757.
class ConsoleTest : public GameTest {
 protected:
  static constexpr size_t kColumns = 84;

  // Starts the game and takes the loading messages away.
  void StartBlank(BytesView script = "@SYSTEM_TITLE\nINPUT\nQUIT\n") {
    Start(script);
    Console().ClearDisplay();
  }

  VokunaConsole& Console() const { return game.Console(); }
  DisplayLinePtr Line(int index) const { return Console().GetDisplayLinesForuVokuna(index); }

  // The units of a line: "text" for a plain one and "text=input" for a button.
  std::vector<Bytes> Units(int index) const {
    std::vector<Bytes> units;
    for (const ConsoleButtonString& unit : Line(index)->Buttons()) {
      units.push_back(ToUtf8(unit.IsButton ? Concat(unit.ToString(), u'=', unit.Inputs) : unit.ToString()));
    }
    return units;
  }
};

}  // namespace vokuna
