/*
 * Keeps a short list of the fingers that are down, keyed by the pair of device and finger, from
 * which press hands out ids and lift or releaseAll takes them back.
 */
#include "FingerIds.h"

#include <algorithm>

namespace shell {

std::optional<int> FingerIds::press(std::int64_t device, std::int64_t finger)
{
    if (std::optional<int> known = find(device, finger))
        return known;
    if (m_down.size() >= mostFingers)
        return std::nullopt;
    // Counts up past the ids in use, so with 1 and 3 down the next finger gets 2. The limit above
    // keeps the result within 1 to 10.
    int id = firstFingerId;
    while (std::any_of(m_down.begin(), m_down.end(), [id](const Down& d) { return d.id == id; }))
        ++id;
    m_down.push_back({ device, finger, id });
    return id;
}

std::optional<int> FingerIds::find(std::int64_t device, std::int64_t finger) const
{
    for (const Down& d : m_down) {
        if (d.device == device && d.finger == finger)
            return d.id;
    }
    return std::nullopt;
}

std::optional<int> FingerIds::lift(std::int64_t device, std::int64_t finger)
{
    auto found = std::find_if(m_down.begin(), m_down.end(),
        [&](const Down& d) { return d.device == device && d.finger == finger; });
    if (found == m_down.end())
        return std::nullopt;
    int id = found->id;
    m_down.erase(found);
    return id;
}

std::vector<int> FingerIds::releaseAll()
{
    std::vector<int> ids;
    ids.reserve(m_down.size());
    for (const Down& d : m_down)
        ids.push_back(d.id);
    m_down.clear();
    return ids;
}

} // namespace shell
