#pragma once
// A timer's duration as the editor's five digit pickers show it.

#include <array>

namespace screens {

struct TimerDigits {
    int hundreds = 0; // of days, 0 … 9
    int tens = 0; // of days, 0 … 9
    int days = 0; // 0 … 9
    int hours = 0; // 0 … 23
    int minutes = 0; // 0 … 59

    // Days split into their three digits; negative parts count as 0 (a passed
    // end shows nothing left) and parts past the pickers' ends are held at them.
    static TimerDigits fromParts(int days, int hours, int minutes);
    std::array<int, 5> values() const { return { hundreds, tens, days, hours, minutes }; }
    // Item tags that centre each digit (value + 2).
    std::array<int, 5> items() const { return { hundreds + 2, tens + 2, days + 2, hours + 2, minutes + 2 }; }
    bool operator==(const TimerDigits&) const = default;
};

} // namespace screens
