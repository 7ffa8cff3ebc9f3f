#include "frontend/headless/sprite_manager.h"

#include <algorithm>
#include <chrono>

#include "app/desktop_services.h"
#include "console/content/sprite.h"
#include "frontend/headless/qt_values.h"
#include "platform/files.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// One texture at most goes in each cycle, so that unloading never costs a frame.
constexpr double kUnloadCycleSeconds = 15;

std::optional<double> IdleSecondsFor(int system_memory_megabytes) {
  if (system_memory_megabytes <= 4096) return 300;
  if (system_memory_megabytes <= 8192) return 600;
  return std::nullopt;
}

}  // namespace

void SpriteManager::Init(int system_memory_megabytes) {
  for (const TaskHost::Handle task : periodic_tasks_) tasks_.Stop(task);
  periodic_tasks_ = {tasks_.Start(ServeRequests())};
  if (const auto seconds = IdleSecondsFor(system_memory_megabytes)) {
    idle_seconds_ = *seconds;
    periodic_tasks_.push_back(tasks_.Start(UnloadIdleTextures()));
  }
  const std::lock_guard lock(mutex_);
  serving_ = true;
}

void SpriteManager::GetSprite(const std::shared_ptr<ASprite>& sprite, SpriteCallback callback) {
  // An animation's frames belong to the worker, so not even its bitmap is asked for.
  const auto bitmap = dynamic_cast<ASpriteSingle*>(sprite.get()) ? sprite->Bitmap() : nullptr;
  if (!bitmap) return callback(nullptr);

  if (const auto entry = Find(bitmap->Path())) {
    bitmap->SetSize(entry->texture->Size());
    return callback(Cut(entry, *sprite));
  }
  std::vector<CallbackInfo>& waiting = loading_set_[bitmap->Path()];
  waiting.push_back({sprite, std::move(callback)});
  if (waiting.size() == 1) tasks_.Start(Load(bitmap));
}

std::shared_ptr<TextureInfo> SpriteManager::GetTextureInfo(TextView path) {
  auto entry = Find(path);
  if (!entry) entry = Register(path, ReadFile(path));
  return entry ? entry->texture : nullptr;
}

std::shared_ptr<TextureInfo> SpriteManager::GetTextureInfoOtherThread(TextView path) {
  return AskMainThread([this, path] { return GetTextureInfo(path); });
}

std::shared_ptr<TextureInfo> SpriteManager::GetRenderTextureOtherThread(int width, int height) {
  return AskMainThread([width, height] {
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    return pixels.isNull() ? nullptr : std::make_shared<TextureInfo>(QByteArray(), QByteArray(), pixels);
  });
}

std::shared_ptr<TextureInfo> SpriteManager::AskMainThread(TextureSource source) {
  std::unique_lock lock(mutex_);
  if (!serving_) return nullptr;
  requests_.push_back({std::move(source), {}});
  auto answer = requests_.back().answer.get_future();
  lock.unlock();
  return answer.get();
}

void SpriteManager::ReleaseWaiters() {
  const std::lock_guard lock(mutex_);
  serving_ = false;
  for (TextureRequest& request : requests_) request.answer.set_value(nullptr);
  requests_.clear();
}

void SpriteManager::ForceClear() {
  const std::lock_guard lock(mutex_);
  texture_dict_.clear();
}

std::shared_ptr<SpriteManager::Entry> SpriteManager::Find(TextView path) const {
  const std::lock_guard lock(mutex_);
  const auto found = texture_dict_.find(path);
  return found == texture_dict_.end() ? nullptr : found->second;
}

// When the path was registered while this file was being read, the earlier entry stays.
std::shared_ptr<SpriteManager::Entry> SpriteManager::Register(TextView path, const std::optional<Bytes>& file) {
  const auto entry = std::make_shared<Entry>();
  if (file) entry->texture = TextureInfo::Decode(path, *file);
  if (!entry->texture) return nullptr;
  entry->pasttime = tasks_.Now() + idle_seconds_;
  const std::lock_guard lock(mutex_);
  return texture_dict_.try_emplace(Text(path), entry).first->second;
}

SpriteManager::SpritePtr SpriteManager::Cut(const std::shared_ptr<Entry>& entry, const ASprite& sprite) {
  const Rectangle& source = static_cast<const ASpriteSingle&>(sprite).SrcRectangle;
  const QRect clipped = GenericUtils::ToToolkitRect(source, entry->texture->Size());
  const QRect rectangle = entry->sprites.try_emplace(sprite.Name, clipped).first->second;
  ++entry->refcount;
  const auto give_back = [this, entry](const SpriteInfo* info) {
    --entry->refcount;
    entry->pasttime = tasks_.Now() + idle_seconds_;
    delete info;
  };
  return {new SpriteInfo{entry->texture, rectangle}, give_back};
}

std::vector<SpriteManager::TextureRequest> SpriteManager::TakeRequests() {
  const std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

void SpriteManager::UnloadOneIdleTexture() {
  const std::lock_guard lock(mutex_);
  const auto idle = std::find_if(texture_dict_.begin(), texture_dict_.end(), [this](const auto& item) {
    return item.second->refcount == 0 && item.second->pasttime <= tasks_.Now();
  });
  if (idle == texture_dict_.end()) return;
  Logger::Info(Concat(u"Unload Texture ", idle->first));
  texture_dict_.erase(idle);
}

FrameTask SpriteManager::Load(std::shared_ptr<Bitmap> bitmap) {
  const Text path = bitmap->Path();
  auto file = std::async(std::launch::async, [path] { return ReadFile(path); });
  do {
    co_await NextFrame();
  } while (file.wait_for(std::chrono::seconds(0)) != std::future_status::ready);

  const auto entry = Register(path, file.get());
  if (entry) bitmap->SetSize(entry->texture->Size());
  const std::vector<CallbackInfo> waiting = std::move(loading_set_.extract(path).mapped());
  for (const CallbackInfo& request : waiting) request.callback(entry ? Cut(entry, *request.sprite) : nullptr);
}

FrameTask SpriteManager::ServeRequests() {
  for (;;) {
    co_await NextFrame();
    for (TextureRequest& request : TakeRequests()) request.answer.set_value(request.source());
  }
}

FrameTask SpriteManager::UnloadIdleTextures() {
  for (;;) {
    co_await WaitSeconds(kUnloadCycleSeconds);
    UnloadOneIdleTexture();
  }
}

}  // namespace vokuna
