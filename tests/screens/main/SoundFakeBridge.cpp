/*
 * Replaces the Java part's two sound calls with counters, which are static and keep counting
 * across tests until reset.
 */
#include "SoundFakeBridge.h"

#include "bridge/JniBridge.h"

int& SoundFakeBridge::listRequests()
{
    static int count = 0;
    return count;
}

int& SoundFakeBridge::recorderCalls()
{
    static int count = 0;
    return count;
}

void SoundFakeBridge::reset()
{
    listRequests() = 0;
    recorderCalls() = 0;
}

void functionMp3Jni()
{
    ++SoundFakeBridge::listRequests();
}

void functionRecJni()
{
    ++SoundFakeBridge::recorderCalls();
}
