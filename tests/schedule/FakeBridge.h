#pragma once
// Records what the core asks of the Java part, in place of the real bridge.

#include <string>
#include <utility>
#include <vector>

struct FakeBridge {
    static std::vector<std::string>& toasts();
    static std::vector<std::pair<int, int>>& commands();
    // Every call in order: "toast" or "register".
    static std::vector<std::string>& calls();
    static void reset();
};
