#pragma once
// Every statement the app runs on its database, with its label and whether it opens the file writable.

namespace store {

struct Statement {
    const char* text;
    const char* label;
    bool writable;
};

// Statements ending in "=" take a rowid (an integer) appended to the text;
// "?" marks a bound parameter. User text (memo, sound name and path,
// character name) is only ever bound, never written into the text.
namespace statements {

inline constexpr bool writable = true;
inline constexpr bool readOnly = false;

// Alarm records.
inline constexpr Statement loadList { "select *,rowid from zarvid", "get alarm, timer list", readOnly };
inline constexpr Statement expireOnOff { "update zarvid set onoff=0 where rowid=", "list init update onoff", writable };
inline constexpr Statement insertAlarm { "insert into zarvid (memo, fileName, filePath, altimer, weekOn, year, month, day, "
                                         "hour24, minute, second, ampm, hour12, sun, mon, tue, wed, thu, fri, sat, onoff, "
                                         "offDay, offHour, offMinute, offSecond) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0, 0)",
    "write alarm", writable };
inline constexpr Statement lastRowid { "select max(rowid) from zarvid", "select last row", readOnly };
inline constexpr Statement updateAlarm { "update zarvid set memo=?, fileName=?, filePath=?, altimer=?, weekOn=?, year=?, "
                                         "month=?, day=?, hour24=?, minute=?, second=?, ampm=?, hour12=?, sun=?, mon=?, "
                                         "tue=?, wed=?, thu=?, fri=?, sat=?, onoff=1, offDay=0, offHour=0, offMinute=0, "
                                         "offSecond=0 where rowid=",
    "update alarm", writable };
inline constexpr Statement switchOnOff { "update zarvid set onoff=", "update onoff",
    writable }; // + "1"/"0" + " where rowid=" + rowid
inline constexpr Statement timerOn { "update zarvid set offDay=0, offHour=0, offMinute=0, offSecond=0, year=", "set on timer",
    writable };
inline constexpr Statement timerOff { "update zarvid set year=0, month=0, day=0, hour24=0, minute=0, second=0, ampm=0, "
                                      "hour12=0, offDay=",
    "set off timer", writable };
// The delete reads the sound path and deletes on the same, writable connection.
inline constexpr Statement deletePath { "select filePath from zarvid where rowid=", "get file Path", writable };
inline constexpr const char* deleteRow = "delete from zarvid where rowid=";
inline constexpr Statement ringingEntry { "select memo, filePath, altimer from zarvid where rowid=", "select notity", readOnly };

// Settings record (one row, no condition). Some labels are shared across
// statements: they name the screen feature, not the column.
inline constexpr Statement readTuto { "select tuto from config", "select tuto", readOnly };
inline constexpr Statement dismissHelp { "update config set tuto=1", "select tuto", writable };
inline constexpr Statement readCharacter { "select character from config", "select character", readOnly };
inline constexpr Statement saveCharacter { "update config set character=?", "save character", writable };
inline constexpr Statement readReview { "select review from config", "select review", readOnly };
inline constexpr Statement acceptReview { "update config set review=1", "select tuto", writable };
// Chained inside the handler of readReview.
inline constexpr const char* countEntries = "select max(rowid) from zarvid";

} // namespace statements
} // namespace store
