#pragma once

#include <memory>
#include <optional>

#include "app/front_end.h"
#include "platform/exception.h"
#include "support/temporary_folder.h"

namespace vokuna {

class VokunaConsole;

// A game in a folder of its own, under a host that has no window and stops every run after some thousand lines, and
// the whole game once the input has had its time. The folder starts with a few names and a character, for scripts to
// refer to.
class FuzzGame final : public FrontEnd {
 public:
  FuzzGame();
  ~FuzzGame() override;

  // Loads the game and runs it up to its first wait. False when no console was made.
  bool Start(bool debug_mode = false);

  // Types one line after the other for as long as the game waits. As in a script case, "<timeout>" lets time run out.
  void Answer(BytesView lines);

  VokunaConsole& Console() const { return *console_; }

  void Init() override;
  void Refresh() override {}
  bool StopRequested() override;
  Size ScreenSize() const override { return {1280, 720}; }
  std::shared_ptr<Texture> GetTexture(TextView path) override;
  std::vector<Text> GetResourceCSVLines(TextView path) override;
  void ResourcePrepareSimple() override {}

  TemporaryFolder Folder;

 private:
  static constexpr int kPollsPerRun = 6;

  int polls_left_ = kPollsPerRun;
  std::unique_ptr<VokunaConsole> console_;
};

// What follows the line "-- NAME --" up to the next such line, which makes a script case an input as it stands.
std::optional<BytesView> Section(BytesView input, BytesView name);

// Faulty input may be answered with one of the interpreter's own errors, and with no other.
template <typename Action>
void MayRefuse(Action action) {
  try {
    action();
  } catch (const Exception&) {
  }
}

// Each target defines this. It is called with a new game, on the interpreter's stack.
void Fuzz(FuzzGame& game, BytesView input);

}  // namespace vokuna
