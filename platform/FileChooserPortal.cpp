/*
 * Opens the desktop's file dialog with a method call and collects the answer from a signal that
 * comes separately. openFile() works out the request's object path before calling, then await()
 * blocks until an answer is filed under that path or the one the portal returned. The handler
 * subscribed in the constructor runs on the bus's thread and files the answers; the map, its mutex
 * and the stop flag are shared with it through m_answers. openFile() has to run on another thread,
 * because the bus's thread must stay free to deliver the signal.
 */
#include "platform/FileChooserPortal.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstring>

namespace platform {

namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
// The first call may start the portal (and its desktop's backend): allow for that, not more.
constexpr std::chrono::milliseconds answerTime { 10000 };

// Writes the value of the "filters" option, a variant holding an array of (name, array of (0,
// pattern)). Containers close in the reverse order of their opening, and after the first negative
// result nothing more is written, so that error is what comes back.
int writeFilters(sd_bus_message* message, const OpenFileRequest& request)
{
    int r = sd_bus_message_open_container(message, 'v', "a(sa(us))");
    if (r >= 0)
        r = sd_bus_message_open_container(message, 'a', "(sa(us))");
    for (const auto& [name, patterns] : request.filters) {
        if (r >= 0)
            r = sd_bus_message_open_container(message, 'r', "sa(us)");
        if (r >= 0)
            r = sd_bus_message_append(message, "s", name.c_str());
        if (r >= 0)
            r = sd_bus_message_open_container(message, 'a', "(us)");
        for (const std::string& pattern : patterns) {
            // 0: a glob pattern (1 would be a MIME type).
            if (r >= 0)
                r = sd_bus_message_append(message, "(us)", 0u, pattern.c_str());
        }
        if (r >= 0)
            r = sd_bus_message_close_container(message);
        if (r >= 0)
            r = sd_bus_message_close_container(message);
    }
    if (r >= 0)
        r = sd_bus_message_close_container(message);
    return r < 0 ? r : sd_bus_message_close_container(message);
}

int writeOpenFile(sd_bus_message* message, const OpenFileRequest& request, const std::string& token)
{
    // No parent window: the program's window is SDL's, which the portal cannot be told of.
    int r = sd_bus_message_append(message, "ss", "", request.title.c_str());
    if (r >= 0)
        r = sd_bus_message_open_container(message, 'a', "{sv}");
    if (r >= 0)
        r = sd_bus_message_append(message, "{sv}", "handle_token", "s", token.c_str());
    if (r >= 0)
        r = sd_bus_message_append(message, "{sv}", "modal", "b", 1);
    // The entry is opened by hand because the number of filters and patterns is known only at run
    // time; with no filters the option is left out.
    if (r >= 0 && !request.filters.empty()) {
        r = sd_bus_message_open_container(message, 'e', "sv");
        if (r >= 0)
            r = sd_bus_message_append(message, "s", "filters");
        if (r >= 0)
            r = writeFilters(message, request);
        if (r >= 0)
            r = sd_bus_message_close_container(message);
    }
    if (r >= 0 && !request.startFolder.empty()) {
        // A byte string with its terminating zero, as the portal takes paths.
        r = sd_bus_message_open_container(message, 'e', "sv");
        if (r >= 0)
            r = sd_bus_message_append(message, "s", "current_folder");
        if (r >= 0)
            r = sd_bus_message_open_container(message, 'v', "ay");
        if (r >= 0)
            r = sd_bus_message_append_array(message, 'y', request.startFolder.c_str(), request.startFolder.size() + 1);
        if (r >= 0)
            r = sd_bus_message_close_container(message);
        if (r >= 0)
            r = sd_bus_message_close_container(message);
    }
    return r < 0 ? r : sd_bus_message_close_container(message);
}

// The "uris" of a Response's results.
std::vector<std::string> readUris(sd_bus_message* message)
{
    // The read position must be just past the response code. A missing or unreadable "uris" gives
    // an empty list.
    std::vector<std::string> uris;
    if (sd_bus_message_enter_container(message, 'a', "{sv}") <= 0)
        return uris;
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(message, "s", &key) <= 0)
            break;
        if (std::strcmp(key, "uris") == 0 && sd_bus_message_enter_container(message, 'v', "as") > 0) {
            sd_bus_message_enter_container(message, 'a', "s");
            const char* uri = nullptr;
            while (sd_bus_message_read(message, "s", &uri) > 0)
                uris.emplace_back(uri);
            break;
        }
        // An entry of another name has to be skipped and left, or the next enter would not find
        // the entry after it.
        if (sd_bus_message_skip(message, "v") < 0 || sd_bus_message_exit_container(message) < 0)
            break;
    }
    return uris;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

