/*
 * Supplies the bridge functions the screens call, with bodies that only note the call or give a
 * fixed answer. The notes are static and outlive a test, so reset() has to run before calls are
 * counted. It also installs the outlet that leads announcements and armings into the same lists.
 */
#include "MainFakeBridge.h"

#include "bridge/CommandCode.h"
#include "bridge/JniBridge.h"
#include "schedule/AcceptanceOutlet.h"

namespace {
// toastOn's announcement and arming, handed to the Java part as the app's outlet hands them.
struct BridgeOutlet : schedule::AcceptanceOutlet {
    void toast(const std::string& text) override { toastJni(text.c_str()); }
    void arm(int rowid) override { registerJni(rowid, bridge::CommandCode::arm); }
};
} // namespace

std::vector<std::string>& MainFakeBridge::toasts()
{
    static std::vector<std::string> list;
    return list;
}

std::vector<std::pair<int, int>>& MainFakeBridge::commands()
{
    static std::vector<std::pair<int, int>> list;
    return list;
}

int& MainFakeBridge::requests()
{
    static int count = 0;
    return count;
}

void MainFakeBridge::reset()
{
    toasts().clear();
    commands().clear();
    requests() = 0;
    // Static because its address is handed on and must stay valid after this function returns.
    static BridgeOutlet outlet;
    schedule::setAcceptanceOutlet(&outlet);
}

void toastJni(const char* text)
{
    // A std::string cannot be made from a null pointer, so null is noted as an empty text.
    MainFakeBridge::toasts().emplace_back(text ? text : "");
}

void registerJni(const int& rowid, const int& code)
{
    MainFakeBridge::commands().emplace_back(rowid, code);
}

void requestJni()
{
    ++MainFakeBridge::requests();
}

std::string getVersionJni()
{
    return "2.5.1";
}
