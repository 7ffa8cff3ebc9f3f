/*
 * Tests how pictures are decoded, shared, kept and given back, and how resource lists get their
 * rectangles. Sprites are asked for through a SpriteManager whose work advances only as the test
 * steps its TaskHost, so the tests decide when answers come and how much time has passed. The
 * fixture collects the answers in order of arrival, null ones included. The memory tests narrow
 * the budget with a MemoryRoom and then look at which pictures are still whole. The preparation
 * tests compare the completed lines of a list.csv.
 */
#include <gmock/gmock.h>

#include <cstring>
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
#include "platform/memory.h"
#include "platform/thread.h"
#include "support/memory_room.h"
#include "support/temporary_folder.h"

namespace vokuna {
namespace {

using testing::ElementsAre;
using SpritePtr = SpriteManager::SpritePtr;

// The order of the members matters: the paths are made from `folder`, `textures` refers to
// `tasks`, and `resources` refers to `preferences`. Each must be declared after what it uses, so
// that it is also destroyed before it.
class TexturesTest : public testing::Test {
 protected:
  TexturesTest() {
    folder.Write("game/resources/IMG.PNG", ImageFile(64, 48));
    Sys::SetWorkFolder(u"/");
    Sys::SetSourceFolder(folder.Path("game"));
  }
  // The source folder is set for the whole process, so it is left again before the next test.
  ~TexturesTest() override { Sys::LeaveSourceFolder(); }

  std::shared_ptr<ASprite> Sprite(TextView name, Rectangle source, const Text& path) {
    const auto image = std::make_shared<ConstImage>(path, std::make_shared<Bitmap>(path));
    return std::make_shared<SpriteF>(Text(name), image, source, Point());
  }

  // The answer may come within this call, when the picture is cached or there is none to load, or
  // only in a later step.
  void Ask(const std::shared_ptr<ASprite>& sprite) {
    textures.GetSprite(sprite, [this](SpritePtr answer) { answers.push_back(std::move(answer)); });
  }

  // Time passes in steps of one second, so that work done at intervals gets its turns as it would
  // in a running app.
  void PassSeconds(int seconds) {
    while (seconds-- > 0) tasks.Step(1);
  }

  // Clearing first makes the lines come from the list file or from what the preferences stored,
  // not from an earlier preparation in memory.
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
  ResourcePreparation resources{preferences};
  std::vector<SpritePtr> answers;
};

// Name and content both count. A JPEG called b.png is decoded, but a PNG called b.webp is not, and
// neither is a TIFF behind a .png name. The case of the extension does not matter.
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
    // The pixel below is read after the decoded form has been given up, so it must still be
    // obtainable.
    texture->Compress();
    EXPECT_EQ(texture->Size(), (Size{32, 16}));
    // JPEG and WebP lose a little, so red is not expected to be exactly 255.
    EXPECT_GT(texture->GetPixel(0, 0).R(), 240) << test.name;
  }
}

TEST_F(TexturesTest, WaitingSpritesShareOneDecodeAndAreClippedToTheImage) {
  const auto inside = Sprite(u"A", {10, 20, 30, 20}, image_path);
  Ask(inside);
  // Columns 54 to 84 are cut at the width of 64, which leaves 10, and rows -10 to 30 are cut at 0,
  // which leaves 30.
  Ask(Sprite(u"B", {54, -10, 30, 40}, image_path));
  EXPECT_TRUE(answers.empty());
  while (answers.empty()) tasks.Step(0);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers[0]->parent, answers[1]->parent);
  EXPECT_EQ(answers[0]->rectangle, QRect(10, 20, 30, 20));
  EXPECT_EQ(answers[1]->rectangle, QRect(54, 0, 10, 30));
  EXPECT_EQ(inside->Bitmap()->Size(), (Size{64, 48}));

  // Left edge and width add up to 4,000,000,000, more than 32 bits with a sign can hold; the
  // clipped rectangle must come out empty and not wrap round into the image. The picture is cached
  // by now, so the answer comes without a step.
  Ask(Sprite(u"C", {2'000'000'000, 0, 2'000'000'000, 1}, image_path));
  EXPECT_TRUE(answers.at(2)->rectangle.isEmpty());
  // An animation has no picture of its own to load, so it is answered with null at once.
  Ask(std::make_shared<SpriteAnime>(u"D", Size{8, 8}));
  EXPECT_EQ(answers.at(3), nullptr);
  // A missing file is also answered with null, but only once the tasks have run. Without an answer
  // the loop below would not end.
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
  // `cached` still holds the old texture, so the new one cannot happen to have the same address.
  EXPECT_NE(changed, cached);
  EXPECT_EQ(changed->Size(), (Size{10, 10}));
}

