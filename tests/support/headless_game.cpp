#include "support/headless_game.h"

#include "app/program.h"
#include "app/timer.h"
#include "console/vokuna_console.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// The console looks at its time limit only this often.
constexpr Int kTimerIntervalMilliseconds = 10;

}  // namespace

HeadlessGame::HeadlessGame() = default;
HeadlessGame::~HeadlessGame() = default;

bool HeadlessGame::Start(TextView folder, std::span<const Text> args) {
  console_.reset();
  Sys::SetWorkFolder(folder.starts_with(u'/') ? u"/" : u".");
  Sys::SetSourceFolder(folder);
  Program::debugMode = false;
  return Program::Main(*this, args);
}

void HeadlessGame::Init() {
  console_ = std::make_unique<VokunaConsole>(*this);
  console_->Initialize();
}

bool HeadlessGame::IsWaiting() const { return console_->IsWaitingInput(); }

void HeadlessGame::Input(TextView line) {
  if (line != kTimeoutLine) {
    console_->PressEnterKey(false, line, false);
  } else if (const std::optional<Int> remaining = console_->RemainingTime()) {
    AdvanceMonotonicClock(std::max(*remaining, kTimerIntervalMilliseconds));
    Timer::Update();
  }
}

std::vector<Text> HeadlessGame::Lines() const {
  std::vector<Text> lines;
  for (const auto& line : console_->SnapshotDisplayLines()) lines.push_back(line->ToString());
  return lines;
}

std::shared_ptr<Texture> HeadlessGame::GetTexture(TextView) { return nullptr; }

std::vector<Text> HeadlessGame::GetResourceCSVLines(TextView path) {
  const Text content = Replace(ReadTextFile(path).value_or(u""), u"\\", u"/");
  const std::vector<TextView> lines = SplitLines(content);
  return {lines.begin(), lines.end()};
}

}  // namespace vokuna
