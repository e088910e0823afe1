#pragma once
// Stands in for the Java part's wrappers the ringing screen calls, and records them in order.

#include <string>
#include <vector>

struct FakeJavaPart {
    // The rowid getCurrentSlotJni answers.
    static int& slot();
    // The seconds getRingFadeSecondsJni answers.
    static int& fadeSeconds();
    // One line per call: "getCurrentSlot", "request", "register ROWID CODE", "setVolumeRestore".
    static std::vector<std::string>& calls();
    static void reset();
};
