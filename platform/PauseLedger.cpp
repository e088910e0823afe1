#include "platform/PauseLedger.h"

namespace platform {

namespace {

constexpr std::string_view playing = "Playing";
constexpr std::string_view paused = "Paused";

} // namespace

std::vector<std::string> PauseLedger::toPause(const std::vector<PlayerStatus>& now)
{
    std::vector<std::string> pause;
    for (const PlayerStatus& player : now) {
        if (player.status != playing)
            continue;
        // A player of the ring's that plays again was started by someone: it is paused anew.
        m_paused[player.player] = Entry {};
        pause.push_back(player.player);
    }
    return pause;
}

void PauseLedger::forget(const std::string& player)
{
    m_paused.erase(player);
}

void PauseLedger::observed(const std::string& player, std::string_view status)
{
    auto found = m_paused.find(player);
    if (found == m_paused.end())
        return;
    Entry& entry = found->second;
    if (status == paused) {
        entry.pauseSeen = true;
        return;
    }
    // Before the pause is seen, a "Playing" may still be the report of the time before it.
    if (entry.pauseSeen)
        entry.changedOnItsOwn = true;
}

std::vector<std::string> PauseLedger::toResume(const std::vector<PlayerStatus>& now)
{
    std::vector<std::string> resume;
    for (const PlayerStatus& player : now) {
        auto found = m_paused.find(player.player);
        if (found != m_paused.end() && !found->second.changedOnItsOwn && player.status == paused)
            resume.push_back(player.player);
    }
    m_paused.clear();
    return resume;
}

std::vector<std::string> PauseLedger::players() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_paused)
        names.push_back(name);
    return names;
}

} // namespace platform
