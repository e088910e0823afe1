#include "engine/audio/MixerLibrary.h"

#include "engine/platform/Log.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

template<typename Function>
bool bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::unique_ptr<MixerLibrary> open(const std::string& name)
{
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        logMessage(LogPriority::Warn, "engine", "no sound: %s", dlerror());
        return nullptr;
    }
    auto mix = std::make_unique<MixerLibrary>();
    bool bound = bind(library, "Mix_Init", mix->init) && bind(library, "Mix_Quit", mix->quit)
        && bind(library, "Mix_OpenAudio", mix->openAudio) && bind(library, "Mix_CloseAudio", mix->closeAudio)
        && bind(library, "Mix_AllocateChannels", mix->allocateChannels) && bind(library, "Mix_VolumeMusic", mix->volumeMusic)
        && bind(library, "Mix_Volume", mix->volume) && bind(library, "Mix_LoadMUS", mix->loadMusic)
        && bind(library, "Mix_FreeMusic", mix->freeMusic) && bind(library, "Mix_LoadWAV", mix->loadWav)
        && bind(library, "Mix_FreeChunk", mix->freeChunk) && bind(library, "Mix_PlayMusic", mix->playMusic)
        && bind(library, "Mix_HaltMusic", mix->haltMusic) && bind(library, "Mix_PauseMusic", mix->pauseMusic)
        && bind(library, "Mix_ResumeMusic", mix->resumeMusic) && bind(library, "Mix_RewindMusic", mix->rewindMusic)
        && bind(library, "Mix_PlayingMusic", mix->playingMusic) && bind(library, "Mix_PausedMusic", mix->pausedMusic)
        && bind(library, "Mix_PlayChannel", mix->playChannel) && bind(library, "Mix_GetChunk", mix->getChunk)
        && bind(library, "Mix_HaltChannel", mix->haltChannel) && bind(library, "Mix_Pause", mix->pause)
        && bind(library, "Mix_Resume", mix->resume) && bind(library, "Mix_Playing", mix->playing)
        && bind(library, "Mix_Paused", mix->paused);
    if (!bound) {
        logMessage(LogPriority::Warn, "engine", "no sound: %s lacks %s", name.c_str(), dlerror());
        dlclose(library);
        return nullptr;
    }
    // Kept loaded for the life of the process, as a linked library would be:
    // the decoders it loaded and SDL's audio thread may still point into it.
    return mix;
}

} // namespace

const MixerLibrary* MixerLibrary::get(const std::string& name)
{
    // The opener thread and the GL thread may both ask; a name tried once,
    // loaded or not, is not tried (nor logged) again. Never destroyed: the
    // audio engine, a static too, may close the device after this file's
    // statics are gone.
    static auto* mutex = new std::mutex;
    static auto* loaded = new std::map<std::string, std::unique_ptr<MixerLibrary>>;
    std::lock_guard lock(*mutex);
    auto found = loaded->find(name);
    if (found == loaded->end())
        found = loaded->emplace(name, open(name)).first;
    return found->second.get();
}

} // namespace engine
