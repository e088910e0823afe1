/*
 * Turns a notice into the arguments of a Notify call, fitted to what the server supports:
 * ServerAbilities::from() reads the capability list, and notifyArguments() uses the result to
 * decide on escaping and actions.
 */
#include "platform/NotifyArguments.h"

#include <algorithm>

namespace platform {

ServerAbilities ServerAbilities::from(const std::vector<std::string>& capabilities)
{
    // Names are compared whole; an empty list leaves both abilities false.
    auto has = [&](std::string_view name) {
        return std::find(capabilities.begin(), capabilities.end(), name) != capabilities.end();
    };
    return ServerAbilities { has("body-markup"), has("actions") };
}

NotifyArguments notifyArguments(const NoticeRequest& request, ServerAbilities server)
{
    NotifyArguments arguments;
    arguments.appName = notifierAppName;
    arguments.appIcon = notifierDesktopEntry;
    arguments.desktopEntry = notifierDesktopEntry;
    arguments.replacesId = request.replacesId;
    arguments.summary = request.summary;
    arguments.body = server.bodyMarkup ? escapeMarkup(request.body) : request.body;
    if (server.actions) {
        for (const auto& [id, label] : request.actions) {
            // Pairs are flattened, so two actions make four strings; the id must stay before its
            // label.
            arguments.actions.push_back(id);
            arguments.actions.push_back(label);
        }
    }
    arguments.urgency = static_cast<std::uint8_t>(request.urgency);
    arguments.resident = request.residence == Residence::resident;
    arguments.expireTimeout = request.urgency == Urgency::critical ? 0 : -1;
    return arguments;
}

std::string escapeMarkup(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Each character of the input is looked at once, so the ampersand of an entity just added
        // is not escaped again.
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

} // namespace platform