FileChooserPortal::FileChooserPortal(SessionBus& bus)
    : m_bus(bus)
{
    std::string rule = std::string("type='signal',sender='") + portalService
        + "',interface='org.freedesktop.portal.Request',member='Response'";
    // Holds the shared answers rather than this, so a signal that comes after the object is gone
    // still has a valid place to go.
    m_bus.subscribe(rule, [answers = m_answers](sd_bus_message* message) {
        const char* path = sd_bus_message_get_path(message);
        std::uint32_t response = 2;
        if (!path || sd_bus_message_read(message, "u", &response) <= 0)
            return;
        PortalAnswer answer;
        answer.kind = PortalAnswer::Kind::cancelled;
        // Only response 0 carries files. If none of its URIs turns into a local path, the answer
        // stays cancelled.
        for (const std::string& uri : response == 0 ? readUris(message) : std::vector<std::string> {}) {
            if (std::optional<std::string> local = pathOfFileUri(uri))
                answer.paths.push_back(*local);
        }
        if (!answer.paths.empty())
            answer.kind = PortalAnswer::Kind::chosen;
        std::lock_guard lock(answers->mutex);
        answers->byRequest[path] = std::move(answer);
        answers->arrived.notify_all();
    });
}

PortalAnswer FileChooserPortal::openFile(const OpenFileRequest& request)
{
    std::string token;
    {
        std::lock_guard lock(m_tokenMutex);
        token = "zarvid" + std::to_string(m_nextToken++);
    }
    // Known before the call, so that an answer that comes before the call's reply is not missed.
    std::string predicted = requestPath(m_bus.uniqueName(), token);
    std::string returned;
    // Both lambdas refer to locals of this function. That holds because call() blocks, and once it
    // has given up it runs neither of them again.
    BusCall call { portalService, portalPath, "org.freedesktop.portal.FileChooser", "OpenFile",
        [&](sd_bus_message* message) { return writeOpenFile(message, request, token); } };
    auto readHandle = [&](sd_bus_message* reply) {
        const char* handle = nullptr;
        int r = sd_bus_message_read(reply, "o", &handle);
        if (r > 0)
            returned = handle;
        return r;
    };
    if (std::optional<BusError> error = m_bus.call(call, readHandle, answerTime)) {
        PortalAnswer answer;
        answer.why = error->message.empty() ? error->name : error->name + ": " + error->message;
        return answer;
    }
    return await(predicted, returned);
}

PortalAnswer FileChooserPortal::await(const std::string& predicted, const std::string& returned)
{
    std::unique_lock lock(m_answers->mutex);
    auto answered = [&] {
        return m_answers->stopped || m_answers->byRequest.count(predicted) || m_answers->byRequest.count(returned);
    };
    // No time limit: the person may take as long as they like. The condition is tested before
    // sleeping, so an answer filed before the call's reply is found at once.
    m_answers->arrived.wait(lock, answered);
    // An answer already filed is handed out even after stop(); only without one does stopping give
    // cancelled.
    auto found = m_answers->byRequest.find(m_answers->byRequest.count(predicted) ? predicted : returned);
    if (found == m_answers->byRequest.end())
        return PortalAnswer { PortalAnswer::Kind::cancelled, {}, {} };
    PortalAnswer answer = std::move(found->second);
    m_answers->byRequest.erase(found);
    return answer;
}

void FileChooserPortal::stop()
{
    std::lock_guard lock(m_answers->mutex);
    // Never reset, so a later openFile() still makes its call but does not wait for the person.
    m_answers->stopped = true;
    m_answers->arrived.notify_all();
}

std::string FileChooserPortal::requestPath(std::string_view uniqueName, std::string_view token)
{
    // ":1.42" with the token "zarvid1" ends in "request/1_42/zarvid1": an object path may hold
    // neither the colon nor the dot.
    std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
    for (char& c : sender) {
        if (c == '.')
            c = '_';
    }
    return "/org/freedesktop/portal/desktop/request/" + sender + "/" + std::string(token);
}

std::optional<std::string> FileChooserPortal::pathOfFileUri(std::string_view uri)
{
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme))
        return std::nullopt;
    uri.remove_prefix(scheme.size());
    // Only the host name is removed; the slash matched with it is the start of the path.
    if (uri.starts_with("localhost/"))
        uri.remove_prefix(std::strlen("localhost"));
    if (!uri.starts_with('/'))
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        // Both digits must lie inside the text: in "/%4", i is 1 and 3 < 3 fails, so the whole URI
        // is refused.
        int high = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1;
        int low = i + 2 < uri.size() ? hexValue(uri[i + 2]) : -1;
        // A zero byte would end the path early anywhere it is used.
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return std::nullopt;
        // "%20" gives 2 * 16 + 0 = 32, a space; the loop's own increment passes the third
        // character.
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

} // namespace platform
