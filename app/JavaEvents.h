#pragma once
// The Java part's calls into the core wait in its queue until the GL thread runs them here.

namespace app {

// Runs what the Java part has posted; on the GL thread, once per frame.
// Returns false when the Java part cannot be reached.
bool runJavaEvents();

} // namespace app
