#pragma once
// An entry's kind and moment in a few words, for the import's report ("every day at 07:30").

#include "schedule/AlarmTime.h"

#include <string>

namespace calendar {

[[nodiscard]] std::string describeEntry(const schedule::AlarmTime& time);

} // namespace calendar
