/*
 * Turns elapsed time into a fade-in level.
 */
#include "engine/audio/VolumeRamp.h"

#include <algorithm>

namespace engine {

VolumeRamp::VolumeRamp(float seconds, float full)
    : m_seconds(std::max(seconds, 0.0f))
    , m_full(std::clamp(full, 0.0f, 1.0f))
{
}

float VolumeRamp::at(float elapsed) const
{
    if (done(elapsed))
        return m_full;
    const float part = std::max(elapsed, 0.0f) / m_seconds;
    // Halfway through, part is 0.5 and the level a quarter of full.
    return m_full * part * part;
}

} // namespace engine
