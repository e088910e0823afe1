#include "engine/audio/AudioEngine.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int channels = 16;

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}

AudioEngine& AudioEngine::get()
{
    static AudioEngine instance;
    return instance;
}

AudioEngine::~AudioEngine()
{
    end();
}

bool AudioEngine::isAvailable()
{
    return open();
}

bool AudioEngine::open()
{
    if (m_device == Device::Open)
        return true;
    if (m_device == Device::Failed)
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logMessage(LogPriority::Error, "engine", "no sound device: %s", SDL_GetError());
        m_device = Device::Failed;
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logMessage(LogPriority::Error, "engine", "cannot open the sound device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = Device::Failed;
        return false;
    }
    Mix_AllocateChannels(channels);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    m_device = Device::Open;
    return true;
}

Mix_Music* AudioEngine::music(const std::string& path)
{
    if (!open())
        return nullptr;
    std::string full = FileUtils::get().fullPathForFilename(path);
    if (auto found = m_music.find(full); found != m_music.end())
        return found->second;
    if (!FileUtils::get().isFileExist(full)) {
        logMessage(LogPriority::Warn, "engine", "sound file missing: %s", path.c_str());
        return nullptr;
    }
    Mix_Music* loaded = Mix_LoadMUS(full.c_str());
    if (!loaded) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_music[full] = loaded;
    return loaded;
}

Mix_Chunk* AudioEngine::chunk(const std::string& path)
{
    if (!open())
        return nullptr;
    std::string full = FileUtils::get().fullPathForFilename(path);
    if (auto found = m_chunks.find(full); found != m_chunks.end())
        return found->second;
    if (!FileUtils::get().isFileExist(full)) {
        logMessage(LogPriority::Warn, "engine", "sound file missing: %s", path.c_str());
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(full.c_str());
    if (!loaded) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[full] = loaded;
    return loaded;
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    return music(path) != nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    Mix_Music* next = music(path);
    if (!next)
        return;
    if (Mix_PlayMusic(next, loop ? -1 : 1) != 0) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    m_current = next;
    m_currentPath = path;
    m_currentLooped = loop;
    m_musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (m_device != Device::Open)
        return;
    Mix_HaltMusic();
    m_musicPaused = false;
    if (releaseData && m_current) {
        for (auto it = m_music.begin(); it != m_music.end(); ++it) {
            if (it->second == m_current) {
                Mix_FreeMusic(it->second);
                m_music.erase(it);
                break;
            }
        }
    }
    m_current = nullptr;
    m_currentPath.clear();
    m_currentLooped = false;
}

void AudioEngine::pauseBackgroundMusic()
{
    if (m_device != Device::Open || !Mix_PlayingMusic())
        return;
    Mix_PauseMusic();
    m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    if (m_device != Device::Open || !m_musicPaused)
        return;
    Mix_ResumeMusic();
    m_musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic()
{
    if (m_device == Device::Open && m_current)
        Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying()
{
    return m_device == Device::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device == Device::Open)
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

bool AudioEngine::preloadEffect(const std::string& path)
{
    return chunk(path) != nullptr;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return 0;
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        logMessage(LogPriority::Warn, "engine", "no free channel for %s", path.c_str());
        return 0;
    }
    Mix_Volume(channel, mixerVolume(m_effectsVolume));
    // Forget ids whose channel now plays something else.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.channel == channel; });
    unsigned id = m_nextEffect++;
    m_effects[id] = { channel, sound };
    return id;
}

int AudioEngine::channelOf(unsigned id) const
{
    auto found = m_effects.find(id);
    if (found == m_effects.end() || m_device != Device::Open)
        return -1;
    if (Mix_GetChunk(found->second.channel) != found->second.chunk)
        return -1;
    return found->second.channel;
}

void AudioEngine::stopEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_HaltChannel(channel);
    m_effects.erase(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void AudioEngine::resumeEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void AudioEngine::pauseAllEffects()
{
    if (m_device == Device::Open)
        Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    if (m_device == Device::Open)
        Mix_Resume(-1);
}

void AudioEngine::stopAllEffects()
{
    if (m_device == Device::Open)
        Mix_HaltChannel(-1);
    m_effects.clear();
}

void AudioEngine::unloadEffect(const std::string& path)
{
    std::string full = FileUtils::get().fullPathForFilename(path);
    auto found = m_chunks.find(full);
    if (found == m_chunks.end())
        return;
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.chunk == found->second) {
            if (Mix_GetChunk(it->second.channel) == found->second)
                Mix_HaltChannel(it->second.channel);
            it = m_effects.erase(it);
        } else {
            ++it;
        }
    }
    Mix_FreeChunk(found->second);
    m_chunks.erase(found);
}

bool AudioEngine::isEffectPlaying(unsigned id) const
{
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void AudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device == Device::Open)
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

void AudioEngine::end()
{
    if (m_device == Device::Open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, m] : m_music)
            Mix_FreeMusic(m);
        for (auto& [path, c] : m_chunks)
            Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_music.clear();
    m_chunks.clear();
    m_effects.clear();
    m_current = nullptr;
    m_currentPath.clear();
    m_currentLooped = false;
    m_musicPaused = false;
    m_device = Device::Closed;
}

} // namespace engine
