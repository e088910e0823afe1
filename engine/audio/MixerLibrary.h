#pragma once
// SDL2_mixer's functions, loaded the first time the sound device opens.

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer brings its decoders with it (fluidsynth with glib and jack,
// sndfile, FLAC, mpg123, opus, modplug, ...): linked, some forty libraries
// load and relocate before the first frame, also on a run that plays nothing.
// Opened on demand, on the thread that opens the device, they cost nothing
// before it. Only the header is used at build time, for the types and for the
// functions' signatures.
class MixerLibrary {
public:
    // The soname of SDL2_mixer's ABI: the one the package depends on.
    static constexpr const char* defaultName = "libSDL2_mixer-2.0.so.0";

    // The library of that file name with its functions; null, logged once per
    // name, when it cannot be loaded. Safe from any thread.
    static const MixerLibrary* get(const std::string& name = defaultName);

    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_LoadMUS) loadMusic = nullptr;
    decltype(&::Mix_FreeMusic) freeMusic = nullptr;
    decltype(&::Mix_LoadWAV) loadWav = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayMusic) playMusic = nullptr;
    decltype(&::Mix_HaltMusic) haltMusic = nullptr;
    decltype(&::Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&::Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&::Mix_RewindMusic) rewindMusic = nullptr;
    decltype(&::Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&::Mix_PausedMusic) pausedMusic = nullptr;
    decltype(&::Mix_PlayChannel) playChannel = nullptr;
    decltype(&::Mix_GetChunk) getChunk = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Paused) paused = nullptr;
};

} // namespace engine
