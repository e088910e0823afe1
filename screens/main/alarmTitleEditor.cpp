// The editor popup, its pickers and the sound choice. Not built yet: each entry point logs
// and keeps what the Java part reports, so nothing it sends is lost.
#include "screens/main/alarmTitle.h"

#include "engine/platform/Log.h"
#include "widgets/scrollParallax.h"

void alarmTitle::goToPopup(int kind, int rowid)
{
    engine::logMessage(engine::LogPriority::Debug, "alarmTitle", "editor for kind %d, rowid %d: not built yet", kind, rowid);
}

void alarmTitle::pickerSelection(scrollParallax*) { }

void alarmTitle::musicComplete(const std::string& path, const std::string& name)
{
    report("musicComplete " + path + " " + name);
}

void alarmTitle::listAdd(const std::string& name, const std::string& file, int listNumber)
{
    report("listAdd " + name + " " + file + " " + std::to_string(listNumber));
}

void alarmTitle::editBoxEditingDidBegin(engine::EditBox*) { }

void alarmTitle::editBoxEditingDidEnd(engine::EditBox*) { }

void alarmTitle::editBoxTextChanged(engine::EditBox*, const std::string&) { }

void alarmTitle::editBoxReturn(engine::EditBox*) { }
