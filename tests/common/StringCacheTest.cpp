/*
 * Checks two caches that hand out references to number and duration texts. What callers rely on is
 * the address as much as the text: a cached text must neither move nor change while others are
 * added. Numbers outside the range given to the constructor share one text that the next such call
 * overwrites.
 */
#include "common/DurationStringCache.h"
#include "common/NumberStringCache.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using common::DurationStringCache;
using common::NumberStringCache;

TEST(NumberStringCache, InRangeTextsAreMadeOnceAndStayPut) {
    NumberStringCache cache(0, 1000);
    // The top of the range, which is inclusive, is asked for first, so that filling in all the
    // lower numbers afterwards could disturb this reference.
    const std::string& thousand = cache.Get(1000);
    EXPECT_EQ(thousand, "1000");
    for (int i = 0; i <= 1000; ++i)
        ASSERT_EQ(cache.Get(i), std::to_string(i));
    // The whole range is cached by now: the first reference is still the very same text.
    EXPECT_EQ(&cache.Get(1000), &thousand);
    EXPECT_EQ(thousand, "1000");
}

TEST(NumberStringCache, OutOfRangeTextsAreNotCached) {
    NumberStringCache cache(0, 1000);
    EXPECT_EQ(cache.Get(1001), "1001");
    EXPECT_EQ(cache.Get(-1), "-1");
    // The smallest int has no positive counterpart in int, so code that negates it before printing
    // would overflow.
    EXPECT_EQ(cache.Get(std::numeric_limits<int>::min()), "-2147483648");
    // An out-of-range text is a scratch text: the next one overwrites it, the cached ones stay.
    const std::string& zero = cache.Get(0);
    const std::string& scratch = cache.Get(5000);
    cache.Get(6000);
    EXPECT_EQ(scratch, "6000");
    EXPECT_EQ(zero, "0");
}

TEST(DurationStringCache, ShowsMinutesAndSecondsWithinTheHour) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{0, "0:00"},
                         {59.9, "0:59"},
                         {60, "1:00"},
                         {3725, "2:05"},
                         {10799.9, "59:59"},
                         {-0.5, "0:00"},
                         {-20, "-0:20"},
                         {-75, "-1:15"},
                         {-10799, "-59:59"},
                         {10800, "?:??"},
                         {-10800, "?:??"},
                         {1e300, "?:??"},
                         {std::numeric_limits<double>::quiet_NaN(), "?:??"}})
        EXPECT_EQ(DurationStringCache::ToString(c.seconds), c.text) << c.seconds;
}

TEST(DurationStringCache, TextsStayValidWhileTheListsGrow) {
    const std::string& early = DurationStringCache::ToString(-7);
    const std::string& same = DurationStringCache::ToString(-7.9);
    // -7.9 is cut to -7, so both calls must find the same entry, not merely equal texts.
    EXPECT_EQ(&early, &same);
    DurationStringCache::ToString(-9000); // grows the negative list far past its first 21 texts
    EXPECT_EQ(early, "-0:07");
    EXPECT_EQ(&DurationStringCache::ToString(-7), &early);
}
