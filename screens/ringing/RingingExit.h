#pragma once
// How the ringing screen ends: the one place that decides what "end the app" means while an entry rings.

namespace ringing {

// Ends the ringing: the scene runner stops and the window closes. The Java
// part's armed entries are its own and stay armed.
void endRinging();

} // namespace ringing
