#pragma once
// Where toastOn's announcement and its arming go: the application frame hands them to the Java part.

#include <string>

namespace schedule {

class AcceptanceOutlet {
public:
    virtual ~AcceptanceOutlet() = default;
    // Shows the text as a short notice over the app.
    virtual void toast(const std::string& text) = 0;
    // Asks for the record's ringing to be armed from the database.
    virtual void arm(int rowid) = 0;
};

// The outlet toastOn uses from now on (not owned; it must outlive its use). Null: the
// announcement only goes to the log, and an arming that has nowhere to go is logged as lost.
void setAcceptanceOutlet(AcceptanceOutlet* outlet);
AcceptanceOutlet* acceptanceOutlet();

} // namespace schedule
