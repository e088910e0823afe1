#include "screens/ringing/RingFadeIn.h"

#include "engine/audio/AudioEngine.h"

namespace ringing {

namespace {

// The fade that sets the volume now: a fresh ringing screen starts its own while the one it replaces is still
// leaving, and the leaving one must not put the full volume back over it.
const RingFadeIn* current = nullptr;

// Outside a fade the music plays at its full volume.
constexpr float fullVolume = 1.0f;

} // namespace

RingFadeIn* RingFadeIn::create(float seconds)
{
    auto* fade = new RingFadeIn(seconds);
    fade->autorelease();
    current = fade;
    engine::AudioEngine::get().setBackgroundMusicVolume(fade->m_ramp.at(0));
    return fade;
}

// Fades the app's own music only: the sound server's volume stays as the ring set it, so that putting it back
// afterwards stays exact.
RingFadeIn::RingFadeIn(float seconds)
    : m_ramp(seconds, fullVolume)
{
}

void RingFadeIn::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void RingFadeIn::onExit()
{
    unscheduleUpdate();
    if (current == this) {
        current = nullptr;
        engine::AudioEngine::get().setBackgroundMusicVolume(m_ramp.full());
    }
    Node::onExit();
}

void RingFadeIn::update(float dt)
{
    if (current != this || m_ramp.done(m_elapsed))
        return;
    m_elapsed += dt;
    engine::AudioEngine::get().setBackgroundMusicVolume(m_ramp.at(m_elapsed));
}

} // namespace ringing
