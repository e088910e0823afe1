// The bookkeeping of the players a ring pauses: what is paused, what it reports meanwhile, and
// what is played again at the ring's end.

#include "platform/PauseLedger.h"
#include "platform/MediaPlayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::PauseLedger;
using platform::PlayerStatus;
using Names = std::vector<std::string>;

TEST(PauseLedgerTest, ARingPlaysAgainOnlyWhatItPausedAndNobodyElseChanged)
{
    struct Case {
        const char* name;
        const char* atStart;
        std::vector<const char*> reports; // what the player reports after the ring's pause was sent
        const char* atEnd; // nullptr: gone from the bus
        bool paused;
        bool resumed;
    };
    const Case cases[] = {
        { "playing", "Playing", { "Paused" }, "Paused", true, true },
        { "already paused", "Paused", {}, "Paused", false, false },
        { "stopped", "Stopped", {}, "Stopped", false, false },
        { "played and paused again by the person", "Playing", { "Paused", "Playing", "Paused" }, "Paused", true, false },
        { "stopped by the person", "Playing", { "Paused", "Stopped" }, "Stopped", true, false },
        // A report of before the pause, read after it was sent, is not a change of the person's.
        { "late report", "Playing", { "Playing", "Paused" }, "Paused", true, true },
        // A player that never reports: still paused at the end is all there is to go by.
        { "quiet", "Playing", {}, "Paused", true, true },
        { "quiet, played by the person", "Playing", {}, "Playing", true, false },
        { "gone from the bus", "Playing", { "Paused" }, nullptr, true, false },
    };
    for (const Case& c : cases) {
        PauseLedger ledger;
        std::string player = ":1.42";
        EXPECT_EQ(ledger.toPause({ { player, c.atStart }, { ":1.7", "Paused" } }), c.paused ? Names { player } : Names {})
            << c.name;
        for (const char* status : c.reports)
            ledger.observed(player, status);
        std::vector<PlayerStatus> end { { ":1.7", "Paused" } };
        if (c.atEnd)
            end.push_back({ player, c.atEnd });
        EXPECT_EQ(ledger.toResume(end), c.resumed ? Names { player } : Names {}) << c.name;
        // The end of a ring is asked again at every end: the second one plays nothing.
        EXPECT_EQ(ledger.toResume(end), Names {}) << c.name;
    }
}

TEST(PauseLedgerTest, ASecondRingKeepsTheFirstsPlayersAndPausesWhatPlaysAgain)
{
    PauseLedger ledger;
    EXPECT_EQ(ledger.toPause({ { ":1.1", "Playing" }, { ":1.2", "Playing" } }), (Names { ":1.1", ":1.2" }));
    ledger.observed(":1.1", "Paused");
    ledger.observed(":1.2", "Paused");
    // The person starts :1.2 again between the rings; the second ring pauses it anew, as its own.
    ledger.observed(":1.2", "Playing");
    EXPECT_EQ(ledger.toPause({ { ":1.1", "Paused" }, { ":1.2", "Playing" } }), (Names { ":1.2" }));
    ledger.observed(":1.2", "Paused");
    EXPECT_EQ(ledger.players(), (Names { ":1.1", ":1.2" }));
    EXPECT_EQ(ledger.toResume({ { ":1.1", "Paused" }, { ":1.2", "Paused" } }), (Names { ":1.1", ":1.2" }));
}

TEST(PauseLedgerTest, AFailedPauseAndAStrangersReportsLeaveThePlayerAlone)
{
    PauseLedger ledger;
    ledger.toPause({ { ":1.1", "Playing" }, { ":1.2", "Playing" } });
    ledger.forget(":1.2");
    ledger.observed(":1.3", "Paused");
    EXPECT_EQ(ledger.players(), Names { ":1.1" });
    EXPECT_EQ(ledger.toResume({ { ":1.1", "Paused" }, { ":1.2", "Paused" }, { ":1.3", "Paused" } }), Names { ":1.1" });
}

TEST(PauseLedgerTest, OnlyMediaPlayerNamesArePlayers)
{
    EXPECT_EQ(platform::MediaPlayers::playerNames({ "org.freedesktop.DBus", ":1.4", "org.mpris.MediaPlayer2.vlc",
                  "org.mpris.MediaPlayer2.", "org.mpris.MediaPlayer2Extra", "org.mpris.MediaPlayer2.vlc.instance42" }),
        (Names { "org.mpris.MediaPlayer2.vlc", "org.mpris.MediaPlayer2.vlc.instance42" }));
}

} // namespace
