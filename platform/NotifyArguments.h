#pragma once
// What a notice becomes on the wire: the arguments of org.freedesktop.Notifications.Notify for one server.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The freedesktop urgency levels, as the "urgency" hint's byte.
enum class Urgency : std::uint8_t { low = 0, normal = 1, critical = 2 };

// Whether the notice may be taken away by the server on its own.
enum class Residence { transient, resident };

struct NoticeRequest {
    std::string summary;
    std::string body; // plain text: never read as markup, whatever it holds
    std::vector<std::pair<std::string, std::string>> actions; // (id, label), in the order shown
    Urgency urgency = Urgency::normal;
    Residence residence = Residence::transient;
    std::uint32_t replacesId = 0; // the server's id of the notice this one replaces; 0 for none
};

// What the server said it supports (GetCapabilities), as far as it changes the arguments.
struct ServerAbilities {
    bool bodyMarkup = false;
    bool actions = false;

    static ServerAbilities from(const std::vector<std::string>& capabilities);
};

struct NotifyArguments {
    std::string appName;
    std::uint32_t replacesId = 0;
    std::string appIcon;
    std::string summary;
    std::string body;
    std::vector<std::string> actions; // id, label, id, label, ...
    std::uint8_t urgency = 1;
    bool resident = false; // sent as the "resident" hint only when true
    std::string desktopEntry;
    std::int32_t expireTimeout = -1; // milliseconds; -1 the server's choice, 0 never
};

// The application's name, icon and desktop entry as the desktop knows them.
inline constexpr std::string_view notifierAppName = "Zarvid";
inline constexpr std::string_view notifierDesktopEntry = "com.brellix.zarvid";

// A server that reads markup in the body gets the text escaped so that it shows as typed; a
// server without actions gets none (the texts alone). A critical notice never expires on its own:
// a ring stays on screen until it is answered.
NotifyArguments notifyArguments(const NoticeRequest& request, ServerAbilities server);

// The body markup's reserved characters (&, <, >) as entities; everything else unchanged.
std::string escapeMarkup(std::string_view text);

} // namespace platform
