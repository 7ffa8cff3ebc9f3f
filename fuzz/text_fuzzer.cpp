// Treats one text as markup, as a printed line with buttons, and as what a player types at each kind of prompt.

#include <cstdlib>

#include "console/markup/html_manager.h"
#include "console/vokuna_console.h"
#include "fuzz_game.h"
#include "platform/encoding.h"

namespace vokuna {
namespace {

constexpr BytesView kScript = R"(@SYSTEM_TITLE
ADDCHARA 0
$AGAIN
INPUTS
INPUT 3
WAIT
ONEINPUTS
TINPUT 1000, 2
GOTO AGAIN
)";

}  // namespace

void Fuzz(FuzzGame& game, BytesView input) {
  game.Folder.Write("vokuna.config", "UseDebugCommand:YES\nWindowX:200\n");
  game.Folder.Write("resources/sprites.csv", "A,A.PNG\n");
  game.Folder.Write("qsb/main.QSB", kScript);
  if (!game.Start()) std::abort();

  VokunaConsole& console = game.Console();
  const Text text = FromUtf8(input);
  if (HtmlManager::Unescape(HtmlManager::Escape(text)) != text) std::abort();
  HtmlManager::HtmlTagSplit(text);
  MayRefuse([&] { HtmlManager::Html2PlainText(text); });
  MayRefuse([&] { console.PrintHtml(text); });
  console.Print(text);
  console.NewLine();
  HtmlManager::DisplayLine2Html(console.SnapshotDisplayLines(), true);
  game.Answer(input);
}

}  // namespace vokuna
