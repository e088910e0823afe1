#pragma once
// What a calendar file must be before the parser sees it: of a bounded size, UTF-8 text, lines of a bounded length.

#include <cstddef>
#include <string>
#include <string_view>

namespace calendar {

// Larger than any person's calendar of alarms: a file beyond it is refused unread.
inline constexpr std::size_t maxCalendarBytes = 8u << 20;
// A line with its folded continuations: a longer one is no calendar's.
inline constexpr std::size_t maxUnfoldedLine = 64u << 10;
// BEGIN inside BEGIN: a calendar holds events that hold alarms and little more.
inline constexpr int maxNesting = 8;

// "" when `text` may be parsed; otherwise why not, naming the line: more than
// maxCalendarBytes, a NUL byte, bytes that are not UTF-8, a folded line longer
// than maxUnfoldedLine, components nested deeper than maxNesting or left
// open, or no BEGIN:VCALENDAR first (a UTF-8 byte order mark before it is allowed).
[[nodiscard]] std::string calendarTextProblem(std::string_view text);

} // namespace calendar
