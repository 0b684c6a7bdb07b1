// The seed of today's sea: fixed for a date, different from day to day.
#include "game/board/DailySea.h"

#include <gtest/gtest.h>

#include <set>

namespace Vela {
namespace {

TEST(DailySeaSeed, PinnedForADateAndDifferentEachDay) {
    // A change of the formula would give every player another sea for a date already played.
    EXPECT_EQ(DailySeaSeed({2026, 12, 13}), 1914058621013146365u);
    std::set<uint64_t> seeds;
    for (int year : {2026, 2027})
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31; ++day) {
                uint64_t seed = DailySeaSeed({year, month, day});
                EXPECT_LT(seed, uint64_t{1} << 62);
                seeds.insert(seed);
            }
    EXPECT_EQ(seeds.size(), 2u * 12u * 31u);
}

TEST(DailySeaSeed, TheLocalDateOfAMoment) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 13;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    CalendarDate date = LocalCalendarDate(std::mktime(&noon));
    EXPECT_EQ(date, (CalendarDate{2026, 12, 13}));
}

}  // namespace
}  // namespace Vela
