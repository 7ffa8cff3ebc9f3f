#pragma once

#include <memory>
#include <span>
#include <vector>

#include "app/front_end.h"

namespace vokuna {

class VokunaConsole;

// A game played through the same code as in the app, but with no window and with timers that stand still.
// One may exist at a time.
class HeadlessGame : public FrontEnd {
 public:
  // The input line that lets the running time limit pass.
  static constexpr TextView kTimeoutLine = u"<timeout>";

  HeadlessGame();
  ~HeadlessGame() override;

  // Loads the game and runs it up to its first wait. False when no console was made.
  bool Start(TextView folder, std::span<const Text> args = {}) {
    Enter(folder);
    return Launch(args);
  }

  // The two halves of Start: what the app does on its own thread when a game is chosen, and what the interpreter's
  // thread then does.
  void Enter(TextView folder);
  bool Launch(std::span<const Text> args = {});

  VokunaConsole& Console() const { return *console_; }
  bool IsWaiting() const;

  // Answers the wait and runs up to the next one.
  void Input(TextView line);

  // Asks the texture cache for every picture of the stored lines and makes what each is drawn from at its size, as the
  // window does to draw them, and holds what it answers until the next call. As in the window, nothing of this is
  // refused but what the decodes and the copies claim. Returns how many pictures it was given and could draw.
  size_t DrawPictures();

  // The text of every stored display line, and the same in UTF-8, so that a failure can be read.
  std::vector<Text> Lines() const;
  std::vector<Bytes> Utf8Lines() const;

  void Init() override;
  void Refresh() override {}
  Size ScreenSize() const override { return {1280, 720}; }
  std::shared_ptr<Texture> GetTexture(TextView path) override;
  std::shared_ptr<Texture> RequestTexture(TextView path) override;
  std::vector<Text> GetResourceCSVLines(TextView path) override;
  void ResourcePrepareSimple() override;

 private:
  // The app's own texture cache and resource preparation, with preferences that are not kept.
  struct Content;

  std::unique_ptr<Content> content_;
  std::unique_ptr<VokunaConsole> console_;
};

}  // namespace vokuna
