#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/front_end.h"

namespace vokuna {

class ResourcePreparation;
class SpriteManager;
class VokunaConsole;
class VokunaContent;

// What the console of one game believes to be its window. It owns the console, and once a frame carries the console's
// changes over to the view.
class MainWindow final : public FrontEnd {
 public:
  // A script must have run this long before the busy indicator shows.
  static constexpr uint32_t kBusyAfterMilliseconds = 1500;

  MainWindow(SpriteManager& textures, ResourcePreparation& resources, VokunaContent& view,
             std::function<void(bool)> show_busy);

  // Frees the whole game. No script may be running.
  ~MainWindow() override;

  // --- For whoever holds the interpreter lock ---

  void Init() override;
  void Refresh() override { dirty_ = true; }
  Size ScreenSize() const override { return screen_size_; }
  bool StopRequested() override { return stop_requested_.load(std::memory_order_relaxed); }
  std::shared_ptr<Texture> GetTexture(TextView path) override;
  std::shared_ptr<Texture> RequestTexture(TextView path) override;
  size_t WindowBytesOf(const ConsoleDisplayLine& line) const override;
  std::vector<Text> GetResourceCSVLines(TextView path) override;
  void ResourcePrepareSimple() override;
  void ResourceClear();

  // --- For the main thread ---

  // Null until the game has a console, and for good when start-up stopped before that.
  VokunaConsole* Console() const { return published_console_; }

  void SetScreenSize(Size size) { screen_size_ = size; }

  // Makes a running script quit within a moment.
  void RequestStop() { stop_requested_ = true; }

  // The player has answered, so the view is to show what the answer prints however far back it was read.
  void FollowAnswer();

  // While a script runs the view keeps what it shows, unless the player is skipping.
  void Update(bool skipping);

 private:
  void ShowProcess() { show_busy_(true); }
  void CheckProcess();

  SpriteManager& textures_;
  ResourcePreparation& resources_;
  VokunaContent& view_;
  std::function<void(bool)> show_busy_;

  std::unique_ptr<VokunaConsole> console_;
  std::atomic<VokunaConsole*> published_console_ = nullptr;
  std::atomic<bool> dirty_ = false;
  std::atomic<bool> stop_requested_ = false;
  alignas(8) std::atomic<Size> screen_size_{};
  std::optional<uint32_t> last_process_tic_;  // When the present run of the script was first seen.
};

}  // namespace vokuna
