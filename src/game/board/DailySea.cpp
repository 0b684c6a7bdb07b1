// The seed of today's sea.
#include "game/board/DailySea.h"

namespace Vela {

// localtime_r fills a zero-initialised tm with `when` as seen in the player's local time zone.
CalendarDate LocalCalendarDate(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar numbers.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

uint64_t DailySeaSeed(const CalendarDate& date) {
    // Month and day each stay below 100, so every date gives its own YYYYMMDD number.
    uint64_t z = static_cast<uint64_t>(date.year) * 10000u +
                 static_cast<uint64_t>(date.month) * 100u + static_cast<uint64_t>(date.day);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z & ((uint64_t{1} << 62) - 1);
}

}  // namespace Vela
