#pragma once
// The desktop's notification server (org.freedesktop.Notifications) on the session bus: notices
// shown, replaced and closed, and the answers the person gives on them.

#include "platform/NotifyArguments.h"
#include "platform/SessionBus.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// Something the server said about a notice it shows.
struct NotificationEvent {
    enum class Kind { actionInvoked, closed };
    Kind kind = Kind::closed;
    std::uint32_t id = 0;
    std::string action; // actionInvoked: the action's id
    std::uint32_t reason = 0; // closed: 1 expired, 2 dismissed by the person, 3 closed by a call, 4 other
};

class DesktopNotifications {
public:
    // Listens to the server's signals on `bus`, which outlives this.
    explicit DesktopNotifications(SessionBus& bus);

    // The server's id for the notice (replacing the one `request.replacesId` names), or why there
    // is none: no server on the bus, or one that did not answer in time. Asks the server what it
    // supports each time, so that a server started in between is met as it is.
    std::variant<std::uint32_t, BusError> notify(const NoticeRequest& request);

    // Takes the notice off the screen; the server then reports it closed.
    std::optional<BusError> close(std::uint32_t id);

    // Blocks until the server reports something or stop() is called (then nothing).
    std::optional<NotificationEvent> nextEvent();

    // Ends every wait of nextEvent(), now and later. From any thread.
    void stop();

private:
    // Shared with the signal handlers, which live as long as the connection.
    struct Events {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<NotificationEvent> queued; // under mutex
        bool stopped = false; // under mutex

        void queue(NotificationEvent event);
    };

    SessionBus& m_bus;
    std::shared_ptr<Events> m_events = std::make_shared<Events>();
};

} // namespace platform
