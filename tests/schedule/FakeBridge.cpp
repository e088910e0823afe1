/*
 * Stands in for the Java bridge by storing each call in static lists that tests read back. The
 * lists outlive a single test, so reset() must run between tests.
 */
#include "FakeBridge.h"

#include "bridge/JniBridge.h"

std::vector<std::string>& FakeBridge::toasts()
{
    static std::vector<std::string> list;
    return list;
}

std::vector<std::pair<int, int>>& FakeBridge::commands()
{
    static std::vector<std::pair<int, int>> list;
    return list;
}

std::vector<std::string>& FakeBridge::calls()
{
    static std::vector<std::string> list;
    return list;
}

void FakeBridge::reset()
{
    toasts().clear();
    commands().clear();
    calls().clear();
}

void toastJni(const char* text)
{
    // A null text is stored as an empty string, since a std::string must not be built from null.
    FakeBridge::toasts().emplace_back(text ? text : "");
    FakeBridge::calls().emplace_back("toast");
}

void registerJni(const int& rowid, const int& code)
{
    FakeBridge::commands().emplace_back(rowid, code);
    FakeBridge::calls().emplace_back("register");
}
