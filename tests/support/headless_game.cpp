/*
 * Plays a game with no window by acting as the front end that Program::Main is given. Enter must
 * come before Launch: it drops the old console, sets the folders and makes the Content that Launch
 * and the texture calls use. Init makes the console, on which waiting, input and the stored lines
 * depend. DrawPictures takes the window's part and steps the task host itself until the sprites
 * have arrived.
 */
#include "support/headless_game.h"

#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "app/program.h"
#include "app/timer.h"
#include "console/button_string.h"
#include "console/display_line.h"
#include "console/image_part.h"
#include "console/vokuna_console.h"
#include "frontend/headless/config_maps.h"
#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/resource_preparation.h"
#include "frontend/headless/sprite_manager.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/memory.h"

namespace vokuna {
namespace {

// The console looks at its time limit only this often.
constexpr Int kTimerIntervalMilliseconds = 10;

// Far more frames, of a millisecond at least, than reading and decoding the pictures of a test's game takes.
constexpr int kMostFramesPerDrawing = 100'000;

// Makes what the window draws the sprite from where it covers `size` pixels, and holds the sprite unless what it is
// drawn from does not fit, as the window leaves such a picture out.
void Draw(SpriteManager::SpritePtr sprite, QSizeF size, std::vector<SpriteManager::SpritePtr>& drawn) {
  // A sprite with an empty rectangle needs no pixels but still counts as drawn.
  if (!sprite->rectangle.isEmpty()) {
    try {
      KeptPixels::Frame::DrawsFrom(sprite->pixels->For(size).pixels);
    } catch (const std::bad_alloc&) {
      return;
    }
  }
  drawn.push_back(std::move(sprite));
}

}  // namespace

// The order of the members matters: textures is built from tasks, and resources from preferences.
// Destruction runs in reverse, so the held sprites go before the cache and the cache before its
// task host.
struct HeadlessGame::Content {
  TaskHost tasks;
  Preferences preferences;
  SpriteManager textures{tasks};
  ResourcePreparation resources{preferences};
  std::vector<SpriteManager::SpritePtr> drawn;
};

HeadlessGame::HeadlessGame() { LoadConfigMaps(); }
HeadlessGame::~HeadlessGame() {
  console_.reset();
  Sys::LeaveSourceFolder();
}

void HeadlessGame::Enter(TextView folder) {
  // The old console goes first, while the folders and the content it ran with are still in place.
  console_.reset();
  // An absolute folder such as "/tmp/game" gets "/" as its work folder, a relative one ".".
  Sys::SetWorkFolder(folder.starts_with(u'/') ? u"/" : u".");
  Sys::SetSourceFolder(folder);
  // The flag is static, so a value left by an earlier game would carry over.
  Program::debugMode = false;
  content_ = std::make_unique<Content>();
  content_->resources.ResourcePrepare();
}

bool HeadlessGame::Launch(std::span<const Text> args) {
  const bool started = Program::Main(*this, args) == Program::StartResult::Started;
  // Cleared whether or not the game started. The textures stay, for DrawPictures and GetTexture.
  content_->resources.ResourceClear();
  return started;
}

void HeadlessGame::Init() {
  // Assigned before Initialize runs, so that Console() is already usable during it.
  console_ = std::make_unique<VokunaConsole>(*this);
  console_->Initialize();
}

bool HeadlessGame::IsWaiting() const { return console_->IsWaitingInput(); }

void HeadlessGame::Input(TextView line) {
  if (line != kTimeoutLine) {
    console_->PressEnterKey(false, line, false);
  } else if (const std::optional<Int> remaining = console_->RemainingTime()) {
    // With 500 ms left the clock moves by 500, with 3 ms left by 10, so that at least one timer
    // interval has passed when Update runs. With no limit running, the line does nothing.
    AdvanceMonotonicClock(std::max(*remaining, kTimerIntervalMilliseconds));
    Timer::Update();
  }
}

size_t HeadlessGame::DrawPictures() {
  const MemoryBudget::Granted granted;
  const KeptPixels::Frame frame;
  content_->drawn.clear();
  // The callbacks share the count, so one that runs after the wait below has given up still has it
  // to decrement.
  const auto waiting = std::make_shared<int>(0);
  for (const auto& line : console_->SnapshotDisplayLines()) {
    for (const ConsoleButtonString& unit : line->Buttons()) {
      for (const auto& part : unit.StrArray) {
        const auto* image = dynamic_cast<const ConsoleImagePart*>(part.get());
        if (!image || !image->Image) continue;
        // Raised before the request, so that a callback that runs at once cannot take the count
        // below zero.
        ++*waiting;
        // Width and height may be negative; -40 by 30 asks for 40 by 30.
        const QSizeF size(std::abs(image->dest_rect.Width), std::abs(image->dest_rect.Height));
        content_->textures.GetSprite(image->Image, [this, waiting, size](SpriteManager::SpritePtr sprite) {
          --*waiting;
          if (sprite) Draw(std::move(sprite), size, content_->drawn);
        });
      }
    }
  }
  // A picture that never arrives ends the wait after 100,000 sleeps, at least 100 seconds, and is
  // not counted.
  for (int frame = 0; *waiting > 0 && frame < kMostFramesPerDrawing; ++frame) {
    content_->tasks.Step(0);
    if (*waiting > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return content_->drawn.size();
}

std::vector<Text> HeadlessGame::Lines() const {
  std::vector<Text> lines;
  for (const auto& line : console_->SnapshotDisplayLines()) lines.push_back(line->ToString());
  return lines;
}

std::vector<Bytes> HeadlessGame::Utf8Lines() const {
  std::vector<Bytes> lines;
  for (const Text& line : Lines()) lines.push_back(ToUtf8(line));
  return lines;
}

std::shared_ptr<Texture> HeadlessGame::GetTexture(TextView path) { return content_->textures.GetTextureInfo(path); }

std::shared_ptr<Texture> HeadlessGame::RequestTexture(TextView path) {
  return content_->textures.GetTextureInfo(path, SpriteManager::Keep::WhileHeld);
}

std::vector<Text> HeadlessGame::GetResourceCSVLines(TextView path) {
  return content_->resources.GetResourceCSVLines(path);
}

void HeadlessGame::ResourcePrepareSimple() { content_->resources.ResourcePrepareSimple(); }

}  // namespace vokuna
