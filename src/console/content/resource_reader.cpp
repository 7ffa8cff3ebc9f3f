/*
 * Turns the lines of one definition file into images and sprites in the two tables handed to the
 * reader. A line is split at its commas and goes to either the animation branch or the picture
 * branch. The reader remembers the latest animation, so the order of the lines decides whether a
 * picture becomes a frame of it or a sprite of its own. A faulty line ends in a warning that
 * quotes it, and reading goes on.
 */
#include "console/content/resource_reader.h"

#include <array>
#include <optional>
#include <utility>

#include "app/front_end.h"
#include "app/global_static.h"
#include "app/parser_mediator.h"
#include "console/content/app_contents.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

constexpr size_t kNameField = 0;
constexpr size_t kFileField = 1;
constexpr size_t kAreaFields = 2;
constexpr size_t kOffsetFields = 6;
constexpr size_t kDelayField = 8;

constexpr int kDefaultDelay = 1000;

// Nothing unless all `Count` fields from `first` on are there and are numbers.
template <size_t Count>
std::optional<std::array<int, Count>> ReadNumbers(std::span<const TextView> fields, size_t first) {
  if (fields.size() < first + Count) return std::nullopt;
  std::array<int, Count> numbers{};
  for (size_t index = 0; index < Count; ++index) {
    const std::optional<int32_t> number = ParseInteger<int32_t>(fields[first + index]);
    if (!number) return std::nullopt;
    numbers[index] = *number;
  }
  return numbers;
}

bool IsValidSide(int side) { return side > 0 && side <= AbstractImage::MAX_IMAGESIZE; }

// A bitmap learns its size only when it is first shown, so the file has to be decoded.
Rectangle WholeOf(const ConstImage& image) {
  const std::shared_ptr<Texture> texture = GlobalStatic::MainWindow->GetTexture(image.Name);
  const Size size = texture ? texture->Size() : Size();
  return {0, 0, size.Width, size.Height};
}

}  // namespace

void ResourceReader::Read() {
  for (const Text& line : GlobalStatic::MainWindow->GetResourceCSVLines(path_)) {
    // A view of the line at hand, good for this turn of the loop only; Warn quotes it.
    line_ = line;
    ++line_no_;
    const TextView content = Trim(line);
    if (!content.starts_with(u';')) CreateFromCsv(Split(content, u','));
  }
}

void ResourceReader::CreateFromCsv(Fields fields) {
  if (fields.size() <= kFileField || fields[kFileField].empty()) return;
  // Upper-cased because the sprite table is keyed that way and ReadPicture compares names exactly.
  const Text name = ToUpper(Trim(fields[kNameField]));
  if (name.empty()) return;
  if (EqualsIgnoreCase(fields[kFileField], u"ANIME")) {
    ReadAnimation(name, fields);
  } else {
    ReadPicture(name, fields);
  }
}

void ResourceReader::ReadAnimation(const Text& name, Fields fields) {
  if (fields.size() < kAreaFields + 2) return Warn(u"アニメーションスプライトのサイズが宣言されていません");
  // Text that is no number gives 0 for both sides, which the next test refuses.
  const auto [width, height] = ReadNumbers<2>(fields, kAreaFields).value_or(std::array{0, 0});
  if (!IsValidSide(width) || !IsValidSide(height)) {
    return Warn(u"アニメーションスプライトのサイズの指定が適切ではありません");
  }
  // Even when its name is taken it is the current animation, and so swallows its frames.
  current_animation_ = std::make_shared<SpriteAnime>(name, Size{width, height});
  Register(current_animation_);
}

void ResourceReader::ReadPicture(const Text& name, Fields fields) {
  std::shared_ptr<ConstImage> image = FindImage(fields[kFileField]);
  if (!image) return;

  // Four numbers or none: with `32,0,x,16` the area is ignored and the sprite takes the whole
  // image.
  const auto area = ReadNumbers<4>(fields, kAreaFields);
  const Rectangle source = area ? Rectangle{(*area)[0], (*area)[1], (*area)[2], (*area)[3]} : WholeOf(*image);
  if (area && (source.Width <= 0 || source.Height <= 0)) {
    return Warn(u"スプライトの高さ又は幅には正の値のみ指定できます:", name);
  }
  const auto [x, y] = ReadNumbers<2>(fields, kOffsetFields).value_or(std::array{0, 0});
  // Without a ninth field the delay is 1000 ms. A ninth field that is no number becomes 0 below,
  // which AddFrame raises to 1 ms, whereas a written 0 or less is refused.
  const std::optional<int32_t> delay =
      fields.size() > kDelayField ? ParseInteger<int32_t>(fields[kDelayField]) : kDefaultDelay;
  if (delay && *delay <= 0) return Warn(u"フレーム表示時間には正の値のみ指定できます:", name);

  // A valid picture under another name ends the animation, so a later line under the animation's
  // name is a duplicate for Register and not a frame.
  if (current_animation_ && current_animation_->Name == name) {
    current_animation_->AddFrame(std::move(image), source, {x, y}, delay.value_or(0));
  } else {
    current_animation_ = nullptr;
    Register(std::make_shared<SpriteF>(name, std::move(image), source, Point{x, y}));
  }
}

// Null, after a warning, when the field names no file.
std::shared_ptr<ConstImage> ResourceReader::FindImage(TextView file_field) {
  if (!Contains(file_field, u'.')) {
    Warn(u"第二引数に拡張子がありません:", ToUpper(file_field));
    return nullptr;
  }
  // The path found becomes the key in images_, so lines that lead to the same path share one image
  // and one bitmap.
  const std::optional<Text> path = AppContents::FindImageFile(FolderOf(path_), file_field);
  if (!path) {
    Warn(u"指定された画像ファイルが見つかりませんでした:", ToUpper(file_field));
    return nullptr;
  }
  // The image is made before it is entered, so that a refused allocation leaves no empty entry behind.
  if (const auto found = images_.find(*path); found != images_.end()) return found->second;
  auto image = std::make_shared<ConstImage>(*path, std::make_shared<Bitmap>(*path));
  images_.emplace(*path, image);
  return image;
}

void ResourceReader::Register(const std::shared_ptr<ASprite>& sprite) {
  const Text& name = sprite->Name;
  // try_emplace leaves the first sprite of a name in place; the newcomer stays out of the table,
  // with a warning of level 0 instead of the default 1.
  if (!sprites_.try_emplace(name, sprite).second) Warn(u"同名のリソースがすでに作成されています:", name, 0);
}

void ResourceReader::Warn(TextView message, TextView subject, int level) const {
  const ScriptPosition position(FileNameOf(path_), line_no_, Text(line_));
  ParserMediator::Warn(Concat(message, subject), &position, level);
}

}  // namespace vokuna
