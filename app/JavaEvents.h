#pragma once
// The Java part's calls into the core wait in its queue until the GL thread runs them here.

namespace app {

// Runs what the Java part has posted since the last run; on the GL thread,
// before a frame. With nothing posted it returns at once and looks nothing
// up. Returns false when the Java part cannot be reached.
bool runJavaEvents();

// Called from whichever thread posts, right after the post: the next
// runJavaEvents runs the queue, and the waker (if any) ends the GL thread's
// wait for events. The waker must be safe to call from any thread.
void javaEventPosted();
void setJavaEventWaker(void (*waker)());

} // namespace app
