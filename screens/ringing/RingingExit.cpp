/*
 * Ends the ringing by telling the engine's director to end.
 */
#include "screens/ringing/RingingExit.h"

#include "engine/app/Director.h"

namespace ringing {

void endRinging()
{
    engine::Director::get().end();
}

} // namespace ringing
