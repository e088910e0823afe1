/*
 * Clamps a duration to the pickers' ranges and splits the days into digits: 257 gives 2, then 25 −
 * 20 = 5, then 257 − 200 − 50 = 7.
 */
#include "screens/main/TimerDigits.h"

#include <algorithm>

namespace screens {

TimerDigits TimerDigits::fromParts(int days, int hours, int minutes)
{
    days = std::clamp(days, 0, 999);
    TimerDigits digits;
    digits.hundreds = days / 100;
    digits.tens = days / 10 - 10 * digits.hundreds;
    digits.days = days - 100 * digits.hundreds - 10 * digits.tens;
    digits.hours = std::clamp(hours, 0, 23);
    digits.minutes = std::clamp(minutes, 0, 59);
    return digits;
}

} // namespace screens
