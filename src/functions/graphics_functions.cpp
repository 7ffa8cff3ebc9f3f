// The numbered graphics buffers. They hold no pixels, so what a script can observe of these functions is their checks,
// and the order of the checks decides between the result 0 and an error.

#include <algorithm>
#include <new>

#include "app/bitmap.h"
#include "app/config.h"
#include "app/program.h"
#include "console/content/sprite.h"
#include "functions/argument_readers.h"
#include "functions/function_table.h"
#include "platform/file_reading.h"
#include "variables/variable_term.h"

namespace vokuna::BuiltIns {
namespace {

// The matrix comes right after the typed arguments, so each number is both its position and the
// count of arguments before it.
constexpr size_t kDrawGMatrix = 10;
constexpr size_t kDrawSpriteMatrix = 6;

// Most functions work on the buffer in their first argument, and only give `kNotCreated` when it is not created.
template <auto Body, Int kNotCreated = 0>
Int OnBuffer(const Call& call) {
  // The buffer is looked up before the body runs, so when it is not created the body's own
  // arguments are never read and cannot raise an error.
  const std::shared_ptr<GraphicsImage> graphics = ReadCreatedGraphics(call, 0);
  return graphics ? Body(call, *graphics) : kNotCreated;
}

// The functions that create a buffer leave one that is created alone.
template <auto Body>
bool OnNewBuffer(const Call& call) {
  const std::shared_ptr<GraphicsImage> graphics = ReadGraphics(call, 0);
  // The test short-circuits: on a buffer that is already created the size, file name or slot is
  // not read, and the result is 0.
  return !graphics->IsCreated() && Body(call, *graphics);
}

bool GCreateMethod(const Call& call, GraphicsImage& graphics) {
  const Size size = ReadImageSize(call, 1);
  graphics.GCreate(size.Width, size.Height);
  return true;
}

bool CreateFromImage(GraphicsImage& graphics, const Text& path) {
  // A missing file is an ordinary result of 0, settled before any decoding is tried.
  if (!FileExists(path)) return false;
  try {
    const BitmapTexture bitmap(path);
    // The longer side decides, and a side of exactly MAX_IMAGESIZE is still accepted.
    if (!bitmap.IsLoaded() || std::max(bitmap.Width(), bitmap.Height()) > AbstractImage::MAX_IMAGESIZE) return false;
    graphics.GCreateFromF(bitmap);
    return true;
  } catch (const std::bad_alloc&) {
    // A picture that does not fit is the game's memory error, not a file that could not be read.
    throw;
  } catch (const std::exception&) {
    return false;
  }
}

bool GCreateFromFileMethod(const Call& call, GraphicsImage& graphics) {
  const Text name = call.String(1);
  // A name that starts with a slash is taken as a full path; any other is looked up under the
  // content folder.
  const Text path = name.starts_with(u'/') ? name : Program::ContentDir + name;
  return CreateFromImage(graphics, path);
}

// The slot is padded to four digits, so slot 7 is img0007.png in the save folder.
Text GetSaveDataPathGraphics(int slot) { return Concat(Config::SavDir, u"img", ZeroPadded(slot, 4), u".png"); }

bool GLoadMethod(const Call& call, GraphicsImage& graphics) {
  const std::optional<int> slot = ReadSlot(call, 1);
  // Without a usable slot no path is built and no file is touched.
  return slot && CreateFromImage(graphics, GetSaveDataPathGraphics(*slot));
}

// There are no pixels to write, so saving never succeeds.
bool GSaveMethod(const Call& call, GraphicsImage& /*graphics*/) {
  // The slot is read before the folder is made, so a refused slot leaves the disk as it was.
  if (!ReadSlot(call, 1)) return false;
  try {
    // The folder is still created, an effect that remains although the call gives 0.
    Config::CreateSavDir();
  } catch (const std::exception&) {
    // A folder that cannot be made is only one more reason for the same result.
  }
  return false;
}

bool GDisposeMethod(const Call& /*call*/, GraphicsImage& graphics) {
  graphics.GDispose();
  return true;
}

// Property is a pointer to a member function without arguments, so one body serves the created
// flag, the width and the height. The flag widens to 0 or 1.
template <auto Property>
Int GraphicsStateMethod(const Call& /*call*/, GraphicsImage& graphics) {
  return (graphics.*Property)();
}

// Alone among these functions, this refuses a bad colour even for a buffer that is not created.
bool GClearMethod(const Call& call) {
  const std::shared_ptr<GraphicsImage> graphics = ReadGraphics(call, 0);
  const Color color = ReadColor(call, 1);
  if (!graphics->IsCreated()) return false;
  graphics->GClear(color);
  return true;
}

bool GFillRectangleMethod(const Call& call, GraphicsImage& graphics) {
  // The rectangle takes the four arguments from position 1 on.
  graphics.GFillRectangle(ReadRectangle(call, 1));
  return true;
}

bool HasPixel(const GraphicsImage& graphics, Point point) {
  return Rectangle{0, 0, graphics.Width(), graphics.Height()}.Contains(point);
}

// Colour and point are both read before the bounds are tested, so a bad colour is an error even
// when the point lies outside the buffer.
bool GSetColorMethod(const Call& call, GraphicsImage& graphics) {
  const Color color = ReadColor(call, 1);
  const Point point = ReadPoint(call, 2);
  if (!HasPixel(graphics, point)) return false;
  graphics.GSetColor(color, point.X, point.Y);
  return true;
}

Int GGetColorMethod(const Call& call, GraphicsImage& graphics) {
  const Point point = ReadPoint(call, 1);
  // A colour is returned as an unsigned 32-bit number, so -1 can never be mistaken for one.
  if (!HasPixel(graphics, point)) return -1;
  // Going through uint32_t keeps opaque colours positive in the 64-bit result: 0xFF000000 gives
  // 4278190080, not -16777216.
  return static_cast<uint32_t>(graphics.GGetColor(point.X, point.Y).ToArgb());
}

bool GSetBrushMethod(const Call& call, GraphicsImage& graphics) {
  graphics.GSetBrush(ReadColor(call, 1));
  return true;
}

bool GSetFontMethod(const Call& call, GraphicsImage& graphics) {
  // Read in a statement of its own, because C++ leaves the order of function arguments open and
  // the name must be evaluated before the size.
  Text family = call.String(1);
  graphics.GSetFont(Font(std::move(family), static_cast<float>(call.Integer(2)), FontStyle::Regular));
  return true;
}

bool GSetPenMethod(const Call& call, GraphicsImage& graphics) {
  // The colour is read before the width for the same reason: the first bad argument should be the
  // one that is reported.
  const Color color = ReadColor(call, 1);
  graphics.GSetPen(color, call.Integer(2));
  return true;
}

// A matrix that was not given becomes an empty optional, which the drawing functions pass on as a
// null pointer.
std::optional<ColorMatrix> ReadOptionalMatrix(const Call& call, size_t position) {
  return call.Has(position) ? std::optional(ReadColormatrix(call, position)) : std::nullopt;
}

bool GDrawGMethod(const Call& call, GraphicsImage& graphics) {
  // The target was checked by OnBuffer already, so the order is target, source, rectangles,
  // matrix. A source that is not created gives 0 before any rectangle is read.
  const std::shared_ptr<GraphicsImage> source = ReadCreatedGraphics(call, 1);
  if (!source) return false;
  const Rectangle to = ReadRectangle(call, 2);
  const Rectangle from = ReadRectangle(call, 6);
  const std::optional<ColorMatrix> matrix = ReadOptionalMatrix(call, kDrawGMatrix);
  // The pointer refers to the local optional, so it is valid only during this call.
  graphics.GDrawG(*source, to, from, matrix ? &*matrix : nullptr);
  return true;
}

bool GDrawGWithMaskMethod(const Call& call, GraphicsImage& graphics) {
  const std::shared_ptr<GraphicsImage> source = ReadCreatedGraphics(call, 1);
  if (!source) return false;
  const std::shared_ptr<GraphicsImage> mask = ReadCreatedGraphics(call, 2);
  // The mask must have exactly the source's width and height; a larger one is refused too.
  if (!mask || mask->Width() != source->Width() || mask->Height() != source->Height()) return false;
  const Point point = ReadPoint(call, 3);
  const Rectangle to{point.X, point.Y, source->Width(), source->Height()};
  // The source is drawn unscaled and must not pass the right or bottom edge. In a buffer 100 wide,
  // a source 40 wide fits at x 60 but not at x 61.
  if (to.Right() > graphics.Width() || to.Bottom() > graphics.Height()) return false;
  graphics.GDrawGWithMask(*source, *mask, point);
  return true;
}

bool GDrawSpriteMethod(const Call& call, GraphicsImage& graphics) {
  const std::shared_ptr<ASprite> sprite = ReadCreatedSprite(call, 1);
  if (!sprite) return false;
  const Point point = call.Has(2) ? ReadPoint(call, 2) : Point();
  // Without a size the sprite's own base size is used. The braces matter: they guarantee that the
  // width is read before the height, which a plain function call would not.
  const Size size = call.Has(4) ? Size{ReadNonZero(call, 4), ReadNonZero(call, 5)} : sprite->DestBaseSize;
  const std::optional<ColorMatrix> matrix = ReadOptionalMatrix(call, kDrawSpriteMatrix);
  graphics.GDrawCImg(*sprite, {point.X, point.Y, size.Width, size.Height}, matrix ? &*matrix : nullptr);
  return true;
}

// The arguments that have a type are followed by an optional colour matrix.
std::optional<Text> CheckTypesAndMatrix(TextView name, const TermList& arguments,
                                        const std::vector<OperandType>& types) {
  // The list of types may be longer than the arguments, as when GDRAWSPRITE is given only a buffer
  // and a sprite.
  if (auto problem = CheckTypes(name, arguments, types)) return problem;
  if (arguments.size() <= types.size()) return std::nullopt;
  // A last argument that is left blank is null and ends in the error below, as does one that is
  // not a variable.
  const VariableTerm* matrix = arguments.back() ? arguments.back()->AsVariable() : nullptr;
  if (matrix && matrix->IsInteger() && matrix->Identifier().Dimension() >= 2) return std::nullopt;
  return Resources::SyntaxErrMesMethodGraphicsColorMatrix0(name);
}

std::optional<Text> CheckDrawG(TextView name, const TermList& arguments) {
  // Ten integers are required: two buffers and two rectangles of four numbers. An eleventh
  // argument is the matrix.
  if (auto problem = CheckCount(name, arguments, kDrawGMatrix, kDrawGMatrix + 1)) return problem;
  return CheckTypesAndMatrix(name, arguments, std::vector(kDrawGMatrix, kInt));
}

// The position and the size are each given whole or not at all.
std::optional<Text> CheckDrawSprite(TextView name, const TermList& arguments) {
  if (auto problem = CheckCount(name, arguments, 2, kDrawSpriteMatrix + 1)) return problem;
  // Three arguments would give x without y, and five a width without a height. That leaves 2, 4, 6
  // or 7, so a matrix can only follow both pairs.
  if (arguments.size() == 3 || arguments.size() == 5) return Resources::SyntaxErrMesMethodDefaultArgumentNum0(name);
  return CheckTypesAndMatrix(name, arguments, {kInt, kStr, kInt, kInt, kInt, kInt});
}

// The call itself is never replaced by a result, as may_fold is false; the rule only folds the
// other arguments. When no matrix is given its position is never reached, and all of them are
// folded.
template <size_t kMatrix>
constexpr Folding kSparesMatrix{
    false, [](ExpressionMediator& exm, TermList& arguments) { return FoldAllBut(kMatrix, exm, arguments); }};

}  // namespace

// No row lets its call fold, since these functions read or change buffers while the game runs.
// OnNewBuffer wraps the functions that need an uncreated buffer, OnBuffer those that need a
// created one.
void AddGraphicsFunctions(FunctionTable& table) {
  table.Add<OnNewBuffer<GCreateMethod>>(u"GCREATE", kNeverFolds, Exactly({kInt, kInt, kInt}));
  table.Add<OnNewBuffer<GCreateFromFileMethod>>(u"GCREATEFROMFILE", kNeverFolds, Exactly({kInt, kStr}));
  table.Add<OnNewBuffer<GLoadMethod>>(u"GLOAD", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<OnBuffer<GSaveMethod>>(u"GSAVE", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<OnBuffer<GDisposeMethod>>(u"GDISPOSE", kNeverFolds, Exactly({kInt}));

  table.Add<OnBuffer<GraphicsStateMethod<&GraphicsImage::IsCreated>>>(u"GCREATED", kNeverFolds, Exactly({kInt}));
  table.Add<OnBuffer<GraphicsStateMethod<&GraphicsImage::Width>>>(u"GWIDTH", kNeverFolds, Exactly({kInt}));
  table.Add<OnBuffer<GraphicsStateMethod<&GraphicsImage::Height>>>(u"GHEIGHT", kNeverFolds, Exactly({kInt}));
  // A buffer that is not created gives -1, the same result as a point outside the buffer, because
  // 0 is itself a colour.
  table.Add<OnBuffer<GGetColorMethod, -1>>(u"GGETCOLOR", kNeverFolds, Exactly({kInt, kInt, kInt}));

  // Added without OnBuffer, which would return 0 before the colour was read.
  table.Add<GClearMethod>(u"GCLEAR", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<OnBuffer<GFillRectangleMethod>>(u"GFILLRECTANGLE", kNeverFolds, Exactly({kInt, kInt, kInt, kInt, kInt}));
  table.Add<OnBuffer<GSetColorMethod>>(u"GSETCOLOR", kNeverFolds, Exactly({kInt, kInt, kInt, kInt}));
  table.Add<OnBuffer<GSetBrushMethod>>(u"GSETBRUSH", kNeverFolds, Exactly({kInt, kInt}));
  table.Add<OnBuffer<GSetFontMethod>>(u"GSETFONT", kNeverFolds, Exactly({kInt, kStr, kInt}));
  table.Add<OnBuffer<GSetPenMethod>>(u"GSETPEN", kNeverFolds, Exactly({kInt, kInt, kInt}));
  table.Add<OnBuffer<GDrawGMethod>>(u"GDRAWG", kSparesMatrix<kDrawGMatrix>, CheckedBy(CheckDrawG));
  table.Add<OnBuffer<GDrawGWithMaskMethod>>(u"GDRAWGWITHMASK", kNeverFolds, Exactly({kInt, kInt, kInt, kInt, kInt}));
  table.Add<OnBuffer<GDrawSpriteMethod>>(u"GDRAWSPRITE", kSparesMatrix<kDrawSpriteMatrix>, CheckedBy(CheckDrawSprite));
}

}  // namespace vokuna::BuiltIns
