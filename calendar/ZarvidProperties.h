#pragma once
// The app's own iCalendar properties: what a calendar event cannot say about an entry, so that it comes back whole.

namespace calendar {

inline constexpr const char* kindProperty = "X-ZARVID-KIND"; // ALARM or TIMER
inline constexpr const char* timerProperty = "X-ZARVID-TIMER"; // RUNNING or PAUSED
inline constexpr const char* timerLeftProperty = "X-ZARVID-TIMER-LEFT"; // a paused timer's time left, a duration
inline constexpr const char* switchProperty = "X-ZARVID-SWITCH"; // OFF for a switched-off entry
inline constexpr const char* soundProperty = "X-ZARVID-SOUND"; // BUILT-IN, RECORDING or FILE
inline constexpr const char* soundNameProperty = "X-ZARVID-SOUND-NAME";
inline constexpr const char* soundPathProperty = "X-ZARVID-SOUND-PATH";
// The stored time fields "year,month,day,hour24,minute,second,ampm,hour12": a repeating entry keeps the date the
// editor showed, which its rule does not say. Read back only when they ring as the event's own properties say.
inline constexpr const char* fieldsProperty = "X-ZARVID-FIELDS";

} // namespace calendar
