#pragma once
// Calls from the core into the Java part. Each looks its method up anew, calls it and
// releases what it made; when the Java part cannot be reached it returns the failure
// value (0, -1, "version not found" or nothing) at once.

#include "bridge/CommandCode.h"

#include <string>

int getCurrentActivityJni();
int getCurrentSlotJni();
void setVolumeRestoreJni();
// The seconds over which a ring fades in (0: it starts at its full volume).
int getRingFadeSecondsJni();
void toastJni(const char* text);
std::string getVersionJni();
// The command pair: a record's rowid (or 0) and a command code.
void registerJni(const int& rowid, const int& code);
// The same pair by its named code: what every sender in the core uses.
inline void registerJni(int rowid, bridge::CommandCode code)
{
    const int value = bridge::codeValue(code);
    registerJni(rowid, value);
}
void requestJni();
void functionMp3Jni();
float getDisplaySizeJni();
void functionRecJni();
