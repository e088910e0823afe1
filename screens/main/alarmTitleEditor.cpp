// The sound choice. Not built yet: each entry point logs and keeps what the Java part
// reports, so nothing it sends is lost.
#include "screens/main/alarmTitle.h"

#include "engine/platform/Log.h"
#include "widgets/scrollParallax.h"

void alarmTitle::musicComplete(const std::string& path, const std::string& name)
{
    report("musicComplete " + path + " " + name);
}

void alarmTitle::listAdd(const std::string& name, const std::string& file, int listNumber)
{
    report("listAdd " + name + " " + file + " " + std::to_string(listNumber));
}
