#pragma once

#include "platform/types.h"

namespace vokuna {

// Rewrites a script's pattern into the syntax of the pattern library, so that it matches what the script's author
// means where the two read a construct differently:
// - "\p{IsName}" and "\P{IsName}" name a Unicode block, inside a class too;
// - "[base-[excluded]]" takes a class away from a class, and the excluded class may take one away in turn;
// - a word character of "\w", "\W", "\b" and "\B" is a letter, a non-spacing mark, a decimal digit or a connecting
//   punctuation, and no other kind of number;
// - "[" inside a class is a bracket, and "[:name:]" there stands for the bracket alone;
// - "\s" is "\t" to "\r", U+0085 and the separators, and "\v" the vertical tab alone, inside a class too;
// - "\uXXXX" is a code unit, "\x" takes exactly two hexadecimal digits, "\c" a letter or one of "@[\]^_", and an
//   octal escape gives a unit of eight bits;
// - "-" next to a class escape such as "\w" is a hyphen.
// A subtraction that is not the last part of its class, and a backslash before a word character that has no meaning
// there, such as "\h" or "\Q", are a RegexError; anything else that is wrong is left for the library to report.
struct LibraryPattern {
  Text text;
  // Whether the pattern refers to a group by its number, as a back-reference or a condition.
  bool refers_by_number = false;
};
LibraryPattern InLibrarySyntax(TextView pattern);

}  // namespace vokuna
