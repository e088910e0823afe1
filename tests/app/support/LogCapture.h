/*
 * Installs itself as the engine's log sink on construction and keeps each line it is handed until
 * a test reads them, either raw or filtered by tag. Destruction puts in an empty sink, not the
 * earlier one, so two captures must not overlap.
 */
#pragma once
// Collects the engine's log lines while alive.

#include "engine/platform/Log.h"

#include <string>
#include <vector>

struct LogLine {
    engine::LogPriority priority;
    std::string tag;
    std::string message;
};

class LogCapture {
public:
    LogCapture()
    {
        // The sink holds this object's address, which is why the class can't be copied and must
        // take the sink out before it goes.
        engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& message) {
            lines.push_back({ priority, tag, message });
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages logged with the tag, in order.
    std::vector<std::string> messages(const std::string& tag) const
    {
        std::vector<std::string> out;
        for (const LogLine& line : lines)
            if (line.tag == tag)
                out.push_back(line.message);
        return out;
    }

    std::vector<LogLine> lines;
};
