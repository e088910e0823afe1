#pragma once
// One row of the alarm table: the entry's texts, its time fields and its rowid.

#include "schedule/AlarmTime.h"

#include <string>

namespace store {

// A sound path beginning with this is a recording the app made itself.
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

// True for a recording path that stays inside the recording folder (no ".."
// step), so that a stored path can never make the app delete another file.
bool isRecordingPath(const std::string& path);

} // namespace store
