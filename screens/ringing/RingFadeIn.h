#pragma once
// The ring's gentle start: the music rises from quiet to its full volume, and the volume it had comes back when the
// screen goes.

#include "engine/audio/VolumeRamp.h"
#include "engine/scene/Node.h"

namespace ringing {

class RingFadeIn : public engine::Node {
public:
    // Autoreleased; starts the music's volume at quiet at once. `seconds` > 0.
    static RingFadeIn* create(float seconds);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    [[nodiscard]] float elapsed() const { return m_elapsed; }

private:
    explicit RingFadeIn(float seconds);

    engine::VolumeRamp m_ramp;
    float m_elapsed = 0;
};

} // namespace ringing
