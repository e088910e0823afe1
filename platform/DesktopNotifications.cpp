/*
 * Shows and closes desktop notices through calls on the session bus, and queues the server's
 * signals until someone asks for them. The constructor subscribes to both signals, and their
 * handlers push into a shared event queue that nextEvent() drains in order of arrival. notify()
 * first asks what the server can do, shapes the request to fit, then sends it; the id it returns
 * is the one close() takes and later events carry. stop() ends the waiting.
 */
#include "platform/DesktopNotifications.h"

#include <systemd/sd-bus.h>

#include <chrono>

namespace platform {

namespace {

constexpr const char* service = "org.freedesktop.Notifications";
constexpr const char* objectPath = "/org/freedesktop/Notifications";
// A server that is there answers at once; one that is not (activation that fails) must not hold a
// notice back for long, since the fallback still has to show it.
constexpr std::chrono::milliseconds answerTime { 3000 };

// The service name serves as both destination and interface. An empty write means a call without
// arguments, as for GetCapabilities.
BusCall serverCall(const char* member, std::function<int(sd_bus_message*)> write = {})
{
    return BusCall { service, objectPath, service, member, std::move(write) };
}

int readStrings(sd_bus_message* reply, std::vector<std::string>& into)
{
    int r = sd_bus_message_enter_container(reply, 'a', "s");
    if (r < 0)
        return r;
    const char* item = nullptr;
    // The read gives 0 at the end of the array and a negative value on error, so both end the loop
    // and the check after it tells them apart.
    while ((r = sd_bus_message_read(reply, "s", &item)) > 0)
        into.emplace_back(item);
    if (r < 0)
        return r;
    return sd_bus_message_exit_container(reply);
}

int writeStrings(sd_bus_message* message, const std::vector<std::string>& items)
{
    // The first failure stays in r and skips the remaining steps. An empty list still writes an
    // empty array, which the message signature needs.
    int r = sd_bus_message_open_container(message, 'a', "s");
    for (const std::string& item : items) {
        if (r >= 0)
            r = sd_bus_message_append(message, "s", item.c_str());
    }
    return r < 0 ? r : sd_bus_message_close_container(message);
}

int writeHints(sd_bus_message* message, const NotifyArguments& arguments)
{
    int r = sd_bus_message_open_container(message, 'a', "{sv}");
    // Each entry is a key, the type of its variant, then the value: "y" is a byte, "b" a boolean
    // passed as an int.
    if (r >= 0)
        r = sd_bus_message_append(message, "{sv}", "urgency", "y", arguments.urgency);
    if (r >= 0 && arguments.resident)
        r = sd_bus_message_append(message, "{sv}", "resident", "b", 1);
    if (r >= 0 && !arguments.desktopEntry.empty())
        r = sd_bus_message_append(message, "{sv}", "desktop-entry", "s", arguments.desktopEntry.c_str());
    return r < 0 ? r : sd_bus_message_close_container(message);
}

int writeNotify(sd_bus_message* message, const NotifyArguments& arguments)
{
    // The order is fixed by the method's signature, susssasa{sv}i: five plain values, the actions,
    // the hints, and the timeout last.
    int r = sd_bus_message_append(message, "susss", arguments.appName.c_str(), arguments.replacesId, arguments.appIcon.c_str(),
        arguments.summary.c_str(), arguments.body.c_str());
    if (r >= 0)
        r = writeStrings(message, arguments.actions);
    if (r >= 0)
        r = writeHints(message, arguments);
    return r < 0 ? r : sd_bus_message_append(message, "i", arguments.expireTimeout);
}

std::string rule(const char* member)
{
    return std::string("type='signal',sender='") + service + "',path='" + objectPath + "',interface='" + service + "',member='"
        + member + "'";
}

} // namespace

DesktopNotifications::DesktopNotifications(SessionBus& bus)
    : m_bus(bus)
{
    // The handler captures the queue pointer and not this, so it never touches the object itself.
    m_bus.subscribe(rule("ActionInvoked"), [events = m_events](sd_bus_message* message) {
        std::uint32_t id = 0;
        const char* action = nullptr;
        if (sd_bus_message_read(message, "us", &id, &action) > 0)
            events->queue(NotificationEvent { NotificationEvent::Kind::actionInvoked, id, action, 0 });
    });
    m_bus.subscribe(rule("NotificationClosed"), [events = m_events](sd_bus_message* message) {
        std::uint32_t id = 0;
        std::uint32_t reason = 0;
        if (sd_bus_message_read(message, "uu", &id, &reason) > 0)
            events->queue(NotificationEvent { NotificationEvent::Kind::closed, id, {}, reason });
    });
}

std::variant<std::uint32_t, BusError> DesktopNotifications::notify(const NoticeRequest& request)
{
    // Asked anew for each notice. Both calls have their own 3000 ms limit, so a notice can wait
    // about 6 seconds before failing.
    std::vector<std::string> capabilities;
    if (auto error = m_bus.call(
            serverCall("GetCapabilities"), [&](sd_bus_message* reply) { return readStrings(reply, capabilities); }, answerTime))
        return *error;
    NotifyArguments arguments = notifyArguments(request, ServerAbilities::from(capabilities));
    std::uint32_t id = 0;
    auto error = m_bus.call(
        serverCall("Notify", [&](sd_bus_message* message) { return writeNotify(message, arguments); }),
        [&](sd_bus_message* reply) { return sd_bus_message_read(reply, "u", &id); }, answerTime);
    if (error)
        return *error;
    return id;
}

std::optional<BusError> DesktopNotifications::close(std::uint32_t id)
{
    return m_bus.call(
        serverCall("CloseNotification", [id](sd_bus_message* message) { return sd_bus_message_append(message, "u", id); }), {},
        answerTime);
}

std::optional<NotificationEvent> DesktopNotifications::nextEvent()
{
    std::unique_lock lock(m_events->mutex);
    m_events->arrived.wait(lock, [this] { return m_events->stopped || !m_events->queued.empty(); });
    // Stopping wins over queued events: with two still waiting, the result is nullopt and they
    // stay unread.
    if (m_events->stopped)
        return std::nullopt;
    NotificationEvent event = std::move(m_events->queued.front());
    m_events->queued.pop_front();
    return event;
}

void DesktopNotifications::stop()
{
    // Set under the lock, so a waiter between testing the condition and falling asleep cannot miss
    // it.
    std::lock_guard lock(m_events->mutex);
    m_events->stopped = true;
    m_events->arrived.notify_all();
}

void DesktopNotifications::Events::queue(NotificationEvent event)
{
    std::lock_guard lock(mutex);
    queued.push_back(std::move(event));
    arrived.notify_all();
}

} // namespace platform
