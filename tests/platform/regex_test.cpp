#include "platform/regex.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

#include "platform/encoding.h"
#include "platform/text.h"

namespace vokuna {
namespace {

struct Replacement {
  TextView text, pattern, replacement, result;
};

void ExpectReplacements(std::initializer_list<Replacement> cases) {
  for (const auto& [text, pattern, replacement, result] : cases) {
    EXPECT_EQ(ToUtf8(Regex(pattern).Replace(text, replacement, 100)), ToUtf8(result)) << ToUtf8(pattern);
  }
}

struct Matches {
  TextView pattern, text;
  size_t count;
};

void ExpectCounts(std::initializer_list<Matches> cases) {
  for (const auto& [pattern, text, count] : cases) {
    EXPECT_EQ(Regex(pattern).Count(text), count) << ToUtf8(pattern);
  }
}

TEST(Regex, ReplacesWithGroups) {
  ExpectReplacements({
      {u"aaa", u"aa", u"[$&]", u"[aa]a"},
      {u"ab", u"(a)(x)?", u"$1$2${1}0$0", u"aa0ab"},
      {u"k=v", u"(?<key>\\w)=", u"${key}$$", u"k$v"},
      {u"a", u"(a)", u"$2 ${no} \\1 $", u"$2 ${no} \\1 $"},
      {u"ab", u"x*", u"-", u"-a-b-"},
      {u"ab", u"", u"-", u"-a-b-"},
      {u"あ１\\u", u"\\u3042\\d\\\\u", u"!", u"!"},
      {u"a-b.c,1-2", u"[\\w-.]+,[+-\\d]+", u"!", u"!"},
      {u"1-2", u"(?<a>\\d)-(\\d)", u"$1$2${a}", u"211"},
      {u"1-2", u"(?<a>\\d)-(?<b>\\d)", u"$2$1", u"21"},
      {u"a①", u"\\b", u"|", u"|a|①"},
      {u"a①", u"\\B", u"|", u"a①|"},
      {u"a\b", u"[\\b]", u"!", u"a!"},
  });
}

// Blocks, class subtraction, word characters and brackets in classes, counted as a script's author counts them.
TEST(Regex, ReadsPatternsAsScriptsWriteThem) {
  ExpectCounts({
      {u"\\p{IsHiragana}+", u"ひらがなカタカナ漢字", 1},
      {u"\\p{IsKatakana}+", u"ひらがなカタカナ漢字", 1},
      {u"\\p{IsCJKUnifiedIdeographs}", u"ひらがなカタカナ漢字", 2},
      {u"[\\p{IsHiragana}\\p{IsKatakana}]+", u"ひらカタ漢", 1},
      {u"\\P{IsHiragana}+", u"あaいbc", 2},
      {u"[^\\P{IsKatakana}]", u"あアイ", 2},
      {u"\\p{IsGreek}+\\p{IsLatin-1Supplement}", u"αβé", 1},
      {u"\\p{L}+", u"ab1", 1},
      {u"[a-z-[aeiou]]+", u"abc", 1},
      {u"[a-z-[aeiou]]", u"abcde", 3},
      {u"[a-z-[d-w-[m-o]]]", u"admnox", 5},
      {u"[^a-z-[0-9]]", u"a1-", 1},
      {u"[\\w-[\\d]]+", u"ab12cd", 2},
      {u"[a-[a]]", u"a", 0},
      {u"(?<=[a-z-[b]])c", u"acbc", 1},
      {u"\\w", u"①＿aあ゙", 4},
      {u"\\W", u"①②＿", 2},
      {u"[\\W\\d]", u"①1a", 2},
      {u"[^\\W\\d]+", u"ab12＿①c", 3},
      {u"[\\w-[a]]+", u"ba①b", 2},
      {u"[[:alpha:]]", u"ab[", 1},
      {u"[[]", u"[", 1},
      {u"(?#[)a", u"a", 1},
      {u"\\v", u"\n\v\r\f\u2028", 1},
      {u"[\\v-\\r]", u"\n\v\f\r", 3},
      {u"\\s", u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\u180E\u200B", 16},
      {u"[^\\S]", u"\t\n\v\f\r \u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\u180E\u200B", 16},
      {u"\\401[\\777]", u"\x01\xFF\x01\u01FF", 1},
      {u"\\cA\\c[\\c_[\\c]]", u"\x01\x1B\x1F\x1D", 1},
      {u"a$", u"a\r", 0},
      {u"a$", u"a\n", 1},
      {u"a.", u"a\ra\n", 1},
      // Any one operator makes a pattern more than its text.
      {u"ab*", u"a", 1},
      {u"a+", u"aa", 1},
      {u"ab?", u"a", 1},
      {u"a|b", u"b", 1},
      {u"ab{2}", u"abb", 1},
      {u"[a]", u"a", 1},
      {u"(a)", u"a", 1},
      {u"^a", u"a", 1},
      {u"\\d", u"1", 1},
  });
}

// Unnamed groups are numbered first, a name of digits is a number, and each other name takes the lowest number that
// is still free, so that "$N", "\\N" and "\\k<N>" all mean the same group.
TEST(Regex, NumbersGroupsAsScriptsDo) {
  ExpectReplacements({
      {u"abc", u"(?<3>a)(?<x>b)(c)", u"$1$2$3${x}${3}", u"cbaba"},
      {u"ab", u"(?<5>a)(b)", u"$1$2$5", u"b$2a"},
      {u"xyy", u"(?<a>x)(y)\\1", u"!", u"!"},
      {u"xyx", u"(?<a>x)(y)\\k<2>", u"!", u"!"},
      {u"aa", u"(?<名前>a)\\k'名前'", u"!", u"!"},
      {u"ab", u"(?<a>a)(?<a>b)", u"${a}$1", u"bb"},
      {u"ba", u"(?:(?<a>a)|(?<a>b))+", u"${a}", u"a"},
      {u"ab", u"(?n:(a))(b)", u"$1", u"b"},
      {u"ab", u"((?n)(a))(b)", u"$2", u"b"},
      {u"a\n", u"(a)\\12", u"!", u"!"},
      {u"<x", u"\\<x", u"!", u"!"},
      {u"ab", u"(?(a)ab|b)", u"!", u"!"},
      {u"ab", u"(?<x>a)?(?(x)b|c)", u"!", u"!"},
  });
  for (const TextView pattern : {u"(a)\\2", u"(a)\\k<2>", u"(a)\\k<b>", u"(?<b>a)\\<c>", u"(a)(?(2)b)", u"(a)\\8"}) {
    EXPECT_THROW(Regex{pattern}, RegexError) << ToUtf8(pattern);
  }
}

// A look-behind of several lengths is written as alternatives of one length each, where it has few enough.
TEST(Regex, LooksBehindOverSeveralLengths) {
  ExpectCounts({
      {u"(?<=(?:a|bc){1,2})d", u"ad bcd bcad xd", 3},
      {u"(?<!x(?:a|bc)?)d", u"d xd xad xbcd abcd", 2},
      {u"(?<=(?i:a|bc))d", u"Ad BCd", 2},
      {u"(?=(?<=ab?)c)", u"ac abc bc", 2},
      {u"(?<=(?<=x)(?:a|bc))d", u"xad xbcd ad", 2},
      {u"(?<=[a-z-[b]]{1,3})1", u"a1 b1 abc1", 2},
      {u"(?<=(?>ab)c?)d", u"abd abcd xbd", 2},
  });
  // A capture in a look-behind keeps its number in every alternative that it becomes.
  EXPECT_EQ(Regex(u"(?<=(a|bc))d").Replace(u"ad bcd", u"$1", 100), u"aa bcbc");
  // No bound, a bound too large to write out, a possessive repeat, an option that reaches the alternatives after it
  // and a back-reference leave the library's refusal as it was.
  for (const TextView pattern : {u"(?<=a*)b", u"(?<=a{1,})b", u"(?<=a{1,5000})b", u"(?<=(?:a|bc){1,12})d",
                                 u"(?<=(?:a|bc)?+)d", u"(?<=(?:(?i)a|bc))d", u"(?<=(a)\\1?)b"}) {
    std::string reason;
    try {
      Regex(pattern).Count(u"");
    } catch (const RegexError& error) {
      reason = ToUtf8(error.Message());
    }
    EXPECT_EQ(reason, "lookbehind assertion is not fixed length") << ToUtf8(pattern);
  }
}

// A look-behind that is written out holds exactly where its own pattern matches a text that ends there, for random
// nests of groups, alternatives and bounded repeats.
TEST(Regex, AWrittenOutLookBehindHoldsWhereItsPatternEnds) {
  std::mt19937 random(1);
  const auto pick = [&random](size_t count) { return random() % count; };
  const std::function<Text(int)> pattern = [&](int depth) {
    Text sequence;
    for (size_t item = pick(3); item < 3; ++item) {
      static constexpr TextView kAtoms[] = {u"a", u"b", u"[ab]", u"."};
      static constexpr TextView kRepeats[] = {u"", u"", u"?", u"{1,2}", u"{0,3}?", u"{2}"};
      const size_t kind = pick(depth > 1 ? 4 : 7);
      if (kind < 4) {
        sequence += kAtoms[kind];
      } else {
        static constexpr TextView kGroups[] = {u"(?:", u"(", u"(?<n>"};
        sequence += Concat(kGroups[kind - 4], pattern(depth + 1), u'|', pattern(depth + 1), u')');
      }
      sequence += kRepeats[pick(std::size(kRepeats))];
    }
    return sequence;
  };
  int written_out = 0;
  for (int round = 0; round < 1000; ++round) {
    const Text body = pattern(0);
    Text text;
    for (int i = 0; i < 12; ++i) text += u"abx"[pick(3)];
    std::optional<Regex> behind;
    try {
      behind.emplace(Concat(u"(?<=", body, u")x"));
    } catch (const RegexError&) {
      continue;  // too large to write out
    }
    ++written_out;
    const Regex whole(Concat(u"^(?:", body, u")$"));
    size_t expected = 0;
    for (size_t end = 0; end < text.size(); ++end) {
      bool holds = false;
      for (size_t start = 0; start <= end && !holds; ++start) {
        holds = whole.Count(TextView(text).substr(start, end - start)) > 0;
      }
      expected += text[end] == u'x' && holds;
    }
    EXPECT_EQ(behind->Count(text), expected) << ToUtf8(body) << " in " << ToUtf8(text);
  }
  EXPECT_GT(written_out, 300);
}

TEST(Regex, AnEscapedTextMatchesItself) {
  const Text text = u"a\\*+?|{[()^$.# \t\n\r\f]}";
  EXPECT_EQ(Regex(Regex::Escape(text)).Count(text + text), 2U);
  EXPECT_EQ(Regex::Escape(u"a. \t]"), u"a\\.\\ \\t]");
  // Units beyond the first 128 are never escaped, though their low bits spell an operator.
  EXPECT_EQ(Regex::Escape(u"\u012E\u0123\u0120"), u"\u012E\u0123\u0120");
  // The length is told before the escape is built, to be held against the string limit.
  EXPECT_EQ(Regex::EscapedLength(text), Regex::Escape(text).size());
}

TEST(Regex, BadPatternsAndRunawayWorkAreErrors) {
  EXPECT_THROW(Regex(u"("), RegexError);
  EXPECT_THROW(Regex(u"\\p{IsNoSuchBlock}"), RegexError);
  EXPECT_THROW(Regex(u"\\p{IsEmoticons}"), RegexError);
  EXPECT_THROW(Regex(u"[a-z-[aeiou]x]"), RegexError);
  EXPECT_THROW(Regex(u"[a-z-[aeiou]"), RegexError);
  // Escapes that the library would take, but that a script's syntax does not know.
  for (const TextView pattern : {u"\\h", u"\\R", u"\\N", u"\\K", u"\\Qa\\E", u"\\_", u"\\\u00E9", u"[\\8]", u"[\\k]",
                                 u"\\x4", u"\\x{41}", u"\\c", u"\\c1"}) {
    EXPECT_THROW(Regex{pattern}, RegexError) << ToUtf8(pattern);
  }
  Text nested;
  for (int i = 0; i < 100'000; ++i) nested += u"a-[";
  EXPECT_THROW(Regex(nested + u"a" + Text(100'000, u']')), RegexError);
  EXPECT_THROW(Regex(u"^(a+)+$").Find(Text(60, u'a') + u"!"), RegexError);
  EXPECT_THROW(Regex(u"a").Replace(u"aaaa", u"bbbb", 15), RegexError);
}

}  // namespace
}  // namespace vokuna
