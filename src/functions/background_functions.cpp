// The layers behind and in front of the console's text. A layer's depth is never 0, which is the text's own.

#include "console/content/app_contents.h"
#include "console/vokuna_console.h"
#include "functions/argument_readers.h"
#include "functions/function_table.h"
#include "platform/arithmetic.h"

namespace vokuna::BuiltIns {
namespace {

// The button map gives a button's value as a colour.
constexpr Int kMaxButtonValue = Color::kMaxRgb;

// The removal to run is a template argument, so one body serves the three parameterless removals
// registered below. There is nothing to check, so the script gets true even when no layer was
// there to remove.
template <void (BackgroundLayers::*Remove)()>
bool CbgClearMethod(const Call& call) {
  (call.Console().Background.*Remove)();
  return true;
}

bool CbgRemoveRangeMethod(const Call& call) {
  // Separate statements fix the order in which the two bounds are evaluated; inside one argument
  // list C++ would leave that order open.
  const int lowest = Low32(call.Integer(0));
  const int highest = Low32(call.Integer(1));
  call.Console().Background.CBG_ClearRange(lowest, highest);
  return true;
}

bool CbgSetGraphicsMethod(const Call& call) {
  const std::shared_ptr<GraphicsImage> graphics = ReadCreatedGraphics(call, 0);
  // The early return leaves the position and the depth unevaluated, so any side effects in those
  // arguments do not happen either.
  if (!graphics) return false;
  const Point point = ReadPoint(call, 1);
  // Arguments 1 and 2 are already read into the point, so the depth at position 3 is evaluated
  // last.
  call.Console().Background.CBG_SetGraphics(graphics, point.X, point.Y, ReadNonZero(call, 3));
  return true;
}

bool CbgSetSpriteMethod(const Call& call) {
  const std::shared_ptr<ASprite> sprite = ReadCreatedSprite(call, 0);
  if (!sprite) return false;
  const Point point = ReadPoint(call, 1);
  // The script gets the answer of CBG_SetImage here, whereas CbgSetGraphicsMethod reports true
  // once the layer is handed over.
  return call.Console().Background.CBG_SetImage(sprite, point.X, point.Y, ReadNonZero(call, 3));
}

bool CbgSetButtonMapMethod(const Call& call) {
  const std::shared_ptr<GraphicsImage> graphics = ReadCreatedGraphics(call, 0);
  if (!graphics) return false;
  call.Console().Background.CBG_SetButtonMap(graphics);
  return true;
}

bool CbgSetButtonSpriteMethod(const Call& call) {
  const Int value = call.Integer(0);
  // A value outside this range could match no colour of the button map, so the call fails before
  // any other argument is evaluated.
  if (value < 0 || value > kMaxButtonValue) return false;
  // Both sprites are passed on as GetSprite returns them, without the early return of
  // CbgSetSpriteMethod; the result of the call is that of CBG_SetButtonImage.
  const std::shared_ptr<ASprite> normal = AppContents::GetSprite(call.String(1));
  const std::shared_ptr<ASprite> hover = AppContents::GetSprite(call.String(2));
  const Point point = ReadPoint(call, 3);
  const int depth = ReadNonZero(call, 5);
  // A tooltip that is left out, or an empty slot in its place, becomes an empty text.
  const Text tooltip = call.StringOr(6, {});
  return call.Console().Background.CBG_SetButtonImage(Low32(value), normal, hover, point.X, point.Y, depth, tooltip);
}

}  // namespace

// These calls act on the console's background, so none may be folded: each has to run every time,
// even with constant arguments.
void AddBackgroundFunctions(FunctionTable& table) {
  table.Add<CbgClearMethod<&BackgroundLayers::CBG_Clear>>(u"CBGCLEAR", kNeverFolds, Exactly({}));
  table.Add<CbgClearMethod<&BackgroundLayers::CBG_ClearButton>>(u"CBGCLEARBUTTON", kNeverFolds, Exactly({}));
  table.Add<CbgClearMethod<&BackgroundLayers::CBG_ClearBMap>>(u"CBGREMOVEBMAP", kNeverFolds, Exactly({}));
  table.Add<CbgRemoveRangeMethod>(u"CBGREMOVERANGE", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<CbgSetGraphicsMethod>(u"CBGSETG", kNeverFolds, Exactly({kInt, kInt, kInt, kInt}));
  table.Add<CbgSetSpriteMethod>(u"CBGSETSPRITE", kNeverFolds, Exactly({kStr, kInt, kInt, kInt}));
  table.Add<CbgSetButtonMapMethod>(u"CBGSETBMAPG", kNeverFolds, Exactly({kInt}));
  // The first six arguments are required: value, two sprite names, x, y and depth. Only the
  // tooltip may be missing.
  table.Add<CbgSetButtonSpriteMethod>(u"CBGSETBUTTONSPRITE", kNeverFolds,
                                      AtLeast(6, {kInt, kStr, kStr, kInt, kInt, kInt, kStr}));
}

}  // namespace vokuna::BuiltIns
