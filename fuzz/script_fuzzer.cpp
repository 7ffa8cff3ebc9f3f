// Loads a script with its header and options, and plays it.

#include "console/vokuna_console.h"
#include "fuzz_game.h"

namespace vokuna {

void Fuzz(FuzzGame& game, BytesView input) {
  for (const BytesView name : {"qsb/main.QSB", "qsb/game.QSH", "csv/_Rename.csv", "vokuna.config"}) {
    if (const auto content = Section(input, name)) game.Folder.Write(name, *content);
  }
  // Otherwise one unreadable line, which most mutations make, would keep all the others from running.
  game.Folder.Write("csv/_default.config", "CompatiErrorLine:YES\nUseDebugCommand:YES\n");
  if (!game.Start(Section(input, "arguments").has_value())) return;

  const BytesView answers = Section(input, "input").value_or("0\n1\n\n<timeout>\n");
  game.Answer(answers);
  if (Section(input, "reload") && game.Console().IsWaitingInput()) {
    game.Console().ReloadQsb();
    game.Answer(answers);
  }
  if (Section(input, "title")) game.Console().GotoTitle();
}

}  // namespace vokuna
