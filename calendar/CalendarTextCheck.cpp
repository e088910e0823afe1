#include "calendar/CalendarTextCheck.h"

#include <strings.h>

namespace calendar {

namespace {

// The length of the UTF-8 sequence at `at`, 0 when it is not one (overlong forms and surrogates included).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2
        : lead >= 0xe0 && lead <= 0xef                ? 3
        : lead >= 0xf0 && lead <= 0xf4                ? 4
                                                      : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    const unsigned char second = byte(at + 1);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) || (lead == 0xf0 && second < 0x90)
        || (lead == 0xf4 && second > 0x8f))
        return 0;
    return length;
}

std::string atLine(std::size_t line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

bool startsWithWord(std::string_view line, const char* word)
{
    const std::size_t length = std::char_traits<char>::length(word);
    return line.size() >= length && strncasecmp(line.data(), word, length) == 0;
}

// Follows BEGIN and END lines; "" while they nest as they should.
struct Nesting {
    int depth = 0;
    bool seenCalendar = false;

    std::string take(std::string_view line)
    {
        if (startsWithWord(line, "BEGIN:")) {
            if (depth == 0 && !startsWithWord(line, "BEGIN:VCALENDAR"))
                return "not an iCalendar file: it does not begin with BEGIN:VCALENDAR";
            seenCalendar = true;
            if (++depth > maxNesting)
                return "components nested more than " + std::to_string(maxNesting) + " deep";
        } else if (startsWithWord(line, "END:")) {
            if (--depth < 0)
                return "END without its BEGIN";
        } else if (depth == 0 && !line.empty()) {
            return "not an iCalendar file: text outside BEGIN:VCALENDAR ... END:VCALENDAR";
        }
        return {};
    }
};
}

std::string calendarTextProblem(std::string_view text)
{
    if (text.size() > maxCalendarBytes)
        return "the file has " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxCalendarBytes)
            + " a calendar is read with";
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    Nesting nesting;
    std::size_t line = 1;
    std::size_t logicalLength = 0;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '\0')
            return atLine(line, "a NUL byte: this is no text file");
        if (c == '\n') {
            std::string_view physical = text.substr(lineStart, at - lineStart);
            if (!physical.empty() && physical.back() == '\r')
                physical.remove_suffix(1);
            const bool continuation = !physical.empty() && (physical.front() == ' ' || physical.front() == '\t');
            logicalLength = continuation ? logicalLength + physical.size() : physical.size();
            if (logicalLength > maxUnfoldedLine)
                return atLine(line, "a folded line longer than " + std::to_string(maxUnfoldedLine) + " bytes");
            if (!continuation)
                if (std::string problem = nesting.take(physical); !problem.empty())
                    return atLine(line, problem);
            ++line;
            lineStart = ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return atLine(line, "bytes that are not UTF-8 (a calendar file is UTF-8 text)");
        at += length;
        if (at - lineStart > maxUnfoldedLine)
            return atLine(line, "a line longer than " + std::to_string(maxUnfoldedLine) + " bytes");
    }
    if (lineStart < text.size())
        if (std::string problem = nesting.take(text.substr(lineStart)); !problem.empty())
            return atLine(line, problem);
    if (!nesting.seenCalendar)
        return "not an iCalendar file: no BEGIN:VCALENDAR";
    if (nesting.depth != 0)
        return "the file ends inside a component (an END is missing)";
    return {};
}

} // namespace calendar
