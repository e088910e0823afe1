/*
 * Implements the bridge's free functions so that calls meant for Java end up in function-local
 * statics. Those outlive a single test, so reset() has to run before a test counts or compares
 * anything.
 */
#include "MainFakeBridge.h"

#include "bridge/JniBridge.h"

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
}

void toastJni(const char* text)
{
    // A null text is recorded as an empty string, since a std::string cannot be built from a null
    // pointer.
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
