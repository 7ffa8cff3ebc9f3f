/*
 * Checks the pictures and macros that belong to a game: sprites defined in resource lists,
 * animations, background layers and key macros. The tests write files into the game folder, start
 * a game so that it loads them, and then query AppContents, KeyMacro or the console's Background.
 * Starting another game replaces this content, which two of the tests rely on.
 */
#include "app/timer.h"
#include "console/console_test.h"
#include "console/content/app_contents.h"
#include "console/image_part.h"
#include "console/key_macro.h"
#include "platform/file_reading.h"
#include "platform/file_writing.h"
#include "platform/paths.h"

namespace vokuna {
namespace {

using ContentTest = ConsoleTest;
using testing::ElementsAre;

// Fetches the graphics with this number and gives it a size. Without GCreate a layer would be
// refused, as the layer test shows with graphics 1.
std::shared_ptr<GraphicsImage> CreatedBuffer(int id) {
  std::shared_ptr<GraphicsImage> graphics = AppContents::GetGraphics(id);
  graphics->GCreate(64, 64);
  return graphics;
}

// A window to which every image is 40 by 30.
class DecodingGame : public HeadlessGame {
  struct BlankTexture : Texture {
    vokuna::Size Size() const override { return {40, 30}; }
    Color GetPixel(int, int) const override { return {}; }
    void SetPixel(Color, int, int) override {}
    Bytes EncodeToPng() const override { return {}; }
  };

  // Ignores the path, so the empty PNG files written by the test are enough to load.
  std::shared_ptr<Texture> GetTexture(TextView) override { return std::make_shared<BlankTexture>(); }
};

TEST_F(ContentTest, DefinitionsMakeSpritesAndAnimations) {
  folder.Write("qsb/main.QSB", "@SYSTEM_TITLE\nINPUT\n");
  folder.Write("RESOURCES/IMG.PNG", "");
  folder.Write("RESOURCES/sub/lower.png", "");
  // Names are trimmed and ignore case, and image paths start from the list's own folder. The final
  // A lines reuse a name already taken: the first definition stays, and their frame is not added
  // to ANI either.
  folder.Write("RESOURCES/sub/list.csv", R"( a ,../img.png,1,2,32,16,3,4
whole,lower.png,x,0,32,32
ANI,anime,64,64
ANI,lower.png,0,0,32,64,48,0,100
ANI,lower.png,0,0,32,64,64,0,200
ANI,lower.png,0,0,32,64,0,0,abc
A,ANIME,8,8
A,lower.png,0,0,8,8
)");
  DecodingGame window;
  window.Start(folder.Path());

  const auto single = std::dynamic_pointer_cast<SpriteF>(AppContents::GetSprite(u"a"));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->SrcRectangle, (Rectangle{1, 2, 32, 16}));
  EXPECT_EQ(single->DestBasePosition(), (Point{3, 4}));
  // The x in the rectangle is no number, so the sprite covers the whole 40 by 30 image.
  EXPECT_EQ(AppContents::GetSprite(u"WHOLE")->DestBaseSize, (Size{40, 30}));

