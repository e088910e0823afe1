#pragma once
// One running instance per data folder: a lock held for the life of the process, and the socket later starts talk to.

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

    // Sends one word ("show", "quit") to the running instance, retrying for a
    // few seconds while it starts; false when nobody answers.
    bool send(const std::string& word) const;

    const std::string& socketPath() const { return m_socket; }
    const std::string& lockPath() const { return m_lock; }

private:
    std::string m_lock;
    std::string m_socket;
    int m_fd = -1;
};

} // namespace desktop
