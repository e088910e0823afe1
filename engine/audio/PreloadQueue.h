#pragma once
// The sounds asked for while the device opens on another thread, handed to that thread in order.

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class PreloadQueue {
public:
    struct Load {
        std::string fullPath;
        std::string path; // as asked for, for the log
        bool music;
    };

    // Takes loads from now on.
    void open();
    // False once closed: the caller then loads the sound itself, after the opener.
    bool add(Load load);
    // The oldest load; none once empty, and then closed in the same step, so
    // that no load comes in after the taker's last look.
    std::optional<Load> takeOrClose();
    // Closed, and what still waits is dropped.
    void cancel();

private:
    std::mutex m_mutex;
    std::deque<Load> m_loads;
    bool m_open = false;
};

} // namespace engine
