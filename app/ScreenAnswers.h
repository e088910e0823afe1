#pragma once
// What the Java part's later answers ask of the running screen; each screen takes those meant for it.

#include <string>

namespace app {

class ScreenAnswers {
public:
    virtual ~ScreenAnswers() = default;
    // A recording has ended: its file and the name to show. Only the main screen takes it.
    virtual void musicComplete(const std::string& path, const std::string& name) { }
    // One sound for a sound list, or the end of a list. Only the main screen takes it.
    virtual void listAdd(const std::string& name, const std::string& file, int listNumber) { }
    // The person chose a mascot character: every screen shows and stores it.
    virtual void initCharacter(const std::string& name) = 0;
};

} // namespace app
