#pragma once
// The editor popup's working values: what it shows is built from them and what it changes is written into them.

#include <array>
#include <string>

namespace screens {

// All zero or empty while the editor is closed.
struct EditorValues {
    int kind = 0; // 1 alarm, 2 timer
    bool editing = false;
    bool weekdayMode = false;
    int second = 0;
    int minute = 0;
    int hour12 = 0;
    bool pm = false;
    int day = 0;
    // The day the person chose or the entry stores. The working day is it fitted into the centred month,
    // so months a picker only passes through (the opening moves, a fling) leave no mark on it.
    int chosenDay = 0;
    int month = 0;
    int year = 0;
    int hour24 = 0;
    std::array<int, 5> timerDigits {}; // hundreds of days, tens of days, days, hours, minutes
    int pausedSeconds = 0;
    int rowid = 0;
    std::array<int, 7> weekdays {}; // Sunday first
    std::string soundPath;
    std::string soundName;
    std::string memo;
    int recordingTicks = 0;
    int recordingSeconds = 0;
    bool dragging = false;
};

} // namespace screens