  const auto& frames = dynamic_cast<SpriteAnime&>(*AppContents::GetSprite(u"ani")).FrameList();
  ASSERT_EQ(frames.size(), 3U);
  // Frames are clipped to the 64 by 64 animation: at offset 48 just 64 - 48 = 16 of the 32 columns
  // remain, and at offset 64 nothing does, which leaves a frame without an image. The unreadable
  // delay abc becomes 1.
  EXPECT_EQ(frames[0].SrcRectangle.Width, 16);
  EXPECT_EQ(frames[1].BaseImage, nullptr);
  EXPECT_EQ(frames[2].DelayTimeMs, 1);
}

TEST_F(ContentTest, AnImageOutsideTheGameFolderIsMissing) {
  const TemporaryFolder outside;
  outside.Write("secret.png", "");
  // From the resources folder, two steps up lead to the parent that both temporary folders share.
  const Text name = Concat(u"../../", FileNameOf(FolderOf(outside.Path())), u"/secret.png");
  CreateFolder(folder.Path("resources"));
  // Proves that the path is right before the game starts, so the failures after Start come from
  // the limit to the game folder and not from a wrong name.
  ASSERT_TRUE(FileExists(folder.Path("resources/") + name));
  Start();
  EXPECT_FALSE(FileExists(folder.Path("resources/") + name));
  EXPECT_EQ(AppContents::FindImageFile(folder.Path("resources"), name), std::nullopt);
}

TEST_F(ContentTest, AnAnimationFollowsTheFrameClock) {
  Start();
  SpriteAnime animation(u"A", {64, 64});
  EXPECT_EQ(animation.GetCurrentFrame(), nullptr);
  for (const int delay : {100, 200}) animation.AddFrame(CreatedBuffer(0), {0, 0, 8, 8}, {}, delay);

  // The clock wraps 16 ms after this start, so every later sample lies beyond the wrap. The first
  // frame still shows at exactly 100 ms, and the cycle begins again at 100 + 200 = 300.
  constexpr uint32_t kStart = 0xFFFFFFF0;
  std::vector<int> delays;
  for (const uint32_t elapsed : {0, 100, 101, 299, 300, 301}) {
    WinmmTimer::CurrentFrameTime = kStart + elapsed;
    delays.push_back(animation.GetCurrentFrame()->DelayTimeMs);
  }
  EXPECT_THAT(delays, ElementsAre(100, 100, 200, 200, 100, 100));
}

TEST_F(ContentTest, AStoredLineOutlivesItsSpriteAndItsGame) {
  StartBlank();
  AppContents::CreateSpriteG(u"a", CreatedBuffer(0), {0, 0, 8, 8});
  AppContents::CreateSpriteG(u"b", CreatedBuffer(0), {0, 0, 8, 8});
  Console().PrintHtml(u"<img src='a' srcb='b'>");
  // This pointer keeps the line, and with it the part referred to below, alive when the next Start
  // replaces the game.
  const DisplayLinePtr line = Line(0);
  const auto& part = dynamic_cast<const ConsoleImagePart&>(*line->Buttons()[0].StrArray[0]);

  AppContents::SpriteDispose(u"A");
  EXPECT_FALSE(part.Image->IsCreated());
  EXPECT_TRUE(part.ImageBackground->IsCreated());
  Start();
  EXPECT_FALSE(part.ImageBackground->IsCreated());
  EXPECT_EQ(AppContents::GetSprite(u"b"), nullptr);
}

TEST_F(ContentTest, LayersStaySortedAroundTheTextLayer) {
  Start();
  BackgroundLayers& background = Console().Background;
  const auto depths = [&] {
    std::vector<int> found;
    for (const ClientBackGroundImage& layer : background.Layers()) found.push_back(layer.zdepth);
    return found;
  };
  for (const int depth : {5, kMinInt32, kMaxInt32, -3}) background.CBG_SetGraphics(CreatedBuffer(0), 0, 0, depth);
  background.CBG_SetButtonImage(1, nullptr, nullptr, 0, 0, 7, {});
  EXPECT_FALSE(background.CBG_SetGraphics(AppContents::GetGraphics(1), 0, 0, 1));
  // Layers run from the highest depth to the lowest. The 0 that no call added is the text layer,
  // which also survives the clearing calls below, although the range -3 to 5 includes it.
  EXPECT_THAT(depths(), ElementsAre(kMaxInt32, 7, 5, 0, -3, kMinInt32));

  EXPECT_TRUE(background.CBG_SetButtonMap(CreatedBuffer(0)));
  EXPECT_FALSE(background.CBG_SetButtonMap(CreatedBuffer(0)));
  background.CBG_ClearButton();
  background.CBG_ClearRange(-3, 5);
  EXPECT_THAT(depths(), ElementsAre(kMaxInt32, 0, kMinInt32));
  background.CBG_Clear();
  EXPECT_THAT(depths(), ElementsAre(0));
}

TEST_F(ContentTest, KeyMacrosAreReadSavedAndForgottenWithTheirGame) {
  // A group name of one character is ignored, and a macro line without a G prefix belongs to group
  // 0. The macro is all that follows its colon, including further colons, semicolons and the
  // trailing space.
  folder.Write("macro.txt", "グループ3:a\nグループ4:ab\nG1:マクロキーF1:x:;y \nマクロキーF10:ten\n;マクロキーF1:no\n");
  Start();
  EXPECT_EQ(KeyMacro::GetGroupName(3), u"マクログループ3に設定");
  EXPECT_EQ(KeyMacro::GetGroupName(4), u"ab");
  EXPECT_EQ(KeyMacro::GetMacro(0, 1), u"x:;y ");
  EXPECT_EQ(KeyMacro::GetMacro(9, 0), u"ten");
  EXPECT_EQ(KeyMacro::GetMacro(0, 0), u"");

  KeyMacro::SetMacro(11, 9, u"last");
  EXPECT_TRUE(KeyMacro::SaveMacro());
  // Ten group names and 10 * 12 keys make 130 lines. Key 11 of group 9 is therefore the last one.
  EXPECT_EQ(SplitLines(*ReadTextFile(folder.Path("macro.txt"))).size(), 130U);
  EXPECT_THAT(folder.Read("macro.txt"), testing::EndsWith("\nG9:マクロキーF12:last\n"));

  RemoveFile(folder.Path("macro.txt"));
  Start();
  EXPECT_EQ(KeyMacro::GetMacro(9, 0), u"");
}

}  // namespace
}  // namespace vokuna
