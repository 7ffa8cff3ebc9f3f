// Plays a game from standard input and prints what its console holds at the end.

#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>

#include "app/desktop_services.h"
#include "app/errors.h"
#include "app/messages.h"
#include "app/program.h"
#include "console/display_line.h"
#include "console/vokuna_console.h"
#include "platform/encoding.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "support/headless_game.h"
#include "support/toolkit.h"

namespace vokuna {
namespace {

enum ExitCode { kQuit = 0, kError = 1, kUnstarted = 2, kWaiting = 3 };

ExitCode Replay(TextView folder, std::span<const Text> args) {
  // When start-up stops, its last words are the reason.
  Text last_notice;
  Logger::info = [&](TextView notice) { last_notice = notice; };
  // The driver's own start-up counts towards the budget too, and a budget too small for it ends the start as one too
  // small for the game does.
  std::optional<HeadlessGame> started_game;
  try {
    started_game.emplace();
    if (!started_game->Start(folder, args)) started_game.reset();
  } catch (const std::bad_alloc&) {
    const MemoryBudget::Granted granted;
    started_game.reset();
    last_notice = Concat(NoMemoryMessage(), u'\n', kStartUpEnded);
  }
  Logger::info = nullptr;
  if (!started_game) {
    const MemoryBudget::Granted granted;
    std::cerr << ToUtf8(last_notice) << '\n';
    return kUnstarted;
  }
  HeadlessGame& game = *started_game;

  for (Bytes line; game.IsWaiting() && std::getline(std::cin, line);) game.Input(FromUtf8(line));
  // A game that has filled its budget can still be shown whole.
  {
    const MemoryBudget::Granted granted;
    for (const auto& line : game.Console().SnapshotDisplayLines()) std::cout << ToUtf8(line->ToString()) << '\n';
  }
  if (game.IsWaiting()) return kWaiting;
  return game.Console().IsError() ? kError : kQuit;
}

}  // namespace
}  // namespace vokuna

int main(int argc, char** argv) {
  using namespace vokuna;
  if (argc < 2) {
    std::cerr << "usage: vokuna-replay GAME_FOLDER [ARGUMENT...]\n";
    return kUnstarted;
  }
  if (const std::optional<Text> unfit = Program::UnfitSystem()) {
    std::cerr << ToUtf8(*unfit) << '\n';
    return kUnstarted;
  }
  const Toolkit toolkit(argc, argv);
  // Tests give the game a memory budget through limit files of their own.
  if (const char* root = std::getenv("VOKUNA_TEST_SYSTEM_ROOT")) MemoryBudget::SetSystemRoot(root);
  // Made before the game's thread, whose every allocation counts towards the budget.
  const Text folder = FromFileName(argv[1]);
  std::vector<Text> args;
  for (int i = 2; i < argc; ++i) args.push_back(FromFileName(argv[i]));

  ExitCode code = kUnstarted;
  RunOnLargeStack([&] { code = Replay(folder, args); });
  return code;
}
