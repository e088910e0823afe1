#pragma once
// The media players on the session bus (MPRIS): those playing are paused while an entry rings, and
// those the ring paused are played again when it ends, unless they changed on their own meanwhile.

#include "platform/PauseLedger.h"
#include "platform/SessionBus.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class MediaPlayers {
public:
    // Watches the players' status reports on `bus`, which outlives this.
    explicit MediaPlayers(SessionBus& bus);

    // Pauses every player that plays; returns their bus names. Blocks for the calls (a player that
    // does not answer in time is left as it is).
    std::vector<std::string> pausePlaying();

    // Plays again what pausePlaying() paused and is still paused, unless it was played, paused or
    // stopped by someone else meanwhile; returns their bus names. Nothing more until the next pause.
    std::vector<std::string> resumePaused();

    // The "org.mpris.MediaPlayer2." names among a bus's names.
    static std::vector<std::string> playerNames(const std::vector<std::string>& busNames);

private:
    // Shared with the status handler, which lives as long as the connection.
    struct Ledger {
        std::mutex mutex;
        PauseLedger paused; // under mutex
    };

    // Each player once, by its unique name (a player may own several names); with its status.
    std::vector<PlayerStatus> statuses(const std::vector<std::string>& players);
    std::vector<std::string> uniquePlayers();
    bool command(const std::string& player, const char* member);

    SessionBus& m_bus;
    std::shared_ptr<Ledger> m_ledger = std::make_shared<Ledger>();
};

} // namespace platform
