#pragma once
// One row of the alarm table: the entry's texts, its time fields and its rowid.

#include "schedule/AlarmTime.h"

#include <string>

namespace store {

// A sound path beginning with this is shown as a recording the app made
// itself; deleting one is deleteRecording's to decide, with a stricter test.
inline constexpr const char* recordingMarker = "/sdcard/.tovi";
inline constexpr const char* defaultSoundName = "normal.ogg";
inline constexpr const char* defaultSoundPath = "mp3/normal.ogg";

struct AlarmRecord {
    std::string memo;
    std::string fileName;
    std::string filePath;
    schedule::AlarmTime time;
    int rowid = 0;

    bool operator==(const AlarmRecord&) const = default;
};

} // namespace store
