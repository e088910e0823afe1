#pragma once
// The repeat encoding of the date fields: the values that mean "every" or "the last day" instead of a date part.

namespace schedule {

// In `year`, `month`, `day` or `hour24`: every year, month, day or hour.
inline constexpr int everyMarker = 99;
// In `day` (with `month` every month): the last day of the month.
inline constexpr int lastDayMarker = 98;

} // namespace schedule
