#pragma once
// The acceptance check every save and switch-on goes through: tells the user and arms the entry.

#include <vector>

namespace schedule {

// 1 accepted, 0 refused. Shows the refusal, the time left or the one-minute
// notice as a toast; when accepted and `rowid` is not 0, asks for that record
// to be armed, before the toast. Both go through the acceptance outlet
// (AcceptanceOutlet.h). The language is the phone's at the moment of the call.
int toastOn(const int& year, const int& month, const int& day, const int& hour24, const int& minute, const int& second,
    const int& kind, const int& weekOn, const int& hundreds, const int& tens, const int& days, const int& hours,
    const int& minutes, const std::vector<int>& weekdays, const int& rowid);

} // namespace schedule
