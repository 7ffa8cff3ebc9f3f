#include "console/content/app_contents.h"

#include <new>
#include <unordered_map>
#include <utility>

#include "app/desktop_services.h"
#include "app/limits.h"
#include "app/program.h"
#include "console/content/resource_reader.h"
#include "platform/exception.h"
#include "platform/file_reading.h"
#include "platform/folder_listing.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna::AppContents {
namespace {

ImageFileTable image_files;
SpriteTable sprites;
std::unordered_map<int, std::shared_ptr<GraphicsImage>> graphics_buffers;

// What an entry of a table takes besides its object: the node, the pointer's count and the allocator's headers.
constexpr size_t kEntryBytes = 128;

template <typename Sprite, typename... Arguments>
void CreateSprite(TextView name, Arguments&&... arguments) {
  if (name.empty()) throw ArgumentOutOfRangeError();
  // A script can make sprites without end, and the name is kept twice.
  ClaimTexts(name.size(), 2);
  ClaimMemory(sizeof(Sprite) + kEntryBytes);
  const Text key = ToUpper(name);
  sprites[key] = std::make_shared<Sprite>(key, std::forward<Arguments>(arguments)...);
}

}  // namespace

bool LoadContents() {
  if (!FolderExists(Program::ContentDir)) return true;
  try {
    for (const TextView pattern : {u"*.csv", u"*.CSV"}) {
      for (const Text& path : ListFilesRecursively(Program::ContentDir, pattern)) {
        ResourceReader(path, image_files, sprites).Read();
      }
    }
    return true;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    Logger::Error(Describe(error));
    return false;
  }
}

void UnloadContents() {
  for (const auto& [path, image] : image_files) image->Dispose();
  image_files.clear();
  sprites.clear();
  UnloadGraphicList();
}

void UnloadGraphicList() {
  for (const auto& [id, graphics] : graphics_buffers) graphics->GDispose();
  graphics_buffers.clear();
}

std::optional<Text> FindImageFile(TextView folder, TextView file_field) {
  for (const Text& name : {ToUpper(file_field), Text(file_field)}) {
    Text path = Concat(folder, u'/', name);
    if (FileExists(path)) return path;
  }
  return std::nullopt;
}

std::shared_ptr<ASprite> GetSprite(TextView name) {
  const auto found = sprites.find(ToUpper(name));
  return found == sprites.end() ? nullptr : found->second;
}

void SpriteDispose(TextView name) {
  if (const auto entry = sprites.extract(ToUpper(name))) entry.mapped()->Dispose();
}

void CreateSpriteG(TextView name, std::shared_ptr<GraphicsImage> graphics, const Rectangle& source) {
  CreateSprite<SpriteG>(name, std::move(graphics), source);
}

void CreateSpriteAnime(TextView name, int width, int height) { CreateSprite<SpriteAnime>(name, Size{width, height}); }

std::shared_ptr<GraphicsImage> GetGraphics(int id) {
  const auto found = graphics_buffers.find(id);
  if (found != graphics_buffers.end()) return found->second;
  // A script can name buffers without end. They hold no pixels, but their bookkeeping still grows.
  ClaimMemory(sizeof(GraphicsImage) + kEntryBytes);
  // Made before it is listed, so that a refused allocation lists nothing.
  auto graphics = std::make_shared<GraphicsImage>(id);
  graphics_buffers.emplace(id, graphics);
  return graphics;
}

}  // namespace vokuna::AppContents
