#pragma once
// Which media players a ring paused, and which of them it may start again when it ends.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A player (its unique bus name) and its MPRIS PlaybackStatus ("Playing", "Paused", "Stopped").
struct PlayerStatus {
    std::string player;
    std::string status;
};

// Only a player that was playing when a ring began is paused, and only one of those that is still
// paused when the ring ends is played again. One that the person (or anything else) started or
// stopped after the ring's pause took effect is theirs again, even if it is paused at the end.
// Not locked: its owner serialises the calls.
class PauseLedger {
public:
    // The playing ones that are not paused by a ring already; they count as the ring's from now on.
    std::vector<std::string> toPause(const std::vector<PlayerStatus>& now);

    // A pause that failed: the player is not the ring's.
    void forget(const std::string& player);

    // A status the player reported on its own (PropertiesChanged).
    void observed(const std::string& player, std::string_view status);

    // The ring's players to play again, given their statuses now; the ledger is empty afterwards.
    std::vector<std::string> toResume(const std::vector<PlayerStatus>& now);

    // The ring's players, in name order.
    std::vector<std::string> players() const;

private:
    struct Entry {
        bool pauseSeen = false; // the player has reported the ring's pause
        bool changedOnItsOwn = false; // and then a change of its own
    };
    std::map<std::string, Entry> m_paused;
};

} // namespace platform
