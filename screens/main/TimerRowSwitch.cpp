/*
 * Rebuilds a record from the row's dictionary, works out its new times, writes them to the
 * database and only then back to the dictionary. That order keeps the shown row in step with the
 * stored one when a write fails.
 */
#include "screens/main/TimerRowSwitch.h"

#include "engine/base/Values.h"
#include "schedule/TimerArithmetic.h"
#include "store/AlarmStore.h"
#include "store/RowDictionary.h"

namespace screens {

bool pauseTimerRow(const std::string& database, engine::Dictionary& row)
{
    store::AlarmRecord record = store::recordFromRowDictionary(row);
    schedule::applyPause(record.time, schedule::pauseTimer(record.time.moment()));
    // The new times are so far only in the local record, so leaving here changes nothing in the
    // row.
    if (!store::setTimerOff(database, record.rowid, record.time))
        return false;
    store::writeTimeToRowDictionary(row, record.time);
    return true;
}

bool resumeTimerRow(const std::string& database, engine::Dictionary& row)
{
    store::AlarmRecord record = store::recordFromRowDictionary(row);
    // Copied out before applyResume changes the record's times.
    const schedule::PausedTimer paused { record.time.offDay, record.time.offHour, record.time.offMinute, record.time.offSecond };
    schedule::applyResume(record.time, schedule::resumeTimer(paused));
    if (!store::setTimerOn(database, record.rowid, record.time))
        return false;
    store::writeTimeToRowDictionary(row, record.time);
    return true;
}

} // namespace screens
