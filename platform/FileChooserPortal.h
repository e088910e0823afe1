#pragma once
// The desktop's file chooser through its portal (org.freedesktop.portal.FileChooser): the dialog is
// the desktop's own, and a sandboxed desktop hands the file over; the answer comes as a signal.

#include "platform/SessionBus.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct OpenFileRequest {
    std::string title;
    // (name shown, glob patterns such as "*.png"); the first is the one chosen at the start.
    std::vector<std::pair<std::string, std::vector<std::string>>> filters;
    std::string startFolder; // empty: the desktop's choice
};

struct PortalAnswer {
    enum class Kind {
        chosen, // paths holds the files
        cancelled, // the person closed the dialog
        unavailable, // no portal (or none with a file chooser) answered: why says why
    };
    Kind kind = Kind::unavailable;
    std::vector<std::string> paths;
    std::string why;
};

class FileChooserPortal {
public:
    // Listens to the portal's answers on `bus`, which outlives this.
    explicit FileChooserPortal(SessionBus& bus);

    // Opens the dialog and blocks until the person has answered (or stop() is called: cancelled).
    PortalAnswer openFile(const OpenFileRequest& request);

    // Ends every wait of openFile(), now and later. From any thread.
    void stop();

    // Where the portal puts the request of a connection's `uniqueName` made with `token`.
    static std::string requestPath(std::string_view uniqueName, std::string_view token);

    // The local path of a "file://" URI, percent-decoded; nothing for any other URI.
    static std::optional<std::string> pathOfFileUri(std::string_view uri);

private:
    struct Answers {
        std::mutex mutex;
        std::condition_variable arrived;
        std::map<std::string, PortalAnswer> byRequest; // under mutex
        bool stopped = false; // under mutex
    };

    PortalAnswer await(const std::string& predicted, const std::string& returned);

    SessionBus& m_bus;
    std::shared_ptr<Answers> m_answers = std::make_shared<Answers>();
    std::mutex m_tokenMutex;
    unsigned m_nextToken = 1; // under m_tokenMutex
};

} // namespace platform
