// Named sprites and animations. A sprite whose buffer has been disposed counts as absent.

#include "app/errors.h"
#include "console/content/app_contents.h"
#include "console/vokuna_console.h"
#include "functions/argument_readers.h"
#include "functions/function_table.h"
#include "platform/arithmetic.h"

namespace vokuna::BuiltIns {
namespace {

constexpr Int kMaxRedrawInterval = 32767;

// Most functions work on the sprite named by their first argument, and only give `kAbsent` when there is none.
template <auto Body, Int kAbsent = 0>
Int OnSprite(const Call& call) {
  // This pointer shares ownership, so the sprite outlives Body even when Body removes it from
  // AppContents, as SpriteDisposeMethod does.
  const std::shared_ptr<ASprite> sprite = ReadCreatedSprite(call, 0);
  // A Body that returns bool gives the script 1 or 0, so by default a failure and an absent sprite
  // look the same.
  return sprite ? Body(call, *sprite) : kAbsent;
}

// The functions that make a sprite need a name that is free.
template <auto Body>
bool OnNewSprite(const Call& call) {
  // The tests run from left to right, so Body is reached only with a usable name. An empty or
  // taken name gives 0 and leaves the existing sprite as it is.
  const Text name = call.String(0);
  return !name.empty() && !FindCreatedSprite(name) && Body(call, name);
}

// The rectangle is given whole or not at all.
std::optional<Text> CheckCreate(TextView name, const TermList& arguments) {
  // The first two types are checked before the counts 3 to 5 are refused, so a call with four
  // arguments and a wrong first one is told about the type. The last check adds the types of the
  // rectangle.
  if (auto problem = CheckCount(name, arguments, 2, 6)) return problem;
  if (auto problem = CheckTypes(name, arguments, {kStr, kInt})) return problem;
  if (arguments.size() != 2 && arguments.size() != 6) return Resources::SyntaxErrMesMethodDefaultArgumentNum0(name);
  return CheckTypes(name, arguments, {kStr, kInt, kInt, kInt, kInt, kInt});
}

// An edge may equal the image's width or height, since it lies just past the last pixel. The left
// and top edges are not looked at; a caller that limits them tests them itself.
bool EndsInside(const Rectangle& area, const GraphicsImage& graphics) {
  return area.Right() >= 0 && area.Right() <= graphics.Width() && area.Bottom() >= 0 &&
         area.Bottom() <= graphics.Height();
}

bool SpriteCreateMethod(const Call& call, TextView name) {
  const std::shared_ptr<GraphicsImage> graphics = ReadCreatedGraphics(call, 1);
  if (!graphics) return false;
  // Looking for the third argument is enough, because CheckCreate lets only two or six arguments
  // pass.
  const Rectangle area = call.Has(2) ? ReadRectangle(call, 2) : Rectangle{0, 0, graphics->Width(), graphics->Height()};
  // A missing image just gives 0, but an area that ends outside the image is a script error.
  if (!EndsInside(area, *graphics)) throw CodeVE(Resources::RuntimeErrMesMethodCIMGCreateOutOfRange0(call.Name()));
  AppContents::CreateSpriteG(name, graphics, area);
  return true;
}

bool SpriteAnimeCreateMethod(const Call& call, TextView name) {
  const Size size = ReadImageSize(call, 1);
  AppContents::CreateSpriteAnime(name, size.Width, size.Height);
  return true;
}

bool SpriteAnimeAddFrameMethod(const Call& call, ASprite& sprite) {
  // Still sprites and animations share their names, so the name may belong to a sprite that takes
  // no frames. The cast then gives null and the script gets 0.
  auto* const anime = dynamic_cast<SpriteAnime*>(&sprite);
  if (!anime) return false;
  const std::shared_ptr<GraphicsImage> graphics = ReadCreatedGraphics(call, 1);
  if (!graphics) return false;
  const Rectangle area = ReadRectangle(call, 2);
  // Here a bad rectangle gives 0 and no script error, and negative positions and sizes are refused
  // as well.
  if (area.X < 0 || area.Y < 0 || area.Width < 0 || area.Height < 0 || !EndsInside(area, *graphics)) return false;
  const Point offset = ReadPoint(call, 6);
  const Int delay = call.Integer(8);
  // The delay is tested before Low32 narrows it, so only 1 to 2147483647 reaches AddFrame. A
  // refused delay adds no frame.
  return delay > 0 && delay <= kMaxInt32 && anime->AddFrame(graphics, area, offset, Low32(delay));
}

bool SpriteDisposeMethod(const Call& /*call*/, ASprite& sprite) {
  AppContents::SpriteDispose(sprite.Name);
  return true;
}

enum class SpriteState { Created, Width, Height, PosX, PosY };

// Each state makes a method of its own. Created has no branch and falls through to 1, and the 0
// for an absent sprite comes from OnSprite.
template <SpriteState kState>
Int SpriteStateMethod(const Call& /*call*/, ASprite& sprite) {
  if (kState == SpriteState::Width) return sprite.DestBaseSize.Width;
  if (kState == SpriteState::Height) return sprite.DestBaseSize.Height;
  if (kState == SpriteState::PosX) return sprite.DestBasePosition().X;
  if (kState == SpriteState::PosY) return sprite.DestBasePosition().Y;
  return 1;
}

// Place is the member function that takes the point, so SPRITEMOVE and SPRITESETPOS differ only in
// the one they name.
template <auto Place>
bool SpriteSetPosMethod(const Call& call, ASprite& sprite) {
  (sprite.*Place)(ReadPoint(call, 1));
  return true;
}

Int SpriteGetColorMethod(const Call& call, ASprite& sprite) {
  const Point point = ReadPoint(call, 1);
  if (!Rectangle{0, 0, sprite.DestBaseSize.Width, sprite.DestBaseSize.Height}.Contains(point)) return -1;
  // The cast to unsigned keeps every color from 0 to 4294967295. Opaque white is 4294967295 and
  // can't be mistaken for the -1 that stands for no color.
  return static_cast<uint32_t>(sprite.SpriteGetColor(point.X, point.Y).ToArgb());
}

// A negative interval counts as unsigned, and so is a very long one.
bool SetAnimeTimerMethod(const Call& call) {
  const Int interval = call.Integer(0);
  // The range is tested on the full 64-bit value, before the cast: 32768 is refused, while -1
  // passes and becomes 4294967295.
  if (interval < kMinInt32 || interval > kMaxRedrawInterval) RefuseArgument(call, 0, interval);
  call.Console().setRedrawTimer(static_cast<uint32_t>(interval));
  return true;
}

}  // namespace

void AddSpriteFunctions(FunctionTable& table) {
  // Two lengths of the argument list are valid, which Exactly can't express, so this entry brings
  // its own check.
  table.Add<OnNewSprite<SpriteCreateMethod>>(u"SPRITECREATE", kNeverFolds, CheckedBy(CheckCreate));
  table.Add<OnNewSprite<SpriteAnimeCreateMethod>>(u"SPRITEANIMECREATE", kNeverFolds, Exactly({kStr, kInt, kInt}));
  table.Add<OnSprite<SpriteAnimeAddFrameMethod>>(u"SPRITEANIMEADDFRAME", kNeverFolds,
                                                 Exactly({kStr, kInt, kInt, kInt, kInt, kInt, kInt, kInt, kInt}));
  table.Add<OnSprite<SpriteDisposeMethod>>(u"SPRITEDISPOSE", kNeverFolds, Exactly({kStr}));

  table.Add<OnSprite<SpriteStateMethod<SpriteState::Created>>>(u"SPRITECREATED", kNeverFolds, Exactly({kStr}));
  table.Add<OnSprite<SpriteStateMethod<SpriteState::Width>>>(u"SPRITEWIDTH", kNeverFolds, Exactly({kStr}));
  table.Add<OnSprite<SpriteStateMethod<SpriteState::Height>>>(u"SPRITEHEIGHT", kNeverFolds, Exactly({kStr}));
  table.Add<OnSprite<SpriteStateMethod<SpriteState::PosX>>>(u"SPRITEPOSX", kNeverFolds, Exactly({kStr}));
  table.Add<OnSprite<SpriteStateMethod<SpriteState::PosY>>>(u"SPRITEPOSY", kNeverFolds, Exactly({kStr}));
  // An absent sprite gives -1 here, because 0 is itself a color, fully transparent black.
  table.Add<OnSprite<SpriteGetColorMethod, -1>>(u"SPRITEGETCOLOR", kNeverFolds, Exactly({kStr, kInt, kInt}));

  table.Add<OnSprite<SpriteSetPosMethod<&ASprite::Move>>>(u"SPRITEMOVE", kNeverFolds, Exactly({kStr, kInt, kInt}));
  table.Add<OnSprite<SpriteSetPosMethod<&ASprite::SetDestBasePosition>>>(u"SPRITESETPOS", kNeverFolds,
                                                                         Exactly({kStr, kInt, kInt}));
  table.Add<SetAnimeTimerMethod>(u"SETANIMETIMER", kNeverFolds, Exactly({kInt}));
}

}  // namespace vokuna::BuiltIns
