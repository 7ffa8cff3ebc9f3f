/*
 * Checks the services that need no running game: the random generator, text widths and conversion,
 * paths, colours, rectangles, message texts and the timer. Most tests compare single calls with
 * literal results. The second random test carries one state of 625 numbers through several
 * generators, and the timer tests work on a shared clock that they move by hand and follow with
 * Timer::Update.
 */
#include <gtest/gtest.h>

#include "app/mt_random.h"
#include "app/paths.h"
#include "app/resources.h"
#include "app/str_conv.h"
#include "app/text_width.h"
#include "app/timer.h"
#include "platform/clock.h"
#include "platform/exception.h"

namespace vokuna {
namespace {

TEST(MTRandom, GivesThePublishedSequence) {
  // Only the low 32 bits of the seed count: the extra 2^32 yields the sequence of seed 1234.
  MTRandom random((Int{1} << 32) + 1234);
  for (const uint32_t expected : {3440181298U, 1564997079U, 1510669302U}) EXPECT_EQ(random.NextUInt32(), expected);
  // Two outputs join with the first as the high half. As 2^32 mod 100 is 96, (98 * 96 + 79) mod
  // 100 = 87.
  EXPECT_EQ(MTRandom(1234).NextInt64(100), 87);
}

TEST(MTRandom, StateGoesOutAndInUnchecked) {
  std::vector<Int> state(625);
  MTRandom(5).GetRand(state);
  // The first word can differ from the seed in its lowest bit: 5 stays 5, but 1234 becomes 1235.
  // Element 624 holds the read position, not a random word.
  EXPECT_EQ(state[0], 5);
  MTRandom(1234).GetRand(state);
  EXPECT_EQ(state[0], 1235);
  EXPECT_EQ(state[624], 624);

  MTRandom copy(0);
  copy.SetRand(state);
  EXPECT_EQ(copy.NextUInt32(), 3440181298U);
  EXPECT_THROW(copy.SetRand(std::span(state).first(624)), ArgumentOutOfRangeError);

  // SetRand accepts a bad position, and the next read fails. That read still moves the position
  // from -1 to 0, so the following one returns word 0.
  state[624] = -1;
  copy.SetRand(state);
  EXPECT_THROW(copy.NextUInt32(), IndexOutOfRangeError);
  EXPECT_EQ(copy.NextUInt32(), 1235U);
}

TEST(Utils, WidthsCountHalfWidthUnits) {
  int half_width_symbols = 0;
  for (int c = 0x127; c <= 0xFFFF; ++c) half_width_symbols += Utils::CheckHalfSize(static_cast<Char>(c)) ? 1 : 0;
  EXPECT_EQ(half_width_symbols, 41);
  EXPECT_EQ(Utils::GetByteCount(u"\u0126█ｱ😀"), 8);
  // Five half-width units of 15 / 2 pixels make 37.5, cut to 37. Rounding each character first
  // would give 36.
  EXPECT_EQ(Utils::GetDisplayLength(u"aaaあ", 15), 37);
}

TEST(Utils, SubstringsSkipAStraddledStartAndTakeAStraddledEnd) {
  // あ fills columns 1 and 2, so a start at 2 falls inside it and moves on to b.
  EXPECT_EQ(LangManager::GetSubStringLang(u"aあb", 2, 1), u"b");
  EXPECT_EQ(LangManager::GetSubStringLang(u"aあb", 0, 2), u"aあ");
  EXPECT_EQ(LangManager::GetSubStringLang(u"aあb", -3, -1), u"aあb");
  EXPECT_EQ(LangManager::GetSubStringLang(u"abc", 3, 1), u"");
}

TEST(Utils, WideningPadsWhatItCannotConvertButKeepsSurrogatePairs) {
  // A surrogate pair gets one space before it, never one between its halves.
  EXPECT_EQ(Strings::StrConv(u"-1 あ😀", VbStrConv::Wide), u" -１　 あ 😀");
  EXPECT_EQ(Strings::StrConv(u"Ａｚ１　！", VbStrConv::Narrow), u"Az1 ！");
}

TEST(Utils, OnlyARootedPathKeepsItsRootAndOnlyItKeepsBackslashes) {
  EXPECT_EQ(Utils::NormalizePath(u"/a//b\\c/"), u"a/b/c/");
  EXPECT_EQ(Utils::NormalizeRootedPath(u"//a//b"), u"/a/b");
  EXPECT_EQ(Utils::NormalizeRootedPath(u"games//x\\..\\other/"), u"games/x\\..\\other/");
}

TEST(Drawing, ColoursKeepEveryByteValue) {
  for (int value = 0; value < 256; ++value) EXPECT_EQ(Color::FromArgb(value, 0, 0).R(), value);
  EXPECT_EQ(Color::FromName(u"Red").ToArgb(), -65536);
  EXPECT_EQ(Color::FromName(u"red").A(), 0);
}

TEST(Drawing, RectanglesIntersectWithoutOverflow) {
  // The right edge, 5 + kMaxInt32, does not fit 32 bits.
  EXPECT_EQ(Rectangle::Intersect({0, 0, 10, 10}, {5, 5, kMaxInt32, kMaxInt32}), (Rectangle{5, 5, 5, 5}));
  EXPECT_EQ(Rectangle::Intersect({0, 0, 10, 10}, {10, 0, 5, 5}), Rectangle{});
}

TEST(Resources, PlaceholdersAreFilledOnce) {
  // The inserted name itself looks like a placeholder, and must not be replaced by the second
  // argument.
  EXPECT_EQ(Resources::RuntimeErrMesMethodColorARGB0(u"{1}", -1),
            u"{1}関数:ColorARGB引数に不適切な値(0xFFFFFFFFFFFFFFFF)が指定されました");
  EXPECT_EQ(Resources::RuntimeErrMesMethodDefaultArgumentOutOfRange0(u"F", -7, 2),
            u"F関数:第2引数に不適切な値(-7)が指定されました");
}

TEST(Timer, TicksOnceAnIntervalAcrossTheClocksWrap) {
  constexpr uint32_t kHour = 3'600'000;
  int ticks = 0;
  Timer timer([&] { ++ticks; });
  timer.SetInterval(kHour);
  // Puts the 32-bit tick count a quarter of an hour before its wrap, so the first half-hour step
  // crosses it.
  AdvanceMonotonicClock(0U - WinmmTimer::TickCount() - kHour / 4);
  Timer::Update();
  timer.SetEnabled(true);
  for (const int expected : {0, 1, 1, 2}) {
    AdvanceMonotonicClock(kHour / 2);
    Timer::Update();
    EXPECT_EQ(ticks, expected);
  }
}

TEST(Timer, OneThatAHandlerDestroysDoesNotTick) {
  std::unique_ptr<Timer> second;
  Timer first([&] { second.reset(); });
  second = std::make_unique<Timer>([] { ADD_FAILURE(); });
  first.SetEnabled(true);
  second->SetEnabled(true);
  Timer::Update();
  EXPECT_EQ(second, nullptr);
}

}  // namespace
}  // namespace vokuna
