#pragma once
// The running instance's side of a calendar import that a later start hands to it through the instance socket.

#include <jni.h>

#include <string>

namespace desktop {

class RunningImport {
public:
    // Gives the Java part's CalendarImport its native method; false, with the exception cleared, when it cannot.
    static bool registerNatives(JNIEnv* env);

    // On the GL thread: imports the file into the database, arms or disarms every entry it wrote as a save or a
    // switch would, and builds the main screen again (when it runs and its editor is closed) so that its list
    // shows them. "ok" or "error", a line end, then the report or the reason.
    static std::string importFile(const std::string& path);
};

} // namespace desktop
