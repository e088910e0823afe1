/*
 * Hands sound loads from one thread to another in order, under one mutex; once closed it refuses
 * new ones.
 */
#include "engine/audio/PreloadQueue.h"

namespace engine {

void PreloadQueue::open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
}

bool PreloadQueue::add(Load load)
{
    std::lock_guard lock(m_mutex);
    if (!m_open)
        return false;
    m_loads.push_back(std::move(load));
    return true;
}

std::optional<PreloadQueue::Load> PreloadQueue::takeOrClose()
{
    std::lock_guard lock(m_mutex);
    if (m_loads.empty()) {
        // Found empty and closed under one lock, so no load slips in between.
        m_open = false;
        return std::nullopt;
    }
    Load next = std::move(m_loads.front());
    m_loads.pop_front();
    return next;
}

void PreloadQueue::cancel()
{
    std::lock_guard lock(m_mutex);
    m_open = false;
    m_loads.clear();
}

} // namespace engine
