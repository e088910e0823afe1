#pragma once
// The one log call: a priority, a tag and a printf format, written to stderr.

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void logMessage(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Lines below `minimum` are dropped, for the sink too; Debug by default (a
// program's --verbose lowers it to Verbose).
void setLogPriority(LogPriority minimum);
// Lines on stderr then read "NAME: tag: message", with "warning: " or "error: "
// before the message, as a program's own messages do. Empty (the default):
// "I/tag: message".
void setLogProgramName(std::string name);

// Tests capture log lines here; an empty sink restores stderr.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

} // namespace engine
