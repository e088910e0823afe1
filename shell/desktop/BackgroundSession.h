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
    // raise for a ring). On any thread attached to the VM, once the Java part's
    // classes can be found; before the first screen.
    static bool registerNatives(JNIEnv* env);
    // Tells the Java part that the window is up: the program before the first
    // screen (unless it starts hidden), run() each time it opens it again.
    static void windowOpened(JNIEnv* env);

    // The frame loop, again and again: each time the window closes (closed by
    // the person, the app ended, a ring timed out) it is the background hook,
    // the running screen ends and the window and GL context go. While the Java
    // part has something armed the thread then waits in the Java part, with no
    // window, frames or CPU, until a ring or a later start wants the window:
    // the surface is made again, the foreground hook runs and the first screen
    // follows from the activity state. Ends when nothing is armed or a quit was
    // asked for. `startHidden`: close the window at once (the start at login);
    // a ring or a later start opens it again. Otherwise the window must have
    // been reported open (windowOpened). Returns the frame loop's status.
    static int run(shell::Shell& host, JNIEnv* env, bool startHidden);
};

} // namespace desktop
