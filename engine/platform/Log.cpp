/*
 * Formats a printf-style message and sends it to one destination: the sink if one is set,
 * otherwise stderr in one of two layouts. The priority limit, program name and sink are
 * function-local statics, built on first use, so logging works even while other static objects are
 * being constructed.
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& sink()
{
    static LogSink instance;
    return instance;
}

LogPriority& minimumPriority()
{
    static LogPriority minimum = LogPriority::Debug;
    return minimum;
}

std::string& programName()
{
    static std::string name;
    return name;
}

const char* priorityLetter(LogPriority priority)
{
    switch (priority) {
    case LogPriority::Verbose:
        return "V";
    case LogPriority::Debug:
        return "D";
    case LogPriority::Info:
        return "I";
    case LogPriority::Warn:
        return "W";
    case LogPriority::Error:
        return "E";
    }
    return "?";
}
}

void logMessage(LogPriority priority, const char* tag, const char* format, ...)
{
    if (static_cast<int>(priority) < static_cast<int>(minimumPriority()))
        return;
    va_list args;
    va_start(args, format);
    // The arguments are walked twice, once to measure and once to write. vsnprintf uses up the
    // list it is given, so the measuring pass gets a copy.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    // An empty result or a format error (negative length) leaves the message empty, but the line
    // still goes out.
    if (length > 0) {
        // One char more than the text, for the terminating zero that assign then leaves out.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);

    if (sink()) {
        sink()(priority, tag ? tag : "", message);
        return;
    }
    if (!programName().empty()) {
        const char* kind = priority == LogPriority::Error ? "error: " : priority == LogPriority::Warn ? "warning: " : "";
        std::fprintf(stderr, "%s: %s: %s%s\n", programName().c_str(), tag ? tag : "", kind, message.c_str());
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(priority), tag ? tag : "", message.c_str());
}

void setLogPriority(LogPriority minimum)
{
    minimumPriority() = minimum;
}

void setLogProgramName(std::string name)
{
    programName() = std::move(name);
}

void setLogSink(LogSink newSink)
{
    sink() = std::move(newSink);
}

} // namespace engine
