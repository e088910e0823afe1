/*
 * Judges the raw text of a calendar file in one pass and returns the first problem found.
 * calendarTextProblem steps through each line by whole UTF-8 sequences, joins folded lines and
 * hands the beginning of each joined line to Nesting, which counts the open components. A joined
 * line is complete only when the next unfolded line or the end of the text is reached, so it is
 * judged one step late, under the number of the line it began on.
 */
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
    // 0xc0 and 0xc1 could only begin overlong forms and 0xf5 and above lie past U+10FFFF. A
    // continuation byte (0x80 to 0xbf) cannot lead either, so these all give 0.
    std::size_t length = lead >= 0xc2 && lead <= 0xdf ? 2
        : lead >= 0xe0 && lead <= 0xef                ? 3
        : lead >= 0xf0 && lead <= 0xf4                ? 4
                                                      : 0;
    // This comes before the following bytes are read, so a sequence cut off by the end of the text
    // is refused without reading past it.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
    // The second byte settles what the lead leaves open: after 0xe0 and 0xf0 a low one is
    // overlong, after 0xed a high one is a surrogate, after 0xf4 a high one passes U+10FFFF.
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
    // The size is compared first because the view has no terminating NUL to stop strncasecmp. Case
    // is ignored, so "begin:vevent" counts too.
    return line.size() >= length && strncasecmp(line.data(), word, length) == 0;
}

// Follows BEGIN and END lines; "" while they nest as they should.
struct Nesting {
    // Components open at the moment. Only their number is kept: the name after END is not compared
    // with the one after BEGIN.
    int depth = 0;
    bool seenCalendar = false;

    std::string take(std::string_view line)
    {
        if (startsWithWord(line, "BEGIN:")) {
            // This holds at the top level each time, so a second component after the first was
            // closed must be a VCALENDAR as well.
            if (depth == 0 && !startsWithWord(line, "BEGIN:VCALENDAR"))
                return "not an iCalendar file: it does not begin with BEGIN:VCALENDAR";
            seenCalendar = true;
            // With maxNesting at 8, the eighth open component passes and the ninth is refused.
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
    // BEGIN and END are judged on the unfolded line, as the parser reads them: a fold inside the word hides nothing.
    static constexpr std::size_t headLength = 32;
    Nesting nesting;
    std::string head;
    // Lines are counted from 1, so 0 says that no line is waiting to be judged.
    std::size_t headLine = 0;
    std::size_t logicalLength = 0;
    std::size_t line = 1;
    for (std::size_t lineStart = 0; lineStart < text.size(); ++line) {
        std::size_t end = lineStart;
        while (end < text.size() && text[end] != '\n') {
            if (text[end] == '\0')
                return atLine(line, "a NUL byte: this is no text file");
            const std::size_t length = sequenceLength(text, end);
            if (length == 0)
                return atLine(line, "bytes that are not UTF-8 (a calendar file is UTF-8 text)");
            // A whole sequence is stepped over at once. No line end is missed by this, as the
            // bytes after a lead were found to be continuation bytes.
            end += length;
            if (end - lineStart > maxUnfoldedLine)
                return atLine(line, "a line longer than " + std::to_string(maxUnfoldedLine) + " bytes");
        }
        std::string_view physical = text.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        // A leading space or tab marks a continuation and is not part of the text: "BEG" followed
        // by " IN:VEVENT" is judged as "BEGIN:VEVENT". The length counts the whole joined line,
        // while the head grows only to headLength.
        if (!physical.empty() && (physical.front() == ' ' || physical.front() == '\t')) {
            logicalLength += physical.size() - 1;
            if (logicalLength > maxUnfoldedLine)
                return atLine(line, "a folded line longer than " + std::to_string(maxUnfoldedLine) + " bytes");
            if (head.size() < headLength)
                head += physical.substr(1, headLength - head.size());
            continue;
        }
        if (headLine != 0)
            if (std::string problem = nesting.take(head); !problem.empty())
                return atLine(headLine, problem);
        head = physical.substr(0, headLength);
        headLine = line;
        logicalLength = physical.size();
    }
    // The last line has no successor to have it judged in the loop.
    if (headLine != 0)
        if (std::string problem = nesting.take(head); !problem.empty())
            return atLine(headLine, problem);
    if (!nesting.seenCalendar)
        return "not an iCalendar file: no BEGIN:VCALENDAR";
    if (nesting.depth != 0)
        return "the file ends inside a component (an END is missing)";
    return {};
}

} // namespace calendar
