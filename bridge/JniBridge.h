#pragma once
// Calls from the core into the Java part. Each looks its method up anew, calls it and
// releases what it made; when the Java part cannot be reached it returns the failure
// value (0, -1, "version not found" or nothing) at once.

#include <string>

int getCurrentActivityJni();
int getCurrentSlotJni();
void setVolumeRestoreJni();
void toastJni(const char* text);
std::string getVersionJni();
// The command pair: a record's rowid (or 0) and a command code.
void registerJni(const int& rowid, const int& code);
void requestJni();
void functionMp3Jni();
float getDisplaySizeJni();
void functionRecJni();
