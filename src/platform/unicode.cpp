/*
 * Classifies code units, maps their case, and compares and searches text, mostly through ICU.
 * Classes and case look at one unit at a time, so the halves of a surrogate pair are judged
 * separately. The dictionary order and the search by it share one collator, opened on first use.
 * The search first tries a plain comparison of code units and turns to the collator only where the
 * two could disagree.
 */
#include "platform/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/usearch.h>
#include <unicode/uset.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/arithmetic.h"
#include "platform/icu_status.h"
#include "platform/text.h"

namespace vokuna {
namespace {

// ICU counts in int32_t and takes a length of -1 to mean text that ends at a NUL, so a long length
// must not be cut to its low bits.
int32_t LengthOf(TextView text) { return ClampToInt32(std::ssize(text)); }

// The root collation, so that a sorted list does not depend on the device's language.
const UCollator* Collator() {
  // A function's static is initialised once, even when several threads arrive together, and later
  // calls get the same collator.
  static const icu::LocalUCollatorPointer collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUCollatorPointer opened(ucol_open("", &status));
    CheckIcuStatus(status);
    return opened;
  }();
  return collator.getAlias();
}

// These characters equal only themselves, are never ignored and never combine with a neighbour, so among them a
// search by code units finds what the collator finds.
bool CollatesAsItself(Char c) {
  // The gap after "〆" is "〇", which the collator takes for "0".
  constexpr std::pair<Char, Char> kRanges[] = {{u'ぁ', u'ゖ'}, {u'ァ', u'ー'}, {0x4E00, 0x9FFF}, {0x3000, u'〆'},
                                               {u'〈', u'】'}, {u'！', u'～'}, {u'─', 0x26FF},   {u'\t', u'\n'},
                                               {u'‘', u'”'},   {u'←', u'↓'}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [c](const auto& range) { return c >= range.first && c <= range.second; }) ||
         Contains(u"…―※×〜", c);
}

bool CollatesAsItself(TextView text) {
  // One unit outside the ranges spoils the whole text. "か" followed by the combining mark U+3099
  // fails, since the two collate together.
  return std::all_of(text.begin(), text.end(), [](Char c) { return (c >= u' ' && c <= u'~') || CollatesAsItself(c); });
}

Char ToLower(Char c) { return static_cast<Char>(u_tolower(c)); }

// Each unit gives exactly one unit, so a letter whose full upper case is longer, such as "ß",
// stays as it is.
Text MapUnits(TextView text, Char (*map)(Char)) {
  Text out(text);
  for (Char& c : out) c = map(c);
  return out;
}

}  // namespace

bool IsDigit(Char c) { return u_isdigit(c) != 0; }
bool IsNumber(Char c) { return (U_GET_GC_MASK(c) & U_GC_N_MASK) != 0; }
bool IsWordCharacter(Char c) {
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_MN_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0;
}

Char ToUpper(Char c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<Char>(c - u'a' + u'A') : c;
  return static_cast<Char>(u_toupper(c));
}

Text ToUpper(TextView text) { return MapUnits(text, ToUpper); }
Text ToLower(TextView text) { return MapUnits(text, ToLower); }

int CompareIgnoreCase(TextView a, TextView b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Both units are promoted to int, so the difference cannot wrap. Upper-casing decides where
    // "_" falls: "a" counts as 65 and comes before it at 95.
    if (const int difference = ToUpper(a[i]) - ToUpper(b[i])) return difference;
  }
  // With the shared length equal, the shorter text comes first: "AB" against "abc" gives -1.
  return ClampToInt32(std::ssize(a) - std::ssize(b));
}

bool EqualsIgnoreCase(TextView a, TextView b) { return a.size() == b.size() && CompareIgnoreCase(a, b) == 0; }

int CompareByCulture(TextView a, TextView b) {
  return ucol_strcoll(Collator(), a.data(), LengthOf(a), b.data(), LengthOf(b));
}

std::optional<size_t> FindByCulture(TextView text, TextView part, size_t start) {
  const TextView rest = text.substr(start);
  // Both texts must qualify, since a mark in the searched text can change what a plain letter
  // before it equals.
  if (CollatesAsItself(part) && CollatesAsItself(rest)) {
    const size_t found = text.find(part, start);
    return found == TextView::npos ? std::nullopt : std::optional(found);
  }

  // The search refuses an empty text, and a pattern that the collator ignores altogether.
  if (CompareByCulture(part, u"") == 0) return start;
  if (rest.empty()) return std::nullopt;

  UErrorCode status = U_ZERO_ERROR;
  // ICU calls do nothing once the status holds a failure, so one check after both calls is enough.
  const icu::LocalUStringSearchPointer search(
      usearch_openFromCollator(part.data(), LengthOf(part), rest.data(), LengthOf(rest), Collator(), nullptr, &status));
  const int32_t found = usearch_first(search.getAlias(), &status);
  CheckIcuStatus(status);
  // The search saw only the rest, so a match at 2 with a start of 3 is reported as 5.
  return found == USEARCH_DONE ? std::nullopt : std::optional(start + found);
}

std::optional<std::pair<Char, Char>> UnitBlock(TextView name) {
  std::string ascii;
  for (const Char c : name) {
    // A NUL would end the C string early and let a longer name pass for its beginning.
    if (c == 0 || c >= 0x80) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  const int32_t block = u_getPropertyValueEnum(UCHAR_BLOCK, ascii.c_str());
  if (block == UCHAR_INVALID_CODE || block == UBLOCK_NO_BLOCK) return std::nullopt;

  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUSetPointer set(uset_openEmpty());
  if (!set.isValid()) throw std::bad_alloc();
  uset_applyIntPropertyValue(set.getAlias(), UCHAR_BLOCK, block, &status);
  CheckIcuStatus(status);
  UChar32 first = 0;
  UChar32 last = 0;
  if (uset_getRangeCount(set.getAlias()) != 1) return std::nullopt;
  uset_getItem(set.getAlias(), 0, &first, &last, nullptr, 0, &status);
  CheckIcuStatus(status);
  // "Basic Latin" gives 0 and 0x7F, but "Emoticons" starts at 0x1F600, which no single unit can
  // hold.
  if (last > std::numeric_limits<Char>::max()) return std::nullopt;
  return std::pair{static_cast<Char>(first), static_cast<Char>(last)};
}

}  // namespace vokuna
