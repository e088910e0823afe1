#pragma once
// Deleting a voice recording the app made: the one way the core removes a sound file.

#include <string>

namespace store {

// The folder the Java part records into, as the records store it.
inline constexpr const char* recordingFolder = "/sdcard/.tovilo_alarm/";

// Deletes `soundPath` (a phone path as a record stores it) only when it is a
// regular file whose real path, every link and ".." resolved, lies inside the
// recordings folder as this machine maps it. Refuses a path with an embedded
// NUL, one outside the folder (also "/sdcard/.tovifoo/..."), a folder, and a
// link that leads out. True when a file was deleted.
bool deleteRecording(const std::string& soundPath);

} // namespace store
