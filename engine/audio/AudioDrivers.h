#pragma once
// Readies SDL's audio for a desktop: the sound server tried before the bare sound card, and ALSA kept quiet.

namespace engine {

// Without a sound server SDL falls to ALSA, whose library prints its every
// failed lookup to stderr ("ALSA lib pcm.c:...: Unknown PCM default", a dozen
// lines on a machine without a sound card). The engine logs the one failure
// that matters itself.
class AudioDrivers {
public:
    // What SDL tries, in turn, unless SDL_AUDIODRIVER names drivers of its own.
    static constexpr const char* order = "pulseaudio,pipewire,alsa,dsp";

    // Sets that order once. SDL's hints are not locked: call it on the thread that brought SDL up, before
    // another thread starts SDL's audio.
    static void chooseOrder();
    // Before SDL's audio starts: the order (as chooseOrder) and ALSA kept quiet, each once.
    static void prepare();
};

} // namespace engine
