/*
 * Passes toastOn's announcement and its arm request on to the Java part through the JNI bridge,
 * once install has registered the single static instance.
 */
#include "app/JavaAcceptanceOutlet.h"

#include "bridge/CommandCode.h"
#include "bridge/JniBridge.h"

namespace app {

JavaAcceptanceOutlet& JavaAcceptanceOutlet::get()
{
    static JavaAcceptanceOutlet instance;
    return instance;
}

void JavaAcceptanceOutlet::install()
{
    schedule::setAcceptanceOutlet(&get());
}

void JavaAcceptanceOutlet::toast(const std::string& text)
{
    toastJni(text.c_str());
}

void JavaAcceptanceOutlet::arm(int rowid)
{
    registerJni(rowid, bridge::CommandCode::arm);
}

} // namespace app
