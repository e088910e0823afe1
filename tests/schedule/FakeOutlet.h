#pragma once
// Records toastOn's announcements and armings in place of the app's outlet to the Java part.

#include "schedule/AcceptanceOutlet.h"

#include <string>
#include <vector>

struct FakeOutlet : schedule::AcceptanceOutlet {
    void toast(const std::string& text) override
    {
        toasts.push_back(text);
        calls.emplace_back("toast");
    }
    void arm(int rowid) override
    {
        armed.push_back(rowid);
        calls.emplace_back("arm");
    }

    std::vector<std::string> toasts;
    std::vector<int> armed;
    // Every call in order: "toast" or "arm".
    std::vector<std::string> calls;
};
