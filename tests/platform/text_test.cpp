/*
 * Checks the text, arithmetic, encoding, Unicode, digest and clock helpers of the platform layer.
 * Most tests compare a call with a fixed result chosen at a boundary. Line splitting and UTF-8
 * decoding are also run on random input and held against a reference, a plain unit-by-unit loop
 * for the one and ICU for the other. The tests share no state, and the fixed seeds make the round
 * number in a failure enough to reproduce its input.
 */
#include "platform/text.h"

#include <gmock/gmock.h>
#include <unicode/ustring.h>

#include <random>

#include "platform/arithmetic.h"
#include "platform/clock.h"
#include "platform/digest.h"
#include "platform/encoding.h"
#include "platform/unicode.h"

namespace vokuna {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

TEST(Text, IntegersParseOnlyAsAWhole) {
  EXPECT_EQ(ParseInteger<Int>(u"\t+12　"), 12);
  EXPECT_EQ(ParseInteger<Int>(u"-9223372036854775808"), kMinInt);
  EXPECT_EQ(ParseInteger<int>(u"2147483647"), kMaxInt32);
  // The last two lie one step outside the range of a 32-bit int, and the full-width digit shows
  // that only ASCII digits count.
  for (const TextView bad : {u"", u"-", u"+-1", u"12x", u"1 2", u"１", u"2147483648", u"-2147483649"}) {
    EXPECT_EQ(ParseInteger<int>(bad), std::nullopt) << ToUtf8(bad);
  }
}

TEST(Text, NumbersAreWrittenWithoutALocale) {
  EXPECT_EQ(Concat(u"n", u':', kMinInt, u" ", size_t{7}), u"n:-9223372036854775808 7");
  // The width counts digits without the sign, so width 3 gives four characters here.
  EXPECT_EQ(ZeroPadded(-5, 3), u"-005");
  EXPECT_EQ(ToHex(0xABC, 8), u"00000ABC");
}

TEST(Text, SplittingKeepsEmptyFieldsButNoLineBehindTheLast) {
  EXPECT_THAT(Split(u",a,,", u','), ElementsAre(u"", u"a", u"", u""));
  EXPECT_THAT(Split(u"abc", u""), ElementsAre(u"abc"));
  // "\r\n" ends one line, the lone "\r" then ends an empty one, and the final "\n" ends the fourth
  // without opening a fifth.
  EXPECT_THAT(SplitLines(u"a\r\n\rb\n\n"), ElementsAre(u"a", u"", u"b", u""));
}

// Lines are found four units at a time; every unit that could end a line or hide one, at every place in the block.
TEST(Text, LinesEndAtTheSameUnitsWhereverTheyLie) {
  // 0x800D and 0x800A differ from "\r" and "\n" only in the top bit, and 12 and 14 are the
  // neighbours of "\r".
  constexpr Char kUnits[] = {u'a', u'\n', u'\r', u'\t', 0, 12, 14, 0x800D, 0x800A, 0xFFFF, 0x3042};
  std::mt19937 random(25);
  for (int round = 0; round < 20000; ++round) {
    Text text(random() % 12, u'x');
    for (Char& unit : text) unit = kUnits[random() % std::size(kUnits)];
    TextView rest = text;
    std::vector<TextView> expected;
    for (TextView left = text; !left.empty();) {
      size_t end = 0;
      while (end < left.size() && left[end] != u'\n' && left[end] != u'\r') ++end;
      expected.push_back(left.substr(0, end));
      if (end + 1 < left.size() && left[end] == u'\r' && left[end + 1] == u'\n') ++end;
      // A last line without an ending leaves end at the size, and remove_prefix must not go past
      // it: for "ab", min(3, 2) removes 2.
      left.remove_prefix(std::min(end + 1, left.size()));
    }
    EXPECT_EQ(SplitLines(rest), expected) << round;
  }
}

TEST(Arithmetic, TheDivisionThatTrapsWraps) {
  // The quotient 2^63 is one more than the largest 64-bit integer, so it wraps round to the
  // minimum.
  EXPECT_EQ(WrappingDivide(kMinInt, -1), kMinInt);
  EXPECT_EQ(WrappingRemainder(kMinInt, -1), 0);
}

TEST(Encoding, AByteOrderMarkSelectsTheEncoding) {
  // The UTF-32 little-endian mark begins with the UTF-16 one, so the longer must be recognised
  // first. The literals are views because some hold zero bytes.
  for (const BytesView bytes : {"あ"sv, "\xEF\xBB\xBFあ"sv, "\xFF\xFE\x42\x30"sv, "\xFE\xFF\x30\x42"sv,
                                "\xFF\xFE\0\0\x42\x30\0\0"sv, "\0\0\xFE\xFF\0\0\x30\x42"sv}) {
    EXPECT_EQ(DecodeText(bytes), u"あ");
  }
}

TEST(Encoding, WhatCannotBeConvertedIsReplaced) {
  EXPECT_EQ(FromUtf8("a\xFFz"), u"a\uFFFDz");
  const Text broken = Concat(u"😀", Char{0xD83D});
  EXPECT_EQ(ToUtf8(broken), "😀\xEF\xBF\xBD");
  Bytes wide;
  AppendUtf16Le(wide, broken);
  EXPECT_EQ(wide, "\x3D\xD8\x00\xDE\xFD\xFF"sv);
}

// Only the runs beyond ASCII are converted by ICU, so the text must be what ICU makes of the whole, ill-formed and
// truncated sequences included.
TEST(Encoding, Utf8DecodesAsAWholeWouldWhereverSequencesBreak) {
  // Joining pieces at random also makes new sequences: "\xE3\x81" followed by "\x80" is a complete
  // character.
  constexpr std::string_view kPieces[] = {"a",
                                          "ASCII text",
                                          "\n",
                                          std::string_view("\0", 1),
                                          "\x7F",
                                          "\xC2\x80",
                                          "é",
                                          "\xE0\xA0\x80",
                                          "あ",
                                          "\xEF\xBF\xBF",
                                          "😀",
                                          "\xF4\x8F\xBF\xBF",
                                          "\x80",
                                          "\xC2",
                                          "\xC0\xAF",
                                          "\xE0\x80\x80",
                                          "\xE3\x81",
                                          "\xED\xA0\x80",
                                          "\xF0\x8F\xBF\xBF",
                                          "\xF0\x9F\x98",
                                          "\xF4\x90\x80\x80",
                                          "\xF5\x80",
                                          "\xFF"};
  std::mt19937 random(25);
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes;
    for (size_t count = random() % 24; count > 0; --count) bytes += kPieces[random() % std::size(kPieces)];
    // No UTF-8 byte yields more than one UTF-16 unit, so the byte count is always room enough.
    Text whole(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(whole.data(), static_cast<int32_t>(whole.size()), &length, bytes.data(),
                         static_cast<int32_t>(bytes.size()), kReplacementCharacter, nullptr, &status);
    whole.resize(length);
    EXPECT_EQ(FromUtf8(bytes), whole) << round;

    Text appended = u"x";
    appended.reserve(1 + bytes.size());
    AppendFromUtf8(appended, bytes);
    EXPECT_EQ(appended, u"x" + whole) << round;
  }
}

TEST(Unicode, CaseAndOrderReachBeyondAscii) {
  EXPECT_EQ(ToUpper(u"aéｚя"), u"AÉＺЯ");
  // "_" is 0x5F, between "Z" at 0x5A and "z" at 0x7A, so it sorts after the letter only when case
  // is folded upwards.
  EXPECT_GT(CompareIgnoreCase(u"_", u"z"), 0);
  EXPECT_LT(CompareByCulture(u"a", u"B"), 0);
  EXPECT_LT(CompareByCulture(u"ア", u"い"), 0);
}

TEST(Unicode, SearchFollowsTheDictionaryOrder) {
  EXPECT_EQ(FindByCulture(u"abcabc", u"bc", 2), 4U);
  // The decomposed "e" plus accent matches the single-unit "é", and the index counts from the
  // start of the text, not from the offset.
  EXPECT_EQ(FindByCulture(u"xxcafe\u0301", u"é", 1), 5U);
  EXPECT_EQ(FindByCulture(u"a〇", u"0"), FindByCulture(u"é〇", u"0"));
  EXPECT_EQ(FindByCulture(u"éA", u"a"), std::nullopt);
  EXPECT_EQ(FindByCulture(u"é", u"", 1), 1U);
}

TEST(Digest, MatchesThePublishedValue) { EXPECT_EQ(Md5("abc"), u"900150983CD24FB0D6963F7D28E17F72"); }

TEST(Clock, LocalTimeCountsFromYearOne) {
  const LocalTime time{1970, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(time.ToText(), u"1970/01/02 03:04:05");
  EXPECT_EQ(time.ToNumber(), 19700102030405006);
  // The terms are the seconds from year one to 1970, one day, and 3 h 4 min 5 s as 10800 + 240 + 5
  // = 11045.
  EXPECT_EQ(time.MillisecondsSinceYearOne(), (62'135'596'800 + 86'400 + 11'045) * 1000 + 6);
}

}  // namespace
}  // namespace vokuna
