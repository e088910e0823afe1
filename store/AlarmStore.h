#pragma once
// The operations on alarm records that the screens call, each one statement (or a chained pair).

#include "store/AlarmRecord.h"

#include "engine/base/Values.h"

#include <functional>
#include <string>

namespace store {

// Called once per record, in rowid order, with its row dictionary
// (autoreleased: retain it to keep it) and its position (1 for the first row).
// An expired one-shot alarm arrives already switched off.
using ListRowCallback = std::function<void(engine::Dictionary* row, int position)>;

// Reads every record (into a RowTable: see there). One-shot alarms whose moment has passed are
// switched off in their dictionary and, once the read has finished, in the database; the rows
// are handed on after that. Returns the number of records read (0 when the file cannot be read).
int loadAlarmList(const std::string& databasePath, const ListRowCallback& onRow);

// The single expiry write for one rowid.
[[nodiscard]] bool switchOffExpired(const std::string& databasePath, int rowid);

// Inserts a new entry (switched on, no paused time); true when written.
[[nodiscard]] bool insertAlarm(const std::string& databasePath, const AlarmRecord& record);
// The largest rowid, that of the entry just inserted; `fallback` when there is none or the read fails.
[[nodiscard]] int selectLastRowid(const std::string& databasePath, int fallback = 0);
// Rewrites an edited entry (switched on, no paused time).
[[nodiscard]] bool updateAlarm(const std::string& databasePath, int rowid, const AlarmRecord& record);
[[nodiscard]] bool updateOnOff(const std::string& databasePath, int rowid, bool on);
// A resumed timer's new end moment, taken from `time` (year to second, ampm, hour12).
[[nodiscard]] bool setTimerOn(const std::string& databasePath, int rowid, const schedule::AlarmTime& time);
// A paused timer's time left, taken from `time` (offDay to offSecond).
[[nodiscard]] bool setTimerOff(const std::string& databasePath, int rowid, const schedule::AlarmTime& time);

// Deletes the entry and, once the row is gone, its sound file when that is a
// recording of the app's own (deleteRecording decides). True when the row was deleted.
[[nodiscard]] bool deleteAlarm(const std::string& databasePath, int rowid);

// The ringing entry's memo, sound path and kind; the out values keep theirs when there is no such row.
void selectRingingEntry(const std::string& databasePath, int rowid, std::string& memo, std::string& filePath, int& altimer);

} // namespace store
