/*
 * Pauses the players that are playing and later plays the same ones again. pausePlaying() finds
 * the players by their bus names, asks each for its status, lets the ledger choose and sends the
 * pauses; resumePaused() works from the ledger that leaves behind. In between, the handler
 * subscribed in the constructor runs on the bus's thread and tells the ledger what players report.
 * The ledger's mutex is never held across a bus call: the handler would then block the thread that
 * has to deliver the reply.
 */
#include "platform/MediaPlayers.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform {

namespace {

constexpr const char* playerPrefix = "org.mpris.MediaPlayer2.";
constexpr const char* playerPath = "/org/mpris/MediaPlayer2";
constexpr const char* playerInterface = "org.mpris.MediaPlayer2.Player";
constexpr const char* busService = "org.freedesktop.DBus";
// A player answers at once; one that hangs is left alone rather than holding back the ring.
constexpr std::chrono::milliseconds answerTime { 1000 };

// The PlaybackStatus in a PropertiesChanged signal's changed properties, if it is there.
std::optional<std::string> reportedStatus(sd_bus_message* message)
{
    // The signal's arguments are read in their order on the wire: the interface first, then the
    // changed properties.
    const char* interface = nullptr;
    if (sd_bus_message_read(message, "s", &interface) <= 0 || std::strcmp(interface, playerInterface) != 0)
        return std::nullopt;
    if (sd_bus_message_enter_container(message, 'a', "{sv}") <= 0)
        return std::nullopt;
    while (sd_bus_message_enter_container(message, 'e', "sv") > 0) {
        const char* name = nullptr;
        if (sd_bus_message_read(message, "s", &name) <= 0)
            return std::nullopt;
        if (std::strcmp(name, "PlaybackStatus") == 0) {
            const char* status = nullptr;
            if (sd_bus_message_read(message, "v", "s", &status) > 0)
                return std::string(status);
            return std::nullopt;
        }
        if (sd_bus_message_skip(message, "v") < 0 || sd_bus_message_exit_container(message) < 0)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

MediaPlayers::MediaPlayers(SessionBus& bus)
    : m_bus(bus)
{
    std::string rule = std::string("type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',")
        + "path='" + playerPath + "',arg0='" + playerInterface + "'";
    m_bus.subscribe(rule, [ledger = m_ledger](sd_bus_message* message) {
        // The bus fills in the sender as a unique name such as ":1.42", so the ledger's entries
        // have to be kept under unique names too.
        const char* sender = sd_bus_message_get_sender(message);
        std::optional<std::string> status = reportedStatus(message);
        if (!sender || !status)
            return;
        std::lock_guard lock(ledger->mutex);
        ledger->paused.observed(sender, *status);
    });
}

std::vector<std::string> MediaPlayers::playerNames(const std::vector<std::string>& busNames)
{
    std::vector<std::string> players;
    for (const std::string& name : busNames) {
        // Something must follow the prefix: "org.mpris.MediaPlayer2.one" is taken, the bare prefix
        // is not.
        if (name.size() > std::strlen(playerPrefix) && name.starts_with(playerPrefix))
            players.push_back(name);
    }
    return players;
}

std::vector<std::string> MediaPlayers::uniquePlayers()
{
    std::vector<std::string> names;
    BusCall list { busService, "/org/freedesktop/DBus", busService, "ListNames", {} };
    auto readNames = [&](sd_bus_message* reply) {
        int r = sd_bus_message_enter_container(reply, 'a', "s");
        const char* name = nullptr;
        // The read gives a positive value for each name, 0 at the end and a negative one on
        // failure; a failure makes call() report an error, and the names read so far are dropped.
        while (r >= 0 && (r = sd_bus_message_read(reply, "s", &name)) > 0)
            names.emplace_back(name);
        return r;
    };
    if (m_bus.call(list, readNames, answerTime))
        return {};
    std::vector<std::string> owners;
    for (const std::string& player : playerNames(names)) {
        BusCall owner { busService, "/org/freedesktop/DBus", busService, "GetNameOwner",
            [&player](sd_bus_message* m) { return sd_bus_message_append(m, "s", player.c_str()); } };
        std::string unique;
        auto readOwner = [&](sd_bus_message* reply) {
            const char* name = nullptr;
            int r = sd_bus_message_read(reply, "s", &name);
            if (r > 0)
                unique = name;
            return r;
        };
        // A name whose owner left after the list was made gives an error and is passed over. Two
        // names with one owner give one entry, so no player is paused twice.
        if (!m_bus.call(owner, readOwner, answerTime) && std::find(owners.begin(), owners.end(), unique) == owners.end())
            owners.push_back(unique);
    }
    return owners;
}

std::vector<PlayerStatus> MediaPlayers::statuses(const std::vector<std::string>& players)
{
    std::vector<PlayerStatus> found;
    for (const std::string& player : players) {
        // Players are asked one after another, so each one that hangs adds about a second; one
        // that fails is left out of the result.
        BusCall get { player, playerPath, "org.freedesktop.DBus.Properties", "Get",
            [](sd_bus_message* m) { return sd_bus_message_append(m, "ss", playerInterface, "PlaybackStatus"); } };
        std::string status;
        auto readStatus = [&](sd_bus_message* reply) {
            const char* value = nullptr;
            int r = sd_bus_message_read(reply, "v", "s", &value);
            if (r > 0)
                status = value;
            return r;
        };
        if (!m_bus.call(get, readStatus, answerTime))
            found.push_back(PlayerStatus { player, status });
    }
    return found;
}

bool MediaPlayers::command(const std::string& player, const char* member)
{
    // True means the player answered without an error, not that its status has changed.
    return !m_bus.call(BusCall { player, playerPath, playerInterface, member, {} }, {}, answerTime);
}

std::vector<std::string> MediaPlayers::pausePlaying()
{
    std::vector<PlayerStatus> now = statuses(uniquePlayers());
    std::vector<std::string> pause;
    {
        // Counted as the ring's before the pause is sent, so that the player's report of it is seen.
        std::lock_guard lock(m_ledger->mutex);
        pause = m_ledger->paused.toPause(now);
    }
    std::vector<std::string> paused;
    for (const std::string& player : pause) {
        if (command(player, "Pause")) {
            paused.push_back(player);
            continue;
        }
        // Without this, resumePaused() could play a player that someone else paused.
        std::lock_guard lock(m_ledger->mutex);
        m_ledger->paused.forget(player);
    }
    return paused;
}

std::vector<std::string> MediaPlayers::resumePaused()
{
    std::vector<std::string> ours;
    {
        std::lock_guard lock(m_ledger->mutex);
        // Copied out so that the statuses can be asked for without the lock.
        ours = m_ledger->paused.players();
    }
    if (ours.empty())
        return {};
    // A player that has left the bus since is not asked: its unique name is gone with it.
    std::vector<PlayerStatus> now = statuses(ours);
    std::vector<std::string> resume;
    {
        std::lock_guard lock(m_ledger->mutex);
        // This empties the ledger, so a second call finds nothing, even for a player whose Play
        // fails. One that reported Paused, Playing, Paused is not in the list: it changed after
        // the ring's pause.
        resume = m_ledger->paused.toResume(now);
    }
    std::vector<std::string> resumed;
    for (const std::string& player : resume) {
        if (command(player, "Play"))
            resumed.push_back(player);
    }
    return resumed;
}

} // namespace platform
