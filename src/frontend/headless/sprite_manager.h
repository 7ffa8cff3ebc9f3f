#pragma once

#include <QRect>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "frontend/headless/sprite_pixels.h"
#include "frontend/headless/task_host.h"
#include "frontend/headless/texture_info.h"
#include "platform/file_reading.h"
#include "platform/text_map.h"

namespace vokuna {

class ASprite;

// A rectangle of a cached texture, and what the window draws it from. The texture counts as in use until the last
// pointer to this is dropped.
struct SpriteInfo {
  std::shared_ptr<TextureInfo> parent;
  QRect rectangle;
  std::shared_ptr<SpritePixels> pixels;  // Shared by all the sprites of its name.
};

// The texture cache: it decodes each image file once, however its path is spelt, cuts sprites from it for the view
// and unloads it when it has been idle for long. Meanwhile the memory budget may have back the pixels of what it
// keeps, which are decoded again when they are next drawn. It belongs to the main thread, except where an operation
// says otherwise, and outlives the sprites that it hands out.
class SpriteManager {
 public:
  using SpritePtr = std::shared_ptr<const SpriteInfo>;
  using SpriteCallback = std::function<void(SpritePtr)>;

  // How long a texture that is decoded for a caller stays: in the cache until it has been idle for long, or only for
  // as long as someone holds it, the caller, another caller or a sprite.
  enum class Keep { Cached, WhileHeld };

  explicit SpriteManager(TaskHost& tasks) : tasks_(tasks) {}

  // Starts to serve the worker, to hold what the window keeps to its bound while the window is still and, unless the
  // device has memory to spare, to unload idle textures.
  void Init(int system_memory_megabytes);

  // Answers at once when the file is cached, and otherwise in a later frame. The answer is null for an animation and
  // for a sprite whose image cannot be had, or does not fit into memory.
  void GetSprite(const std::shared_ptr<ASprite>& sprite, SpriteCallback callback);

  // Decodes on the calling thread, which may be any. Null when the file is missing or is no image.
  std::shared_ptr<TextureInfo> GetTextureInfo(TextView path, Keep keep = Keep::Cached);

  // The same for the worker, which reads the file and claims its decoding, and then waits while the main thread
  // decodes in its next frame.
  std::shared_ptr<TextureInfo> GetTextureInfoOtherThread(TextView path, Keep keep = Keep::Cached);

  // A transparent texture for the worker, which waits likewise. It is not cached. Null for an impossible size.
  std::shared_ptr<TextureInfo> GetRenderTextureOtherThread(int width, int height);

  // Answers the worker with null, now and until the next Init, so that it can be joined.
  void ReleaseWaiters();

  void ForceClear();

  bool IsCached(TextView path) const { return Find(path) != nullptr; }

 private:
  // A file, by what the system says of it, and whether its name asks for the one format that is told by the name.
  struct Key {
    FileIdentity file;
    bool webp = false;

    // Clang-tidy takes the zero that the comparison's result is checked against for a null pointer.
    auto operator<=>(const Key&) const = default;  // NOLINT(modernize-use-nullptr)
  };

  // Only the texture is touched by other threads.
  struct Entry {
    std::shared_ptr<TextureInfo> texture;
    Text path;  // The first of its names.
    TextMap<std::shared_ptr<SpritePixels>> sprites;
    int refcount = 0;
    double pasttime = 0;  // When it may be unloaded, if nothing uses it.
  };

  struct CallbackInfo {
    std::shared_ptr<ASprite> sprite;
    SpriteCallback callback;
  };

  using TextureSource = std::function<std::shared_ptr<TextureInfo>()>;

  struct TextureRequest {
    TextureSource source;
    std::promise<std::shared_ptr<TextureInfo>> answer;
  };

  static std::optional<Key> KeyOf(TextView path);
  std::shared_ptr<Entry> Find(TextView path) const;
  std::shared_ptr<Entry> Find(const Key& key) const;
  std::shared_ptr<TextureInfo> FindHeld(const Key& key) const;
  std::shared_ptr<TextureInfo> Decode(TextView path, const Key& key, std::optional<Bytes> file) const;
  std::shared_ptr<TextureInfo> Take(TextView path, const Key& key, std::optional<Bytes> file, Keep keep);
  std::shared_ptr<Entry> Register(TextView path, const Key& key, std::shared_ptr<TextureInfo> texture);
  void Hold(const Key& key, const std::shared_ptr<TextureInfo>& texture);
  SpritePtr Cut(const std::shared_ptr<Entry>& entry, const ASprite& sprite);
  std::shared_ptr<TextureInfo> AskMainThread(TextureSource source);
  std::vector<TextureRequest> TakeRequests();
  void UnloadOneIdleTexture();

  FrameTask Load(std::shared_ptr<Bitmap> bitmap);
  FrameTask ServeRequests();
  FrameTask PassStillFrames();
  FrameTask UnloadIdleTextures();

  TaskHost& tasks_;
  std::vector<TaskHost::Handle> periodic_tasks_;
  TextMap<std::vector<CallbackInfo>> loading_set_;
  std::atomic<double> idle_seconds_ = 300;

  mutable std::mutex mutex_;  // Guards the four members below.
  std::map<Key, std::shared_ptr<Entry>> texture_dict_;
  // What is not cached but held elsewhere, so that a second caller shares it.
  std::map<Key, std::weak_ptr<TextureInfo>> held_;
  std::vector<TextureRequest> requests_;
  bool serving_ = false;
};

}  // namespace vokuna
