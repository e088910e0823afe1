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
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);

    if (sink()) {
        sink()(priority, tag ? tag : "", message);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", priorityLetter(priority), tag ? tag : "", message.c_str());
}

void setLogSink(LogSink newSink)
{
    sink() = std::move(newSink);
}

} // namespace engine
