#include "frontend/headless/sprite_manager.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <new>

#include "app/desktop_services.h"
#include "console/content/sprite.h"
#include "frontend/headless/kept_pixels.h"
#include "frontend/headless/qt_values.h"
#include "platform/file_reading.h"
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
  periodic_tasks_ = {tasks_.Start(ServeRequests()), tasks_.Start(PassStillFrames())};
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

std::shared_ptr<TextureInfo> SpriteManager::GetTextureInfo(TextView path, Keep keep) {
  const std::optional<Key> key = KeyOf(path);
  if (!key) return nullptr;
  if (const auto entry = Find(*key)) return entry->texture;
  return Take(path, *key, ReadFile(path), keep);
}

// The file is read and its decoding claimed on the calling thread, where both count towards the game's memory, so that
// the main thread only decodes what fits. The caller waits meanwhile, so the request may lend it the file.
std::shared_ptr<TextureInfo> SpriteManager::GetTextureInfoOtherThread(TextView path, Keep keep) {
  const std::optional<Key> key = KeyOf(path);
  if (!key) return nullptr;
  if (Find(*key) || FindHeld(*key)) return AskMainThread([this, path, keep] { return GetTextureInfo(path, keep); });
  std::optional<Bytes> file = ReadFile(path);
  if (file) TextureInfo::ClaimDecoding(path, *file);
  return AskMainThread([&] { return Take(path, *key, std::move(file), keep); });
}

std::shared_ptr<TextureInfo> SpriteManager::GetRenderTextureOtherThread(int width, int height) {
  return AskMainThread([width, height] {
    QImage pixels(width, height, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    return pixels.isNull() ? nullptr : std::make_shared<TextureInfo>(Bytes(), QByteArray(), pixels);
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
  held_.clear();
}

std::optional<SpriteManager::Key> SpriteManager::KeyOf(TextView path) {
  const std::optional<FileIdentity> file = IdentityOf(path);
  if (!file) return std::nullopt;
  return Key{*file, TextureInfo::IsWebp(path)};
}

std::shared_ptr<SpriteManager::Entry> SpriteManager::Find(TextView path) const {
  const std::optional<Key> key = KeyOf(path);
  return key ? Find(*key) : nullptr;
}

std::shared_ptr<SpriteManager::Entry> SpriteManager::Find(const Key& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = texture_dict_.find(key);
  return found == texture_dict_.end() ? nullptr : found->second;
}

std::shared_ptr<TextureInfo> SpriteManager::FindHeld(const Key& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = held_.find(key);
  return found == held_.end() ? nullptr : found->second.lock();
}

// What someone still holds is not decoded again.
std::shared_ptr<TextureInfo> SpriteManager::Decode(TextView path, const Key& key, std::optional<Bytes> file) const {
  if (auto texture = FindHeld(key)) return texture;
  return file ? TextureInfo::Decode(path, std::move(*file)) : nullptr;
}

// A texture that was cached while the file was read is the one that stays.
std::shared_ptr<TextureInfo> SpriteManager::Take(TextView path, const Key& key, std::optional<Bytes> file, Keep keep) {
  if (const auto entry = Find(key)) return entry->texture;
  auto texture = Decode(path, key, std::move(file));
  if (!texture) return nullptr;
  if (keep == Keep::WhileHeld) {
    Hold(key, texture);
    return texture;
  }
  return Register(path, key, texture)->texture;
}

// When the file was registered while it was being read, the earlier entry stays.
std::shared_ptr<SpriteManager::Entry> SpriteManager::Register(TextView path, const Key& key,
                                                              std::shared_ptr<TextureInfo> texture) {
  const auto entry = std::make_shared<Entry>();
  entry->texture = std::move(texture);
  entry->path = path;
  entry->pasttime = tasks_.Now() + idle_seconds_;
  const std::lock_guard lock(mutex_);
  held_.erase(key);
  return texture_dict_.try_emplace(key, entry).first->second;
}

// Entries that nobody holds any more are dropped as new ones come, so that the list stays as long as what is held.
void SpriteManager::Hold(const Key& key, const std::shared_ptr<TextureInfo>& texture) {
  const std::lock_guard lock(mutex_);
  std::erase_if(held_, [](const auto& item) { return item.second.expired(); });
  held_[key] = texture;
}

SpriteManager::SpritePtr SpriteManager::Cut(const std::shared_ptr<Entry>& entry, const ASprite& sprite) {
  const Rectangle& source = static_cast<const ASpriteSingle&>(sprite).SrcRectangle;
  const QRect clipped = GenericUtils::ToToolkitRect(source, entry->texture->Size());
  std::shared_ptr<SpritePixels>& pixels = entry->sprites[sprite.Name];
  if (!pixels) pixels = std::make_shared<SpritePixels>(entry->texture, clipped);
  ++entry->refcount;
  const auto give_back = [this, entry](const SpriteInfo* info) {
    --entry->refcount;
    entry->pasttime = tasks_.Now() + idle_seconds_;
    delete info;
  };
  return {new SpriteInfo{entry->texture, pixels->Rectangle(), pixels}, give_back};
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
  Logger::Info(Concat(u"Unload Texture ", idle->second->path));
  texture_dict_.erase(idle);
}

FrameTask SpriteManager::Load(std::shared_ptr<Bitmap> bitmap) {
  const Text path = bitmap->Path();
  // A picture that does not fit into memory is not drawn, as one that cannot be read.
  auto read = std::async(std::launch::async, [path] {
    const std::optional<Key> key = KeyOf(path);
    std::optional<Bytes> file;
    try {
      file = ReadFile(path);
    } catch (const std::bad_alloc&) {
    }
    return std::pair(key, std::move(file));
  });
  do {
    co_await NextFrame();
  } while (read.wait_for(std::chrono::seconds(0)) != std::future_status::ready);

  auto [key, file] = read.get();
  std::shared_ptr<Entry> entry = key ? Find(*key) : nullptr;
  try {
    if (!entry && key) {
      if (auto texture = Decode(path, *key, std::move(file))) entry = Register(path, *key, std::move(texture));
    }
  } catch (const std::bad_alloc&) {
  }
  if (entry) bitmap->SetSize(entry->texture->Size());
  const std::vector<CallbackInfo> waiting = std::move(loading_set_.extract(path).mapped());
  for (const CallbackInfo& request : waiting) request.callback(entry ? Cut(entry, *request.sprite) : nullptr);
}

FrameTask SpriteManager::ServeRequests() {
  for (;;) {
    co_await NextFrame();
    // A picture that does not fit into memory is refused to the worker that asked, which reports the memory error.
    for (TextureRequest& request : TakeRequests()) {
      try {
        request.answer.set_value(request.source());
      } catch (const std::bad_alloc&) {
        request.answer.set_exception(std::current_exception());
      }
    }
  }
}

FrameTask SpriteManager::PassStillFrames() {
  for (;;) {
    co_await NextFrame();
    KeptPixels::Frame::PassStill();
  }
}

FrameTask SpriteManager::UnloadIdleTextures() {
  for (;;) {
    co_await WaitSeconds(kUnloadCycleSeconds);
    UnloadOneIdleTexture();
  }
}

}  // namespace vokuna
