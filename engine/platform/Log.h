#pragma once
// The one log call: a priority, a tag and a printf format, written to stderr.

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void logMessage(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Tests capture log lines here; an empty sink restores stderr.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& message)>;
void setLogSink(LogSink sink);

} // namespace engine
