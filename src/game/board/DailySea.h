// Today's sea: a game whose seed is the calendar date, so that every player who plays it
// on that date sails the same sea, whatever the skill.
#pragma once

#include <cstdint>
#include <ctime>

namespace Vela {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    bool operator==(const CalendarDate&) const = default;
};

// The date of `when` in the player's own calendar (local time): "today" for the player.
CalendarDate LocalCalendarDate(std::time_t when);

// The seed of a date's sea: SplitMix64's finaliser over the number YYYYMMDD, kept to the
// 62 bits a game seed has. Fixed for good: changing it would change every day's sea.
uint64_t DailySeaSeed(const CalendarDate& date);

}  // namespace Vela
