#pragma once
// One running instance per data folder: a lock held for the life of the process, and the socket later starts talk to.

#include <chrono>
#include <optional>
#include <string>

namespace desktop {

class InstanceLock {
public:
    // The lock and socket for the data folder: in $XDG_RUNTIME_DIR (private to
    // the user) under a name made from the folder, else in the folder itself,
    // else (a folder too deep for a socket path) in /tmp/zarvid-<uid>.
    explicit InstanceLock(const std::string& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process is now the running instance (the lock is held
    // until it exits); false when another one holds it, or with a log line when
    // the lock file cannot be made (then this process runs alone, unguarded).
    bool acquire();
    bool held() const { return m_fd >= 0; }

    // The socket's framing, which the Java part's InstanceServer speaks too: a
    // request is one line, its line end included at most maxRequest bytes; a
    // reply is a line "ok N" or "error N", then N bytes of text.
    static constexpr std::size_t maxRequest = 1024;
    static constexpr std::chrono::seconds startWait { 60 };

    struct Reply {
        bool ok = false;
        std::string text;
    };

    // Sends one request ("show", "quit") to the running instance. While that one
    // is still starting (its lock held, its socket not there yet) this waits for
    // it, up to startWait. None, with a log line that says why, when nobody answers.
    std::optional<Reply> request(const std::string& line) const;

    // The request's "ok"; an error reply is logged.
    bool send(const std::string& word) const;

    const std::string& socketPath() const { return m_socket; }
    const std::string& lockPath() const { return m_lock; }

private:
    std::string m_lock;
    std::string m_socket;
    int m_fd = -1;
};

} // namespace desktop