TEST_F(TexturesTest, WhatIsKeptWhileHeldIsSharedAndGoesWithItsLastHolder) {
  const Text spellings[] = {image_path, folder.Path("game/./resources/IMG.PNG"),
                            folder.Path("game/resources/./IMG.PNG")};
  auto held = textures.GetTextureInfo(spellings[0], SpriteManager::Keep::WhileHeld);
  // Watches the texture without counting as a holder.
  const std::weak_ptr<TextureInfo> watched = held;
  // The pointer returned here is gone at the end of the statement, which leaves `held` as the only
  // holder.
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
  // Zero stands for a picture that is not unloaded at all.
  for (const auto& [megabytes, idle_seconds] : {std::pair(3000, 300), {6000, 600}, {12000, 0}}) {
    textures.Init(megabytes);
    textures.GetTextureInfo(image_path);
    Ask(Sprite(u"A", {0, 0, 8, 8}, image_path));
    // The sprite in `answers` is still held, so these 1000 seconds must not count as idle.
    PassSeconds(1000);
    answers.clear();
    // With 3000 megabytes this makes 299 idle seconds, when the picture must still be there; the
    // 16 that follow make 315, when it must be gone. The slack allows for unloading that is only
    // looked at now and then.
    PassSeconds(idle_seconds > 0 ? idle_seconds - 1 : 1000);
    EXPECT_TRUE(textures.IsCached(image_path)) << megabytes;
    PassSeconds(16);
    EXPECT_EQ(textures.IsCached(image_path), idle_seconds == 0) << megabytes;
  }
}

TEST_F(TexturesTest, TheWorkerIsServedWithoutWaitingForACycleAndReleasedAtTeardown) {
  textures.Init(12000);
  const auto request = [this] { return textures.GetTextureInfoOtherThread(image_path); };
  // The worker is blocked until this thread steps the tasks, so simply waiting for the future
  // would hang. Steps of zero seconds show that no time needs to pass.
  auto served = std::async(std::launch::async, request);
  while (served.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) tasks.Step(0);
  EXPECT_NE(served.get(), nullptr);

  auto blank = std::async(std::launch::async, [this] { return textures.GetRenderTextureOtherThread(3, 2); });
  while (blank.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) tasks.Step(0);
  // The last pixel of the 3 x 2 texture: a new one is transparent to its far corner.
  EXPECT_EQ(blank.get()->GetPixel(2, 1).A(), 0);

  auto released = std::async(std::launch::async, request);
  // No step follows, so only the release can end the wait. The worker may ask before or after it,
  // and must get null either way.
  textures.ReleaseWaiters();
  EXPECT_EQ(released.get(), nullptr);
}

TEST_F(TexturesTest, PreparationMeasuresWhatHasNoRectangleAndDropsWhatItCannot) {
  folder.Write("game/resources/sub/small.png", ImageFile(4, 2));
  folder.Write("OUTSIDE.PNG", ImageFile(4, 2));
  // A is found whatever the case of its name. B has a full rectangle and stays as written, even
  // its leading blank. C has a width of 0 and is measured like a line without a rectangle. E has
  // no file, and F is an animation. G names a file that does exist, but outside the resources
  // folder, and is dropped for that.
  folder.Write("game/resources/list.csv",
               "; comment,IMG.PNG\n\nalone\nA,img.png\n B,IMG.PNG,0,0,32,32,4,4,100\nC,IMG.PNG,0,0,0,32,4,4\n"
               "D,sub\\small.png\nE,MISSING.PNG\nF,ANIME,8,8\nG,../../OUTSIDE.PNG\n");
  EXPECT_THAT(Prepared(), ElementsAre("A,img.png,0,0,64,48", " B,IMG.PNG,0,0,32,32,4,4,100", "C,IMG.PNG,0,0,64,48",
                                      "D,sub/small.png,0,0,4,2"));
}

