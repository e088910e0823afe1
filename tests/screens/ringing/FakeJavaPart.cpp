/*
 * Defines the Jni functions themselves, so the code that calls them gets its answers from plain
 * memory and leaves a record in order. The state lives in function statics shared by the whole
 * process, so reset() must run between tests. Asking for the fade seconds is not recorded.
 */
#include "FakeJavaPart.h"

#include "bridge/JniBridge.h"

int& FakeJavaPart::slot()
{
    static int value = 0;
    return value;
}

std::vector<std::string>& FakeJavaPart::calls()
{
    static std::vector<std::string> list;
    return list;
}

int& FakeJavaPart::fadeSeconds()
{
    static int value = 0;
    return value;
}

void FakeJavaPart::reset()
{
    slot() = 0;
    fadeSeconds() = 0;
    calls().clear();
}

int getCurrentSlotJni()
{
    FakeJavaPart::calls().emplace_back("getCurrentSlot");
    return FakeJavaPart::slot();
}

int getRingFadeSecondsJni()
{
    return FakeJavaPart::fadeSeconds();
}

void setVolumeRestoreJni()
{
    FakeJavaPart::calls().emplace_back("setVolumeRestore");
}

void registerJni(const int& rowid, const int& code)
{
    FakeJavaPart::calls().emplace_back("register " + std::to_string(rowid) + " " + std::to_string(code));
}

void requestJni()
{
    FakeJavaPart::calls().emplace_back("request");
}

void toastJni(const char* text)
{
    // A null text is recorded as "toast " with nothing after it.
    FakeJavaPart::calls().emplace_back(std::string("toast ") + (text ? text : ""));
}
