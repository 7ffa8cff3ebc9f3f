/*
 * Pairs the text of each operator with its code, in one table for expressions and one for
 * assignments. Read from text to code, the order of the entries decides: with "=" ahead of "==",
 * the longer operator would never be found. OperatorManager::ToOperatorString reads the first
 * table from code to text, which works because no code occurs there twice.
 */
#pragma once

#include "script/operator_code.h"

namespace vokuna {

struct OperatorSpelling {
  TextView text;
  OperatorCode code;
};

// In both tables a text stands before those that it begins with, so the first match is the longest.

inline constexpr OperatorSpelling kOperatorSpellings[] = {
    {u"==", OperatorCode::Equal},     {u"=", OperatorCode::Assignment},    {u"&&", OperatorCode::And},
    {u"&", OperatorCode::BitAnd},     {u"||", OperatorCode::Or},           {u"|", OperatorCode::BitOr},
    {u"++", OperatorCode::Increment}, {u"+", OperatorCode::Plus},          {u"--", OperatorCode::Decrement},
    {u"-", OperatorCode::Minus},      {u">=", OperatorCode::GreaterEqual}, {u">>", OperatorCode::RightShift},
    {u">", OperatorCode::Greater},    {u"<=", OperatorCode::LessEqual},    {u"<<", OperatorCode::LeftShift},
    {u"<", OperatorCode::Less},       {u"!=", OperatorCode::NotEqual},     {u"!&", OperatorCode::Nand},
    {u"!|", OperatorCode::Nor},       {u"!", OperatorCode::Not},           {u"^^", OperatorCode::Xor},
    {u"^", OperatorCode::BitXor},     {u"*", OperatorCode::Mult},          {u"/", OperatorCode::Div},
    {u"%", OperatorCode::Mod},        {u"~", OperatorCode::BitNot},        {u"?", OperatorCode::Ternary_a},
    {u"#", OperatorCode::Ternary_b},
};

// A compound text maps to the plain binary code, so "<<=" gives LeftShift and the caller has to
// know that it is reading an assignment.
inline constexpr OperatorSpelling kAssignmentSpellings[] = {
    {u"==", OperatorCode::Equal},     {u"=", OperatorCode::Assignment},  {u"'=", OperatorCode::AssignmentStr},
    {u"+=", OperatorCode::Plus},      {u"-=", OperatorCode::Minus},      {u"++", OperatorCode::Increment},
    {u"--", OperatorCode::Decrement}, {u"*=", OperatorCode::Mult},       {u"/=", OperatorCode::Div},
    {u"%=", OperatorCode::Mod},       {u"&=", OperatorCode::BitAnd},     {u"|=", OperatorCode::BitOr},
    {u"^=", OperatorCode::BitXor},    {u"<<=", OperatorCode::LeftShift}, {u">>=", OperatorCode::RightShift},
};

}  // namespace vokuna
