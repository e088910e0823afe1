#pragma once
// toastOn's announcement and arming as the Java part takes them: its toast and the command pair (rowid, arm).

#include "schedule/AcceptanceOutlet.h"

namespace app {

class JavaAcceptanceOutlet : public schedule::AcceptanceOutlet {
public:
    // The one outlet; the launch installs it for toastOn.
    static JavaAcceptanceOutlet& get();
    static void install();

    void toast(const std::string& text) override;
    void arm(int rowid) override;

private:
    JavaAcceptanceOutlet() = default;
};

} // namespace app
