#include <gmock/gmock.h>

#include <filesystem>
#include <future>

#include "app/program.h"
#include "console/content/sprite.h"
#include "frontend/headless/preferences.h"
#include "frontend/headless/qt_values.h"
#include "frontend/headless/resource_preparation.h"
#include "frontend/headless/sprite_manager.h"
#include "frontend/test_images.h"
#include "platform/encoding.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

using testing::ElementsAre;
using SpritePtr = SpriteManager::SpritePtr;

class TexturesTest : public testing::Test {
 protected:
  TexturesTest() {
    folder.Write("game/resources/IMG.PNG", ImageFile(64, 48));
    Sys::SetWorkFolder(u"/");
    Sys::SetSourceFolder(folder.Path("game"));
  }
  ~TexturesTest() override { Sys::LeaveSourceFolder(); }

  std::shared_ptr<ASprite> Sprite(TextView name, Rectangle source, const Text& path) {
    const auto image = std::make_shared<ConstImage>(path, std::make_shared<Bitmap>(path));
    return std::make_shared<SpriteF>(Text(name), image, source, Point());
  }

  void Ask(const std::shared_ptr<ASprite>& sprite) {
    textures.GetSprite(sprite, [this](SpritePtr answer) { answers.push_back(std::move(answer)); });
  }

  void PassSeconds(int seconds) {
    while (seconds-- > 0) tasks.Step(1);
  }

  std::vector<Bytes> Prepared() {
    resources.ResourceClear();
    resources.ResourcePrepare();
    std::vector<Bytes> lines;
    for (const Text& line : resources.GetResourceCSVLines(definitions)) lines.push_back(ToUtf8(line));
    return lines;
  }

  TemporaryFolder folder;
  const Text image_path = folder.Path("game/resources/IMG.PNG");
  const Text definitions = folder.Path("game/resources/list.csv");
  TaskHost tasks;
  SpriteManager textures{tasks};
  Preferences preferences;
  ResourcePreparation resources{preferences, textures};
  std::vector<SpritePtr> answers;
};

TEST_F(TexturesTest, DecodesPngJpegAndWebpAndNothingElse) {
  const struct {
    const char *name, *format;
    bool decodes;
  } cases[] = {{"a.png", "png", true},  {"a.JPG", "jpeg", true},  {"b.png", "jpeg", true}, {"a.WebP", "webp", true},
               {"a.bmp", "bmp", false}, {"b.webp", "png", false}, {"c.png", "tiff", false}};
  for (const auto& test : cases) {
    folder.Write(Bytes("game/") + test.name, ImageFile(32, 16, test.format));
    const auto texture = textures.GetTextureInfo(folder.Path(Bytes("game/") + test.name));
    ASSERT_EQ(texture != nullptr, test.decodes) << test.name;
    if (!texture) continue;
    texture->Compress();
    EXPECT_EQ(texture->Size(), (Size{32, 16}));
    EXPECT_GT(texture->GetPixel(0, 0).R(), 240) << test.name;
  }
}

TEST_F(TexturesTest, WaitingSpritesShareOneDecodeAndAreClippedToTheImage) {
  const auto inside = Sprite(u"A", {10, 20, 30, 20}, image_path);
  Ask(inside);
  Ask(Sprite(u"B", {54, -10, 30, 40}, image_path));
  EXPECT_TRUE(answers.empty());
  while (answers.empty()) tasks.Step(0);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers[0]->parent, answers[1]->parent);
  EXPECT_EQ(answers[0]->rectangle, QRect(10, 20, 30, 20));
  EXPECT_EQ(answers[1]->rectangle, QRect(54, 0, 10, 30));
  EXPECT_EQ(inside->Bitmap()->Size(), (Size{64, 48}));

  Ask(Sprite(u"C", {2'000'000'000, 0, 2'000'000'000, 1}, image_path));
  EXPECT_TRUE(answers.at(2)->rectangle.isEmpty());
  Ask(std::make_shared<SpriteAnime>(u"D", Size{8, 8}));
  EXPECT_EQ(answers.at(3), nullptr);
  Ask(Sprite(u"E", {0, 0, 1, 1}, folder.Path("missing.png")));
  while (answers.size() < 5) tasks.Step(0);
  EXPECT_EQ(answers[4], nullptr);
}

TEST_F(TexturesTest, AFileIsDecodedOnceHoweverItsPathIsSpeltAndAgainOnceItChanges) {
  const auto cached = textures.GetTextureInfo(image_path);
  for (const char* spelling : {"game/./resources/IMG.PNG", "game/resources/../resources/IMG.PNG"}) {
    EXPECT_EQ(textures.GetTextureInfo(folder.Path(spelling)), cached) << spelling;
    EXPECT_TRUE(textures.IsCached(folder.Path(spelling))) << spelling;
  }
  folder.Write("game/resources/IMG.PNG", ImageFile(10, 10));
  const auto changed = textures.GetTextureInfo(folder.Path("game/./resources/IMG.PNG"));
  EXPECT_NE(changed, cached);
  EXPECT_EQ(changed->Size(), (Size{10, 10}));
}