// A JPEG whose frame comes only after 128 KiB of metadata.
Bytes JpegWithLongMetadata() {
  Bytes file = ImageFile(20, 10, "jpeg");
  // The length field counts its own two bytes, so 0xFFFF announces 0xFFFD bytes of content. Two
  // such segments take 131,074 bytes.
  const Bytes segment = Bytes("\xFF\xE1\xFF\xFF", 4) + Bytes(0xFFFD, 'x');
  // Goes in behind the two bytes of the marker that must open every JPEG.
  return file.insert(2, segment + segment);
}

// Each picture would take 256 MiB to decode, which the room does not leave: its size comes from its header alone. The
// bytes behind the picture are read by no one.
TEST_F(TexturesTest, PreparationReadsOnlyTheHeaderOfAPictureAndKeepsNothingOfIt) {
  const Bytes large = LargeImageFile() + Bytes(1 << 20, '\0');
  Bytes table;
  for (int i = 0; i < 20; ++i) {
    folder.Write("game/resources/L" + std::to_string(i) + ".png", large);
    table += "L" + std::to_string(i) + ",L" + std::to_string(i) + ".png\n";
  }
  folder.Write("game/resources/late.jpg", JpegWithLongMetadata());
  // Only the signature, with no header to take a size from, so this line is dropped and 21 of the
  // 22 remain.
  folder.Write("game/resources/broken.png", Bytes("\x89PNG\r\n\x1a\n", 8));
  folder.Write("game/resources/list.csv", table + "J,late.jpg\nB,broken.png\n");

  const MemoryRoom room(64 << 20);
  // Forgets the peak of making the files, so that only the preparation is measured.
  ResetPeakResidentBytes();
  const std::vector<Bytes> lines = Prepared();
  ASSERT_EQ(lines.size(), 21U);
  EXPECT_EQ(lines[0], "L0,L0.png,0,0,8192,8192");
  EXPECT_EQ(lines[19], "L19,L19.png,0,0,8192,8192");
  EXPECT_EQ(lines[20], "J,late.jpg,0,0,20,10");
  EXPECT_FALSE(textures.IsCached(folder.Path("game/resources/L0.png")));
  if (!kSanitized) {
    EXPECT_LT(PeakResidentBytes(), room.Limit());
  }
}

// The window decodes a picture where the budget leaves room for it. Of what the cache keeps, only the newest picture
// and a few more pictures' worth stay whole, and even those are given back when the game needs the room: the game
// does without none of its memory for them. A picture that does not fit even so is not drawn.
TEST_F(TexturesTest, PicturesForTheViewAreHeldToTheBudgetAndWhatIsKeptIsGivenBackForTheGame) {
  const Bytes large = LargeImageFile();
  for (int i = 0; i < 6; ++i) folder.Write("game/resources/L" + std::to_string(i) + ".png", large);
  const auto path = [this](int i) { return folder.Path("game/resources/L" + std::to_string(i) + ".png"); };
  // Compress returns how much it gave back, so more than 0 means that the picture was whole.
  // Asking therefore also gives the picture up, and a second call says no.
  const auto kept = [&](int i) { return answers[i]->parent->Compress() > 0; };

  // Two decoded pictures fit into the room at a time.
  const MemoryRoom room(600 << 20);
  ResetPeakResidentBytes();
  for (int i = 0; i < 6; ++i) {
    Ask(Sprite(u"L", {0, 0, 0, 0}, path(i)));
    while (answers.size() <= static_cast<size_t>(i)) tasks.Step(0);
    ASSERT_NE(answers[i], nullptr) << i;
  }
  if (!kSanitized) {
    EXPECT_LT(PeakResidentBytes(), room.Limit());
  }
  EXPECT_EQ(answers[1]->parent->Pixels().size(), QSize(8192, 8192));
  EXPECT_FALSE(kept(0));

  // The newest picture takes 256 MiB, which the game's claim needs.
  answers[4]->parent->Pixels();
  // The claim of 480 MiB and the picture's 256 exceed the 600 together, so it succeeds only if the
  // picture is given back.
  RunOnLargeStack([] { EXPECT_NO_THROW(ClaimMemory(480 << 20)); });
  EXPECT_FALSE(kept(4));

  // Where nothing is left to give, a picture is refused: the view does without it, and drawing it fails as memory.
  std::vector<std::unique_ptr<char[]>> taken;
  for (uint64_t held = 0; held < 400 << 20; held += 8 << 20) {
    taken.emplace_back(new char[8 << 20]);
    // Memory that is merely allocated may not be resident yet; writing to it makes it count.
    std::memset(taken.back().get(), 1, 8 << 20);
  }
  // With 400 MiB taken, at most 200 of the 600 are left, too little for 256.
  EXPECT_THROW(answers[1]->parent->Pixels(), std::bad_alloc);
  // Empties the cache, so that the picture must be decoded anew and is not answered from what is
  // kept.
  textures.ForceClear();
  Ask(Sprite(u"L", {0, 0, 0, 0}, path(0)));
  while (answers.size() < 7) tasks.Step(0);
  EXPECT_EQ(answers[6], nullptr);
}

