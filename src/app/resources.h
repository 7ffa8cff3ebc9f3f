/*
 * Holds shared error texts as compile-time patterns, together with the call that fills one in. A
 * caller picks a constant and calls it like a function, with the built-in's name and up to two
 * numbers, and gets the finished message. What the numbers mean differs from pattern to pattern,
 * so their order must be read off the braces.
 */
#pragma once

#include "platform/types.h"

// The messages that many built-in functions share. Each begins with the function's name.
namespace vokuna::Resources {

struct MessageTemplate {
  // Fills {0} with the name and {1} and {2} with the numbers; {1:X8} is hexadecimal.
  Text operator()(TextView function_name, Int first = 0, Int second = 0) const;

  // A view owns nothing, so the characters must outlive the template; the literals below last as
  // long as the program.
  TextView pattern;
};

// clang-format off
inline constexpr MessageTemplate RuntimeErrMesMethodCIMGCreateOutOfRange0{u"{0}関数:画像の範囲外が指定されています"};
inline constexpr MessageTemplate RuntimeErrMesMethodColorARGB0{u"{0}関数:ColorARGB引数に不適切な値(0x{1:X8})が指定されました"};
// The value comes first and the argument's position second: -5 and 2 give 第2引数に不適切な値(-5).
inline constexpr MessageTemplate RuntimeErrMesMethodDefaultArgumentOutOfRange0{u"{0}関数:第{2}引数に不適切な値({1})が指定されました"};
inline constexpr MessageTemplate RuntimeErrMesMethodGColorMatrix0{u"{0}関数:ColorMatrixの指定された要素({1}, {2})が不適切であるか5x5に足りていません"};
inline constexpr MessageTemplate RuntimeErrMesMethodGDIPLUSOnly{u"{0}関数:描画オプションがWINAPIの時には使用できません"};
inline constexpr MessageTemplate RuntimeErrMesMethodGHeight0{u"{0}関数:GraphicsのHeightに0以下の値({1})が指定されました"};
// The second number is the limit, which is itself already too large.
inline constexpr MessageTemplate RuntimeErrMesMethodGHeight1{u"{0}関数:GraphicsのHeightに{2}以上の値({1})が指定されました"};
inline constexpr MessageTemplate RuntimeErrMesMethodGraphicsID0{u"{0}関数:GraphicsIDに負の値({1})が指定されました"};
inline constexpr MessageTemplate RuntimeErrMesMethodGraphicsID1{u"{0}関数:GraphicsIDの値({1})が大きすぎます"};
inline constexpr MessageTemplate RuntimeErrMesMethodGWidth0{u"{0}関数:GraphicsのWidthに0以下の値({1})が指定されました"};
inline constexpr MessageTemplate RuntimeErrMesMethodGWidth1{u"{0}関数:GraphicsのWidthに{2}以上の値({1})が指定されました"};
// Here the first number is the argument's position, not a value.
inline constexpr MessageTemplate SyntaxErrMesMethodDefaultArgumentNotNullable0{u"{0}関数:第{1}引数は省略できません"};
inline constexpr MessageTemplate SyntaxErrMesMethodDefaultArgumentNum0{u"{0}関数:引数の数が間違っています"};
inline constexpr MessageTemplate SyntaxErrMesMethodDefaultArgumentNum1{u"{0}関数:少なくとも{1}個の引数が必要です"};
inline constexpr MessageTemplate SyntaxErrMesMethodDefaultArgumentNum2{u"{0}関数:引数の数が多すぎます"};
inline constexpr MessageTemplate SyntaxErrMesMethodDefaultArgumentType0{u"{0}関数:第{1}引数の型が間違っています"};
inline constexpr MessageTemplate SyntaxErrMesMethodGraphicsColorMatrix0{u"{0}関数:ColorMatrixに5x5以上の二次元数値型配列変数でない引数が指定されました"};
// clang-format on

}  // namespace vokuna::Resources
