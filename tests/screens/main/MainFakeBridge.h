#pragma once
// Stands in for the Java part: records what the main screen asks of it and answers the version.

#include <string>
#include <utility>
#include <vector>

struct MainFakeBridge {
    static std::vector<std::string>& toasts();
    static std::vector<std::pair<int, int>>& commands(); // registerJni(rowid, code)
    static int& requests(); // requestJni calls
    static void reset();
};
