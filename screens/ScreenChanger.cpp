/*
 * Keeps the one installed changer in a function-local static and forwards each request to it; with
 * none installed, a request ends in a logged warning.
 */
#include "screens/ScreenChanger.h"

#include "engine/platform/Log.h"

namespace screens {

namespace {
ScreenChanger*& installed()
{
    // Returned by reference, so that setScreenChanger can assign through it.
    static ScreenChanger* changer = nullptr;
    return changer;
}

ScreenChanger* changer(const char* wanted)
{
    if (!installed())
        engine::logMessage(engine::LogPriority::Warn, "zarvid", "no screen changer: the %s screen is not opened", wanted);
    return installed();
}
} // namespace

void setScreenChanger(ScreenChanger* changer)
{
    installed() = changer;
}

void openRingingScreen()
{
    if (ScreenChanger* c = changer("ringing"))
        c->openRinging();
}

void openMainScreen()
{
    if (ScreenChanger* c = changer("main"))
        c->openMain();
}

} // namespace screens
