/*
 * Value types for colours, points, sizes, rectangles, fonts and brushes, with the small
 * calculations on them. A colour is stored as four fractions, but comparing and packing go through
 * the 8-bit readers, so two colours with slightly different fractions can be equal. Sums that may
 * pass 32 bits are formed in Int first, and are cut back only where the result is stored in an
 * int.
 */
#pragma once

#include "platform/arithmetic.h"
#include "platform/types.h"

// The values in which colours, places and fonts are described. Nothing here draws.
namespace vokuna {

// Channels run from 0 to 1. Colours are compared by their 8-bit values.
struct Color {
  static const Color Black, White, Blue, Red, Green, Grey, Gray, Transparent;

  static constexpr int kMaxChannel = 0xFF;
  static constexpr int kMaxRgb = 0xFFFFFF;

  static constexpr Color FromArgb(int alpha, int red, int green, int blue) {
    return {Fraction(alpha), Fraction(red), Fraction(green), Fraction(blue)};
  }
  static constexpr Color FromArgb(int red, int green, int blue) { return FromArgb(255, red, green, blue); }

  // The opaque colour of the low 24 bits, 0xRRGGBB.
  static constexpr Color FromRgb(Int rgb) {
    // The masks drop whatever lies above bit 23: 0x7F123456 gives red 0x12, green 0x34 and blue
    // 0x56.
    return FromArgb(Low32(rgb >> 16) & 0xFF, Low32(rgb >> 8) & 0xFF, Low32(rgb) & 0xFF);
  }

  // An unknown name gives a colour whose alpha is 0.
  static Color FromName(TextView name);

  constexpr int A() const { return Byte(a); }
  constexpr int R() const { return Byte(r); }
  constexpr int G() const { return Byte(g); }
  constexpr int B() const { return Byte(b); }

  // Opaque colours come out negative, because alpha fills the sign bit: Red packs to 0xFFFF0000,
  // which is -65536.
  constexpr int32_t ToArgb() const { return Pack(A(), R(), G(), B()); }
  constexpr int32_t ToRGBA() const { return Pack(R(), G(), B(), A()); }
  constexpr int32_t ToRgb() const { return Pack(0, R(), G(), B()); }

  constexpr bool operator==(const Color& other) const {
    return A() == other.A() && R() == other.R() && G() == other.G() && B() == other.B();
  }

  float a = 0;
  float r = 0;
  float g = 0;
  float b = 0;

 private:
  // In single precision all 256 values survive the way there and back.
  static constexpr float Fraction(int value) { return static_cast<float>(value) / 255.0F; }
  // Cuts off the remainder and does not clamp: a fraction of 0.5 gives 127.
  static constexpr int Byte(float fraction) { return static_cast<int>(fraction * 255.0F); }
  // The arithmetic is done in Int, because a highest byte of 128 or more would overflow an int.
  static constexpr int32_t Pack(Int highest, Int high, Int low, Int lowest) {
    return Low32(((highest * 256 + high) * 256 + low) * 256 + lowest);
  }
};

// The constants are defined out here because Color is still incomplete inside its own braces. Grey
// has to come before Gray, which copies it.
inline constexpr Color Color::Black = FromRgb(0x000000);
inline constexpr Color Color::White = FromRgb(0xFFFFFF);
inline constexpr Color Color::Blue = FromRgb(0x0000FF);
inline constexpr Color Color::Red = FromRgb(0xFF0000);
inline constexpr Color Color::Green = FromRgb(0x00FF00);
inline constexpr Color Color::Grey = FromRgb(0x808080);
inline constexpr Color Color::Gray = Grey;
// Differs from Black only in its alpha, so ToRgb gives 0 for both.
inline constexpr Color Color::Transparent = {};

struct Point {
  // The origin counts as empty; a point has no separate mark for being unset.
  bool IsEmpty() const { return X == 0 && Y == 0; }
  // The sums are formed in 64 bits and then cut, so a large offset wraps round instead of
  // overflowing an int.
  void Offset(Point by) { *this = {Low32(Int{X} + by.X), Low32(Int{Y} + by.Y)}; }
  bool operator==(const Point&) const = default;

  int X = 0;
  int Y = 0;
};

struct Size {
  // Both extents must be 0: a size of 0 by 5 is not empty.
  bool IsEmpty() const { return Width == 0 && Height == 0; }
  bool operator==(const Size&) const = default;

  int Width = 0;
  int Height = 0;
};

// Scripts give any 32-bit corner and extent, so the far edges are 64-bit.
struct Rectangle {
  // All zero when the two do not overlap.
  static Rectangle Intersect(const Rectangle& left, const Rectangle& right);

  int Left() const { return X; }
  int Top() const { return Y; }
  Int Right() const { return Int{X} + Width; }
  Int Bottom() const { return Int{Y} + Height; }
  // The type is written with its namespace because this method's name hides it within the struct.
  vokuna::Size Size() const { return {Width, Height}; }
  // The position plays no part, and a rectangle with only one extent of 0 is not empty.
  bool IsEmpty() const { return Size().IsEmpty(); }
  // The far edges are outside: X 2 with Width 3 holds 2, 3 and 4. An extent of 0 or less holds no
  // point.
  bool Contains(Point point) const { return point.X >= X && point.X < Right() && point.Y >= Y && point.Y < Bottom(); }
  bool operator==(const Rectangle&) const = default;

  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

struct RectangleF {
  float Left() const { return X; }
  float Top() const { return Y; }
  float Right() const { return X + Width; }
  float Bottom() const { return Y + Height; }

  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;
};

// Each style but Regular is one bit, so the operators below can combine them: Bold | Italic is 3.
enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, Underline = 4, Strikeout = 8 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) { return FontStyle(static_cast<int>(a) | static_cast<int>(b)); }
constexpr FontStyle operator&(FontStyle a, FontStyle b) { return FontStyle(static_cast<int>(a) & static_cast<int>(b)); }
// Toggles: a style that is set in both operands is cleared.
constexpr FontStyle operator^(FontStyle a, FontStyle b) { return FontStyle(static_cast<int>(a) ^ static_cast<int>(b)); }
constexpr FontStyle& operator|=(FontStyle& a, FontStyle b) { return a = a | b; }
constexpr FontStyle& operator^=(FontStyle& a, FontStyle b) { return a = a ^ b; }
// True when at least one bit is shared, so asking for Bold | Italic accepts either of them. Asking
// for Regular is always false.
constexpr bool HasStyle(FontStyle styles, FontStyle style) { return (styles & style) != FontStyle::Regular; }

// A family, a size in pixels and a style.
class Font {
 public:
  Font(Text family_name, float size, FontStyle style)
      : family_name_(std::move(family_name)), size_(size), style_(style), monospaced_(GetMonospaced(family_name_)) {}

  static bool GetMonospaced(TextView family_name);

  const Text& FamilyName() const { return family_name_; }
  float Size() const { return size_; }
  FontStyle Style() const { return style_; }
  bool Monospaced() const { return monospaced_; }

 private:
  // Must stay declared before monospaced_. Members are initialised in this order, and monospaced_
  // is worked out from the stored name, since the constructor's parameter has been moved from by
  // then.
  Text family_name_;
  float size_;
  FontStyle style_;
  bool monospaced_;
};

struct SolidBrush {
  vokuna::Color Color;
};

}  // namespace vokuna
