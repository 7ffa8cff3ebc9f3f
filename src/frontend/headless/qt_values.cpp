/*
 * Reads files from Qt's resource store and converts colors and rectangles.
 */
#include "frontend/headless/qt_values.h"

#include <QFile>

#include "platform/text.h"
#include "platform/unicode.h"

namespace vokuna {

std::optional<Bytes> LoadResource(const QString& name) {
  QFile file(":/" + name);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

Text GenericUtils::GetColorCode(Color color) { return ToLower(ToHex(static_cast<uint32_t>(color.ToRGBA()), 8)); }

QRect GenericUtils::ToToolkitRect(const Rectangle& rectangle, Size image) {
  // In an image 100 wide and 50 high, {90, 0, 20, 10} becomes {90, 0, 10, 10}.
  const Rectangle inside = Rectangle::Intersect(rectangle, {0, 0, image.Width, image.Height});
  return {inside.X, inside.Y, inside.Width, inside.Height};
}

}  // namespace vokuna
