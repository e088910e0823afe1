#include "engine/audio/AudioDrivers.h"

#include <SDL.h>

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// ALSA's error handler type, declared here so that the engine needs no ALSA
// header nor link: SDL loads ALSA at run time as well.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaError(const char*, int, const char*, int, const char*, ...) { }

void silenceAlsa()
{
    // The same library SDL loads by that soname: a handler set here holds for SDL's calls. Never closed, so
    // the handler stays set for the life of the process.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return; // nor will SDL find it
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set)
        set(dropAlsaError);
}

} // namespace

void AudioDrivers::chooseOrder()
{
    static std::once_flag done;
    // At the default priority: SDL_AUDIODRIVER, when set, still wins.
    std::call_once(done, [] { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, order, SDL_HINT_DEFAULT); });
}

void AudioDrivers::prepare()
{
    chooseOrder();
    static std::once_flag done;
    std::call_once(done, silenceAlsa);
}

} // namespace engine
