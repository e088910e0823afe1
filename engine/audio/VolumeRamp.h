#pragma once
// A fade-in of the music: quiet at the start, the full volume after a number of seconds.

namespace engine {

class VolumeRamp {
public:
    // Over `seconds` (0: none, the full volume at once) up to `full` (0..1).
    VolumeRamp(float seconds, float full);

    // The volume `elapsed` seconds after the start. The loudness heard grows about with the square of
    // the level, so the level grows with the square of the time: an even rise to the ear, not a jump
    // at the start and a crawl at the end.
    [[nodiscard]] float at(float elapsed) const;
    [[nodiscard]] bool done(float elapsed) const { return elapsed >= m_seconds; }
    [[nodiscard]] float full() const { return m_full; }

private:
    float m_seconds;
    float m_full;
};

} // namespace engine