// However much room there is, the cache keeps whole only 32 MiB of many pictures, those asked for most recently; the
// rest are decoded again when they are next needed.
TEST_F(TexturesTest, OnlyAFewPicturesAreKeptWhole) {
  const Bytes file = ImageFile(2048, 1024);  // 8 MiB in 32 bits
  // Holds every texture, so that each can be asked afterwards whether its pixels are still whole.
  std::vector<std::shared_ptr<TextureInfo>> held;
  for (int i = 0; i < 12; ++i) {
    const Text path = folder.Path("game/resources/P" + std::to_string(i) + ".png");
    folder.Write("game/resources/P" + std::to_string(i) + ".png", file);
    held.push_back(textures.GetTextureInfo(path));
    // Looking at picture 0 makes it more recent than picture 10. With 11 loaded after it, the four
    // of 8 MiB that fill the 32 are 11, 0, 10 and 9.
    if (i == 10) held[0]->Pixels();
  }
  std::vector<int> kept;
  for (int i = 0; i < 12; ++i) {
    if (held[i]->Compress() > 0) kept.push_back(i);
  }
  EXPECT_THAT(kept, ElementsAre(0, 9, 10, 11));
  // Picture 2 was given back, so reading its right edge has to decode it again.
  EXPECT_EQ(held[2]->GetPixel(2047, 0).B(), 255);
}

TEST_F(TexturesTest, StoredLinesServeUntilTheDefinitionFileChanges) {
  folder.Write("game/resources/list.csv", "A,IMG.PNG\n");
  Prepared();
  EXPECT_EQ(preferences.GetInt(ToQString(definitions + u"_fixed")), 1);
  // The image is now smaller and the cache is emptied below, so measuring again would give 10 x
  // 10. The old 64 x 48 proves that the stored line was used.
  folder.Write("game/resources/IMG.PNG", ImageFile(10, 10));
  textures.ForceClear();
  EXPECT_THAT(Prepared(), ElementsAre("A,IMG.PNG,0,0,64,48"));
  // The stored line served without the picture being loaded.
  EXPECT_FALSE(textures.IsCached(image_path));

  resources.ResourceClear();
  // After clearing, the line is again as the file has it, without a rectangle.
  EXPECT_EQ(resources.GetResourceCSVLines(definitions).at(0), u"A,IMG.PNG");
  resources.ResourcePrepareSimple();
  EXPECT_EQ(resources.GetResourceCSVLines(definitions).at(0), u"A,IMG.PNG,0,0,64,48");

  const std::filesystem::path file = ToUtf8(definitions);
  // The text of the list stays the same; a new time of writing is enough to have its pictures
  // measured again.
  last_write_time(file, last_write_time(file) + std::chrono::seconds(1));
  EXPECT_THAT(Prepared(), ElementsAre("A,IMG.PNG,0,0,10,10"));
}

}  // namespace
}  // namespace vokuna