TEST_F(TexturesTest, WhatIsKeptWhileHeldIsSharedAndGoesWithItsLastHolder) {
  const Text spellings[] = {image_path, folder.Path("game/./resources/IMG.PNG"),
                            folder.Path("game/resources/./IMG.PNG")};
  auto held = textures.GetTextureInfo(spellings[0], SpriteManager::Keep::WhileHeld);
  const std::weak_ptr<TextureInfo> watched = held;
  EXPECT_EQ(textures.GetTextureInfo(spellings[1], SpriteManager::Keep::WhileHeld), held);
  EXPECT_FALSE(textures.IsCached(image_path));
  held.reset();
  EXPECT_TRUE(watched.expired());

  // A sprite's need makes it cached, and then it stays though the worker lets go.
  held = textures.GetTextureInfo(spellings[2], SpriteManager::Keep::WhileHeld);
  Ask(Sprite(u"A", {0, 0, 8, 8}, image_path));
  while (answers.empty()) tasks.Step(0);
  EXPECT_EQ(answers.at(0)->parent, held);
  held.reset();
  EXPECT_EQ(textures.GetTextureInfo(spellings[1], SpriteManager::Keep::WhileHeld), answers[0]->parent);
}

TEST_F(TexturesTest, UnloadsOnlyWhatHasBeenIdleForAsLongAsTheMemoryAllows) {
  for (const auto& [megabytes, idle_seconds] : {std::pair(3000, 300), {6000, 600}, {12000, 0}}) {
    textures.Init(megabytes);
    textures.GetTextureInfo(image_path);
    Ask(Sprite(u"A", {0, 0, 8, 8}, image_path));
    PassSeconds(1000);
    answers.clear();
    PassSeconds(idle_seconds > 0 ? idle_seconds - 1 : 1000);
    EXPECT_TRUE(textures.IsCached(image_path)) << megabytes;
    PassSeconds(16);
    EXPECT_EQ(textures.IsCached(image_path), idle_seconds == 0) << megabytes;
  }
}

TEST_F(TexturesTest, TheWorkerIsServedWithoutWaitingForACycleAndReleasedAtTeardown) {
  textures.Init(12000);
  const auto request = [this] { return textures.GetTextureInfoOtherThread(image_path); };
  auto served = std::async(std::launch::async, request);
  while (served.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) tasks.Step(0);
  EXPECT_NE(served.get(), nullptr);

  auto blank = std::async(std::launch::async, [this] { return textures.GetRenderTextureOtherThread(3, 2); });
  while (blank.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) tasks.Step(0);
  EXPECT_EQ(blank.get()->GetPixel(2, 1).A(), 0);

  auto released = std::async(std::launch::async, request);
  textures.ReleaseWaiters();
  EXPECT_EQ(released.get(), nullptr);
}

TEST_F(TexturesTest, PreparationMeasuresWhatHasNoRectangleAndDropsWhatItCannot) {
  folder.Write("game/resources/sub/small.png", ImageFile(4, 2));
  folder.Write("OUTSIDE.PNG", ImageFile(4, 2));
  folder.Write("game/resources/list.csv",
               "; comment,IMG.PNG\n\nalone\nA,img.png\n B,IMG.PNG,0,0,32,32,4,4,100\nC,IMG.PNG,0,0,0,32,4,4\n"
               "D,sub\\small.png\nE,MISSING.PNG\nF,ANIME,8,8\nG,../../OUTSIDE.PNG\n");
  EXPECT_THAT(Prepared(), ElementsAre("A,img.png,0,0,64,48", " B,IMG.PNG,0,0,32,32,4,4,100", "C,IMG.PNG,0,0,64,48",
                                      "D,sub/small.png,0,0,4,2"));
}

TEST_F(TexturesTest, StoredLinesServeUntilTheDefinitionFileChanges) {
  folder.Write("game/resources/list.csv", "A,IMG.PNG\n");
  Prepared();
  EXPECT_EQ(preferences.GetInt(ToQString(definitions + u"_fixed")), 1);
  folder.Write("game/resources/IMG.PNG", ImageFile(10, 10));
  textures.ForceClear();
  EXPECT_THAT(Prepared(), ElementsAre("A,IMG.PNG,0,0,64,48"));
  EXPECT_FALSE(textures.IsCached(image_path));

  resources.ResourceClear();
  EXPECT_EQ(resources.GetResourceCSVLines(definitions).at(0), u"A,IMG.PNG");
  resources.ResourcePrepareSimple();
  EXPECT_EQ(resources.GetResourceCSVLines(definitions).at(0), u"A,IMG.PNG,0,0,64,48");

  const std::filesystem::path file = ToUtf8(definitions);
  last_write_time(file, last_write_time(file) + std::chrono::seconds(1));
  EXPECT_THAT(Prepared(), ElementsAre("A,IMG.PNG,0,0,10,10"));
}

}  // namespace
}  // namespace vokuna
