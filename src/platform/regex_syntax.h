#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/text.h"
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
// - "-" next to a class escape such as "\w" is a hyphen;
// - a group's name may be any word characters, of any length, and "\<name>" refers to it as "\k<name>" does;
// - groups are numbered unnamed first, then by name, and a name of digits is the group's number; each group that
//   captures becomes a group of the library named after that number (`LibraryGroupName`), and every reference to a
//   group, by number or by name, refers to that name;
// - "(?(name)" with a name that no group has tests whether the name's text follows, as "(?(?=name)" would.
// A subtraction that is not the last part of its class, a backslash before a word character that has no meaning
// there, such as "\h" or "\Q", and a reference to a group that the pattern does not have are a RegexError; anything
// else that is wrong is left for the library to report.
struct LibraryPattern {
  Text text;
  // The number of each group's name.
  std::unordered_map<Text, int, TextHash, std::equal_to<>> names;
};
LibraryPattern InLibrarySyntax(TextView pattern);

// The library's name of the groups of a script's number.
Text LibraryGroupName(int number);
std::optional<int> NumberOfLibraryGroupName(TextView name);

// The same pattern with each look-behind that the library refuses for want of a fixed length written as alternatives
// that each have one, where that can be done within a bounded size: a group of alternatives of different lengths, or
// a repeat with an upper bound. None where nothing could be rewritten.
std::optional<Text> WithLookBehindsOfFixedLengths(TextView library_pattern);

}  // namespace vokuna
