// Loads data and configuration files, and plays a game that uses what they set.

#include "fuzz_game.h"

namespace vokuna {
namespace {

// Each path is also the name of the input's section that fills it. A path without a section keeps
// what the game's constructor wrote, such as the "skill" in csv/ABL.CSV that the script looks up.
constexpr BytesView kFiles[] = {
    "vokuna.config",  "csv/_default.config", "csv/_fixed.config",     "debug/debug.config",   "macro.txt",
    "csv/ABL.CSV",    "csv/_Replace.csv",    "csv/_Rename.csv",       "csv/VariableSize.CSV", "csv/GAMEBASE.CSV",
    "csv/ITEM.CSV",   "csv/TRAIN.CSV",       "csv/PALAM.CSV",         "csv/STR.CSV",          "csv/CFLAG.CSV",
    "csv/CHARA0.CSV", "csv/CHARA1.CSV",      "resources/sprites.csv",
};

constexpr BytesView kScript = R"(@EVENTFIRST
DRAWLINE
PRINTFORMC %BARSTR(1, 3, 5)%%MONEYSTR(7)%{GETPALAMLV(200, 9)}{GETEXPLV(9, 5)}{GETNUM(ABL, "skill")}
PRINT_IMG "A"
HTML_PRINT "<p align='center'><img src='A' height='200'><shape type='rect' param='300'></p>"
ADDDEFCHARA
ADDVOIDCHARA
BEGIN SHOP
@USERSHOP
BEGIN TRAIN
@SHOW_SHOP
PRINT_SHOPITEM
PRINT_ITEM
@SHOW_STATUS
PRINT_ABL 0
PRINT_PALAM 0
UPCHECK
@COM0
RETURN 1
@USERCOM
SAVEDATA 0, "[[name]]"
LOADDATA 0
)";

}  // namespace

void Fuzz(FuzzGame& game, BytesView input) {
  for (const BytesView name : kFiles) {
    if (const auto content = Section(input, name)) game.Folder.Write(name, *content);
  }
  // This path is not among kFiles, so the input changes only what the script refers to and never
  // the script.
  game.Folder.Write("qsb/main.QSB", kScript);
  // A debug.config section also turns on debug mode. Answer needs the console, which a failed
  // start may not have made.
  if (game.Start(Section(input, "debug/debug.config").has_value())) game.Answer("1\n100\n0\n0\n\n500\n0\n\n999\n");
}

}  // namespace vokuna
