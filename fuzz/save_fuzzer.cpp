// Reads one file as a save slot, as the global file and as both kinds of data file. Whatever state that leaves must
// then survive being saved and loaded.

#include <array>
#include <cstdlib>
#include <fstream>

#include "app/config.h"
#include "app/global_static.h"
#include "fuzz_game.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "variables/variable_evaluator.h"

namespace vokuna {
namespace {

// The variables that the seeds hold, in every shape that a file can have.
constexpr BytesView kHeader = R"(#DIM SAVEDATA ROW, 4
#DIM SAVEDATA GRID, 3, 3
#DIM SAVEDATA CUBE, 2, 2, 2
#DIMS SAVEDATA WORDS, 4
#DIM GLOBAL SAVEDATA SEEN, 3, 3
#DIMS GLOBAL SAVEDATA NOTES, 4
)";

// Only binary saves hold these, so the text seeds come from a game that declares them without saving them.
constexpr BytesView kSavedInBinary = R"(#DIMS SAVEDATA PAGE, 2, 2
#DIMS SAVEDATA BOOK, 2, 2, 2
#DIM CHARADATA SAVEDATA MOOD, 2, 2
#DIMS CHARADATA SAVEDATA DIARY, 2
)";
constexpr BytesView kNotSavedInText = R"(#DIMS PAGE, 2, 2
#DIMS BOOK, 2, 2, 2
#DIM CHARADATA MOOD, 2, 2
#DIMS CHARADATA DIARY, 2
)";

// Gives every one of them, and some of the system's own, a value.
constexpr BytesView kScript = R"(@SYSTEM_TITLE
INPUT
ADDCHARA 0
ROW:1 = -1, 300, 70000
GRID:1:2 = 1p40
CUBE:1:0:1 = 5
WORDS:2 = word
PAGE:1:1 = page
BOOK:1:0:1 = book
SEEN:2:0 = 6
NOTES:1 = note
MOOD:0:1:1 = 7
DIARY:0:1 = diary
CDFLAG:0:0:0 = 8
CSTR:0:2 = text
DITEMTYPE:1:2 = 9
TA:1:2:3 = 10
GLOBAL:3 = 11
GLOBALS:1 = global
WAIT
)";

// Has the interpreter write a file of each kind in each format. The seeds lie outside the game folder, where the
// interpreter's own writing cannot reach.
void WriteSeeds(FuzzGame& game, TextView folder) {
  for (const bool binary : {true, false}) {
    if (!binary) {
      game.Folder.Write("vokuna.config", "");
      game.Folder.Write("qsb/binary.QSH", kNotSavedInText);
      if (!game.Start()) std::abort();
    }
    game.Answer("0");
    VariableEvaluator& evaluator = *GlobalStatic::VEvaluator;
    if (!evaluator.SaveTo(0, u"comment")) std::abort();
    evaluator.SaveGlobal();
    evaluator.SaveChara(u"a", u"comment", std::array{0});
    for (const BytesView name : {"save00.sav", "global.sav", "dat/chara_a.dat"}) {
      const Text seed = Concat(folder, binary ? u"/binary-" : u"/text-", FileNameOf(FromUtf8(name)));
      std::ofstream(ToUtf8(seed), std::ios::binary) << game.Folder.Read(name);
    }
  }
}

}  // namespace

void Fuzz(FuzzGame& game, BytesView input) {
  for (const BytesView name : {"save00.sav", "global.sav", "dat/chara_a.dat", "dat/var_a.dat"}) {
    game.Folder.Write(name, input);
  }
  game.Folder.Write("vokuna.config", "SystemSaveInBinary:YES\n");
  game.Folder.Write("qsb/game.QSH", kHeader);
  game.Folder.Write("qsb/binary.QSH", kSavedInBinary);
  game.Folder.Write("qsb/main.QSB", kScript);
  if (!game.Start()) std::abort();
  if (const char* folder = std::getenv("VOKUNA_WRITE_SEEDS")) return WriteSeeds(game, FromUtf8(folder));

  VariableEvaluator& evaluator = *GlobalStatic::VEvaluator;
  evaluator.CheckData(0, VyrSaveFileType::Normal);
  MayRefuse([&] { evaluator.LoadFrom(0); });
  MayRefuse([&] { evaluator.LoadChara(u"a"); });
  MayRefuse([&] { evaluator.LoadVariable(u"a"); });
  evaluator.LoadGlobal();
  if (evaluator.SaveTo(1, u"")) evaluator.LoadFrom(1);
}

}  // namespace vokuna
