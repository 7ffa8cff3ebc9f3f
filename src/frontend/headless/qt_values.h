#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <optional>

#include "app/drawing.h"
#include "platform/types.h"

// The interpreter's values in the toolkit's terms, and back.
namespace vokuna {

inline QString ToQString(TextView text) { return QStringView(text).toString(); }
inline TextView ViewOf(const QString& text) { return {QStringView(text).utf16(), static_cast<size_t>(text.size())}; }

// A file of the app's resource store, such as "Lang/en_us". None when there is no such resource.
std::optional<Bytes> LoadResource(const QString& name);

namespace GenericUtils {

inline QColor ToToolkitColor(Color color) { return {color.R(), color.G(), color.B(), color.A()}; }

// Eight lower-case hexadecimal digits: red, green, blue and alpha.
Text GetColorCode(Color color);

// The part of the rectangle that lies inside an image of the given size.
QRect ToToolkitRect(const Rectangle& rectangle, Size image);

}  // namespace GenericUtils

}  // namespace vokuna
