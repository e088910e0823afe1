#pragma once
// One connection to the user's session bus, processed by a thread of its own: other threads hand it
// their calls and wait for the answer, and signal handlers run on it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sd_bus;
struct sd_bus_message;

namespace platform {

// A method call: where it goes, and how its arguments are written (on the bus's thread; a
// negative errno fails the call).
struct BusCall {
    std::string destination;
    std::string path;
    std::string interface;
    std::string member;
    std::function<int(sd_bus_message*)> writeArguments;
};

// Why a call failed: the D-Bus error's name (org.freedesktop.DBus.Error.ServiceUnknown, ...) and text.
struct BusError {
    std::string name;
    std::string message;
};

class SessionBus {
public:
    // The bus at `address` (a D-Bus address such as "unix:path=/run/user/1000/bus"), or the user's
    // session bus when it is empty (DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus). Null when
    // it cannot be reached; `why` then says why.
    static std::unique_ptr<SessionBus> open(const std::string& address, std::string& why);

    // Ends the thread; callers still waiting get a "disconnected" error.
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // From any thread but the bus's own: makes the call and waits for its reply, at most `timeout`.
    // `readReply` (may be empty) reads the reply on the bus's thread; a negative errno from it fails
    // the call. Nothing when the call succeeded, else why it did not.
    std::optional<BusError> call(const BusCall& call, const std::function<int(sd_bus_message*)>& readReply,
        std::chrono::milliseconds timeout);

    // From any thread but the bus's own: `handler` runs on the bus's thread for every message that
    // matches the match rule, for the connection's life. False when the bus refused the rule.
    bool subscribe(const std::string& rule, std::function<void(sd_bus_message*)> handler);

    // The connection was lost (the bus daemon ended): every call fails from now on. Asks the bus's
    // thread, so that it knows of every call that failed before.
    bool disconnected();

    // This connection's name on the bus (":1.42").
    const std::string& uniqueName() const { return m_uniqueName; }

private:
    SessionBus(sd_bus* bus, int wakeFd, std::string uniqueName);

    // Runs `work` on the bus's thread; false once the thread has ended.
    bool post(std::function<void()> work);
    void run();
    void runPosted();
    void waitForWork();

    sd_bus* m_bus;
    int m_wakeFd;
    std::string m_uniqueName;
    mutable std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted; // under m_mutex
    bool m_stopping = false; // under m_mutex
    bool m_ended = false; // under m_mutex: the thread no longer takes work
    std::thread m_thread;
};

} // namespace platform
