#pragma once
// The desktop program's life with a window that comes and goes: without a window it keeps running while anything is armed.

#include <jni.h>

namespace shell {
class Shell;
}

namespace desktop {

class BackgroundSession {
public:
    // Gives the Java part's DesktopWindow its native methods (bring to front,
    // raise for a ring). On the GL thread, once the Java part is loaded.
    static bool registerNatives(JNIEnv* env);
    // Tells the Java part that the window is up (run() does, each time it is).
    static void windowOpened(JNIEnv* env);

    // The frame loop, again and again: each time the window closes (closed by
    // the person, the app ended, a ring timed out) it is the background hook,
    // the running screen ends and the window and GL context go. While the Java
    // part has something armed the thread then waits in the Java part, with no
    // window, frames or CPU, until a ring or a later start wants the window:
    // the surface is made again, the foreground hook runs and the first screen
    // follows from the activity state. Ends when nothing is armed or a quit was
    // asked for. `startHidden`: close the window at once unless an entry
    // rings already (the start at login). Returns the frame loop's status.
    static int run(shell::Shell& host, JNIEnv* env, bool startHidden);
};

} // namespace desktop
