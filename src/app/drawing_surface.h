#pragma once

#include "app/drawing.h"

// The surfaces on which a desktop program would draw. The front end draws display lines itself, so these leave at
// most a trace in the log.
namespace vokuna {

class Bitmap;

namespace Graphics {

void DrawImage(const Bitmap& bitmap);
void DrawString(TextView text);
void Clear(Color color);
inline void Clear() {}
inline void FillRectangel(const SolidBrush&, const Rectangle&) {}

}  // namespace Graphics

namespace TextRenderer {

inline void DrawText(TextView, const Font&, Point, Color) {}

}  // namespace TextRenderer

namespace GDI {

// A request that takes any arguments and does nothing.
struct Ignored {
  void operator()(const auto&...) const {}
};

inline constexpr Ignored GDIStart, GDIEnd, GdiMesureTextStart, GdiMesureTextEnd, SetFont, SetBrushColor, SetPenColor;
inline constexpr Ignored TabbedTextOut98, TabbedTextOutNT, TabbedTextOutFull98, TabbedTextOutFullNT;
inline constexpr Ignored FillRect, DrawImage;

inline int SetTextColor(Color) { return 1; }
inline Size MeasureTextNT(TextView, const Font&) { return {16, 16}; }
inline Size MeasureText98(TextView text, const Font& font) { return MeasureTextNT(text, font); }

}  // namespace GDI

}  // namespace vokuna
