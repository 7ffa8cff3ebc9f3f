/*
 * Turns the integers, strings and variables of a script call into checked drawing values:
 * coordinates, sizes, colours, matrices, image buffers and sprites. Each number is tested against
 * its limits at full width and only then narrowed with Low32. A number out of range raises a
 * CodeVE that names the function, except in ReadSlot, which answers with none. ReadPoint and
 * ReadRectangle are built from the 32-bit readers, so RefuseArgument words their errors.
 */
#include "functions/argument_readers.h"

#include "app/errors.h"
#include "app/resources.h"
#include "console/content/app_contents.h"
#include "platform/arithmetic.h"
#include "variables/variable_term.h"

namespace vokuna::BuiltIns {
namespace {

// 2147483648 does not fit and is refused here, where narrowing alone would make it -2147483648.
int ReadCoordinate(const Call& call, size_t position) {
  const Int value = call.Integer(position);
  if (!FitsInt32(value)) RefuseArgument(call, position, value);
  return Low32(value);
}

}  // namespace

void RefuseArgument(const Call& call, size_t position, Int value) {
  // Positions count from 0 but messages from 1, so position 2 is reported as argument 3.
  const Int number = static_cast<Int>(position) + 1;
  throw CodeVE(Resources::RuntimeErrMesMethodDefaultArgumentOutOfRange0(call.Name(), value, number));
}

int ReadNonZero(const Call& call, size_t position) {
  const int value = ReadCoordinate(call, position);
  if (value == 0) RefuseArgument(call, position, value);
  return value;
}

std::shared_ptr<GraphicsImage> ReadGraphics(const Call& call, size_t position) {
  const Int id = call.Integer(position);
  if (id < 0) throw CodeVE(Resources::RuntimeErrMesMethodGraphicsID0(call.Name(), id));
  if (id > kMaxInt32) throw CodeVE(Resources::RuntimeErrMesMethodGraphicsID1(call.Name(), id));
  return AppContents::GetGraphics(Low32(id));
}

std::shared_ptr<GraphicsImage> ReadCreatedGraphics(const Call& call, size_t position) {
  std::shared_ptr<GraphicsImage> graphics = ReadGraphics(call, position);
  return graphics->IsCreated() ? graphics : nullptr;
}

std::shared_ptr<ASprite> ReadCreatedSprite(const Call& call, size_t position) {
  return FindCreatedSprite(call.String(position));
}

std::shared_ptr<ASprite> FindCreatedSprite(TextView name) {
  std::shared_ptr<ASprite> sprite = AppContents::GetSprite(name);
  return sprite && sprite->IsCreated() ? sprite : nullptr;
}

Color ReadColor(const Call& call, size_t position) {
  const Int argb = call.Integer(position);
  if (argb < 0 || argb > 0xFFFFFFFF) throw CodeVE(Resources::RuntimeErrMesMethodColorARGB0(call.Name(), argb));
  // For 0x80FF0000 the channels are 128, 255, 0 and 0. At shift 0 Low32 can come out negative, and
  // the mask still leaves the lowest eight bits.
  const auto channel = [argb](int shift) { return Low32(argb >> shift) & 0xFF; };
  return Color::FromArgb(channel(24), channel(16), channel(8), channel(0));
}

// The elements of a braced list are evaluated in order.
Point ReadPoint(const Call& call, size_t position) {
  return {ReadCoordinate(call, position), ReadCoordinate(call, position + 1)};
}

Rectangle ReadRectangle(const Call& call, size_t position) {
  return {ReadCoordinate(call, position), ReadCoordinate(call, position + 1), ReadNonZero(call, position + 2),
          ReadNonZero(call, position + 3)};
}

Size ReadImageSize(const Call& call, size_t position) {
  constexpr Int kLimit = AbstractImage::MAX_IMAGESIZE;
  // Both sides are evaluated before either is tested, so a bad width does not keep the height's
  // expression from running.
  const Int width = call.Integer(position);
  const Int height = call.Integer(position + 1);
  if (width <= 0) throw CodeVE(Resources::RuntimeErrMesMethodGWidth0(call.Name(), width));
  if (width > kLimit) throw CodeVE(Resources::RuntimeErrMesMethodGWidth1(call.Name(), width, kLimit));
  if (height <= 0) throw CodeVE(Resources::RuntimeErrMesMethodGHeight0(call.Name(), height));
  if (height > kLimit) throw CodeVE(Resources::RuntimeErrMesMethodGHeight1(call.Name(), height, kLimit));
  return {Low32(width), Low32(height)};
}

ColorMatrix ReadColormatrix(const Call& call, size_t position) {
  const VariableTerm& term = call.Variable(position);
  const VariableToken& variable = term.Identifier();
  const Indices indices = term.EvaluateIndices(call.Context());
  if (variable.IsCharacterData() && variable.IsArray3D()) throw NotImplCodeVE();
  // For character data the first index is spent here on choosing the character, so the plane below
  // stays 0.
  const ArrayRef array = variable.IsCharacterData() ? variable.GetArrayChara(indices[0]) : variable.GetArray();

  // The row and the column are the last two indices. One before them chooses a character or a plane.
  const int row_index = variable.IsCharacterData() || variable.IsArray3D() ? 1 : 0;
  const Int plane = variable.IsArray3D() ? indices[0] : 0;
  const Int row = indices[row_index];
  const Int column = indices[row_index + 1];
  const Int rows = array.Length(variable.Dimension() - 2);
  const Int columns = array.Length(variable.Dimension() - 1);

  ColorMatrix matrix;
  const Int side = std::ssize(matrix);
  // With 10 rows the last row allowed is 5, which covers 5 to 9. An array with fewer than 5 rows
  // makes the limit negative, so no row passes. Subtracting the side from the limit keeps a huge
  // index from overflowing.
  if (!IsIndexOf(plane, array.Length(0)) || row < 0 || column < 0 || row > rows - side || column > columns - side) {
    throw CodeVE(Resources::RuntimeErrMesMethodGColorMatrix0(call.Name(), row, column));
  }
  for (Int i = 0; i < side; ++i) {
    // Cells lie row after row, plane after plane: in planes of 10 by 20, plane 1, row 2, column 3
    // is (10 + 2) * 20 + 3 = 243.
    const std::span<const Int> cells = array.Ints().subspan((plane * rows + row + i) * columns + column);
    for (Int j = 0; j < side; ++j) matrix[i][j] = static_cast<float>(cells[j]) / 256;
  }
  return matrix;
}

std::optional<int> ReadSlot(const Call& call, size_t position) {
  const Int slot = call.Integer(position);
  // -1 and 2147483648 both give none and raise no error.
  return slot >= 0 && slot <= kMaxInt32 ? std::optional(Low32(slot)) : std::nullopt;
}

}  // namespace vokuna::BuiltIns
