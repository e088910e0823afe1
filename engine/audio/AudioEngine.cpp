/*
 * Plays background music and sound effects through SDL_mixer, opening the sound device on first
 * use or ahead of time on a background thread. While that opener thread runs, it alone touches the
 * device state and the caches of loaded sounds; no lock guards them, so other calls either join it
 * first through waitForOpener() or, like mayPlay(), give up while it is set. Preloads made
 * meanwhile go through a queue that the opener empties. Sounds are cached by full path until they
 * are released or end() runs, and end() returns the engine to the closed state, from which it can
 * open again.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioDrivers.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The number of effects that can sound at once; playEffect() returns 0 when all of them are busy.
constexpr int channels = 16;

// Maps 0..1 onto the mixer's integer range, so 0.5 becomes 64 of 128. Values outside are clamped,
// which matters because the mixer takes a negative volume as a query and changes nothing.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void logMissing(const std::string& path)
{
    logMessage(LogPriority::Warn, "engine", "sound file missing: %s", path.c_str());
}
}

AudioEngine& AudioEngine::get()
{
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine()
    : m_mixerName(MixerLibrary::defaultName)
{
}

AudioEngine::~AudioEngine()
{
    // Also at the process's end: an opener still at work is waited for, not cut off inside SDL.
    end();
}

// Does nothing when an opener exists or the device has been tried already, failed attempts
// included. The queue is opened before the thread starts, so the opener cannot find it closed. If
// no thread can be made, m_opener stays null and the first call that needs sound opens the device
// itself.
void AudioEngine::openInBackground()
{
    if (m_opener || m_device != Device::Closed)
        return;
    m_preloads.open();
    // Here, not on the opener: SDL's hints are this thread's to change.
    AudioDrivers::chooseOrder();
    auto run = [](void* engine) {
        static_cast<AudioEngine*>(engine)->runOpener();
        return 0;
    };
    m_opener = SDL_CreateThread(run, "sound device", this);
    if (!m_opener) {
        m_preloads.cancel();
        logMessage(LogPriority::Warn, "engine", "the sound device opens on first use: %s", SDL_GetError());
    }
}

// Runs on the opener thread. It must use openDevice(), loadMusic() and loadChunk(), not open(),
// music() or chunk(): those wait for the opener, which would then be waiting for itself.
void AudioEngine::runOpener()
{
    if (m_openerHook)
        m_openerHook();
    const bool opened = openDevice();
    // Drained to the end, after a failed open too: the queue closes with its
    // last look, and a preload after that loads on its own caller's thread.
    while (std::optional<PreloadQueue::Load> load = m_preloads.takeOrClose()) {
        if (!opened)
            continue;
        if (load->music)
            loadMusic(*load);
        else
            loadChunk(*load);
    }
}

// Joins the thread, after which everything it wrote may be read here without a lock. Clearing the
// pointer makes further calls free and keeps the thread from being joined twice.
void AudioEngine::waitForOpener() const
{
    if (m_opener)
        SDL_WaitThread(m_opener, nullptr);
    m_opener = nullptr;
}

// Waits for the opener but never opens the device itself, unlike open().
bool AudioEngine::isOpen() const
{
    waitForOpener();
    return m_device == Device::Open;
}

bool AudioEngine::mayPlay() const
{
    // Nothing plays while the opener runs: it starts on a closed device, and
    // every call that starts a sound waits for it first.
    if (m_opener)
        return false;
    return m_device == Device::Open;
}

bool AudioEngine::isAvailable()
{
    return open();
}

// A failure is remembered, so a machine without sound does not try again at each call. Only end()
// sets the state back to Closed and allows another attempt.
bool AudioEngine::open()
{
    waitForOpener();
    if (m_device == Device::Open)
        return true;
    if (m_device == Device::Failed)
        return false;
    return openDevice();
}

// The same reason told again goes out at verbose level. m_saidFailure outlives end(), so closing
// and retrying does not repeat the error either.
void AudioEngine::sayNoDevice(const std::string& why)
{
    const LogPriority priority = why == m_saidFailure ? LogPriority::Verbose : LogPriority::Error;
    m_saidFailure = why;
    logMessage(priority, "engine", "no sound device, nothing will be heard: %s", why.c_str());
}

// Runs on the opener or on the caller's thread, but not on both at once, since open() joins the
// opener first. A failing step undoes the ones before it.
bool AudioEngine::openDevice()
{
    m_mix = MixerLibrary::get(m_mixerName);
    if (!m_mix) {
        m_device = Device::Failed;
        return false;
    }
    AudioDrivers::prepare();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoDevice(SDL_GetError());
        m_device = Device::Failed;
        return false;
    }
    // The result is not checked: without one of the decoders the device still opens, and files of
    // that format fail when they are loaded.
    m_mix->init(MIX_INIT_OGG | MIX_INIT_MP3);
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms, which adds to the delay before
    // a sound is heard.
    if (m_mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        sayNoDevice(Mix_GetError());
        m_mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_device = Device::Failed;
        return false;
    }
    // Volumes set while the device was closed take effect here. The channels must exist first, as
    // -1 addresses those allocated so far.
    m_mix->allocateChannels(channels);
    m_mix->volumeMusic(mixerVolume(m_musicVolume));
    m_mix->volume(-1, mixerVolume(m_effectsVolume));
    m_device = Device::Open;
    return true;
}

// Has three results: true when the opener will try to load the file, false when the file is
// missing, and no value when the caller must load it itself. True does not promise that the file
// can be decoded.
std::optional<bool> AudioEngine::queue(const std::string& path, bool music)
{
    if (!m_opener)
        return std::nullopt;
    // Resolved here: FileUtils belongs to this thread.
    std::string full = FileUtils::get().fullPathForFilename(path);
    if (!FileUtils::get().isFileExist(full)) {
        logMissing(path);
        return false;
    }
    if (!m_preloads.add({ std::move(full), path, music }))
        return std::nullopt; // the opener is past its last look
    return true;
}

// open() comes first because it also joins the opener, which may still be adding to m_music. The
// key is the resolved path, so two names for one file share one entry.
Mix_Music* AudioEngine::music(const std::string& path)
{
    if (!open())
        return nullptr;
    std::string full = FileUtils::get().fullPathForFilename(path);
    if (auto found = m_music.find(full); found != m_music.end())
        return found->second;
    if (!FileUtils::get().isFileExist(full)) {
        logMissing(path);
        return nullptr;
    }
    return loadMusic({ std::move(full), path, true });
}

// Looks in the cache again, since the queue may hold the same file twice; a second load would
// overwrite the first handle and leak it. A failed load is not stored, so a later call tries
// again.
Mix_Music* AudioEngine::loadMusic(const PreloadQueue::Load& load)
{
    if (auto found = m_music.find(load.fullPath); found != m_music.end())
        return found->second;
    Mix_Music* loaded = m_mix->loadMusic(load.fullPath.c_str());
    if (!loaded) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", load.path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_music[load.fullPath] = loaded;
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
        logMissing(path);
        return nullptr;
    }
    return loadChunk({ std::move(full), path, false });
}

Mix_Chunk* AudioEngine::loadChunk(const PreloadQueue::Load& load)
{
    if (auto found = m_chunks.find(load.fullPath); found != m_chunks.end())
        return found->second;
    Mix_Chunk* loaded = m_mix->loadWav(load.fullPath.c_str());
    if (!loaded) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", load.path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[load.fullPath] = loaded;
    return loaded;
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path)
{
    if (std::optional<bool> queued = queue(path, true))
        return *queued;
    return music(path) != nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    Mix_Music* next = music(path);
    if (!next)
        return;
    // Music takes a count of plays, so 1 means once. playEffect() passes 0 for the same thing,
    // because channels count the extra repeats.
    if (m_mix->playMusic(next, loop ? -1 : 1) != 0) {
        logMessage(LogPriority::Warn, "engine", "cannot play sound %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    m_current = next;
    m_currentPath = path;
    m_currentLooped = loop;
    m_musicPaused = false;
}

// The music is halted before its data is freed. The cache is searched by handle because
// m_currentPath holds the name as given, not the resolved key.
void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    if (!mayPlay())
        return;
    m_mix->haltMusic();
    m_musicPaused = false;
    if (releaseData && m_current) {
        for (auto it = m_music.begin(); it != m_music.end(); ++it) {
            if (it->second == m_current) {
                m_mix->freeMusic(it->second);
                m_music.erase(it);
                break;
            }
        }
    }
    m_current = nullptr;
    m_currentPath.clear();
    m_currentLooped = false;
}

// Only music under way is marked as paused, so a later resume does nothing when there was nothing
// to pause.
void AudioEngine::pauseBackgroundMusic()
{
    if (!mayPlay() || !m_mix->playingMusic())
        return;
    m_mix->pauseMusic();
    m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    if (!mayPlay() || !m_musicPaused)
        return;
    m_mix->resumeMusic();
    m_musicPaused = false;
}

void AudioEngine::rewindBackgroundMusic()
{
    if (mayPlay() && m_current)
        m_mix->rewindMusic();
}

// The mixer reports paused music as playing, so the pause has to be asked for separately.
bool AudioEngine::isBackgroundMusicPlaying()
{
    return mayPlay() && m_mix->playingMusic() && !m_mix->pausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // Waited for first: the opener reads the volume when it opens.
    const bool open = isOpen();
    // Kept even when the device is closed; openDevice() applies it later.
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (open)
        m_mix->volumeMusic(mixerVolume(m_musicVolume));
}

bool AudioEngine::preloadEffect(const std::string& path)
{
    if (std::optional<bool> queued = queue(path, false))
        return *queued;
    return chunk(path) != nullptr;
}

// Returns an id for the other effect calls, or 0 when nothing plays. Ids are used instead of
// channels because a channel is handed to another sound once it is free.
unsigned AudioEngine::playEffect(const std::string& path, bool loop)
{
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return 0;
    int channel = m_mix->playChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) {
        logMessage(LogPriority::Warn, "engine", "no free channel for %s", path.c_str());
        return 0;
    }
    m_mix->volume(channel, mixerVolume(m_effectsVolume));
    // Forget ids whose channel now plays something else.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.channel == channel; });
    unsigned id = m_nextEffect++;
    // With the older entry for this channel gone, m_effects holds at most one entry per channel,
    // so ended sounds cannot pile up.
    m_effects[id] = { channel, sound };
    return id;
}

// Gives -1 when the id is unknown or its channel now holds another chunk. The channel may still be
// returned after the sound has ended, so isEffectPlaying() also asks whether it plays.
int AudioEngine::channelOf(unsigned id) const
{
    if (!mayPlay())
        return -1;
    auto found = m_effects.find(id);
    if (found == m_effects.end() || m_mix->getChunk(found->second.channel) != found->second.chunk)
        return -1;
    return found->second.channel;
}

void AudioEngine::stopEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        m_mix->haltChannel(channel);
    m_effects.erase(id);
}

void AudioEngine::pauseEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        m_mix->pause(channel);
}

void AudioEngine::resumeEffect(unsigned id)
{
    if (int channel = channelOf(id); channel >= 0)
        m_mix->resume(channel);
}

void AudioEngine::pauseAllEffects()
{
    if (mayPlay())
        m_mix->pause(-1);
}

void AudioEngine::resumeAllEffects()
{
    if (mayPlay())
        m_mix->resume(-1);
}

void AudioEngine::stopAllEffects()
{
    if (mayPlay())
        m_mix->haltChannel(-1);
    m_effects.clear();
}

// Entries that use the chunk go before it is freed. Otherwise channelOf() would compare against a
// dead pointer, which a later load might reuse for another sound.
void AudioEngine::unloadEffect(const std::string& path)
{
    waitForOpener();
    std::string full = FileUtils::get().fullPathForFilename(path);
    auto found = m_chunks.find(full);
    if (found == m_chunks.end())
        return;
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.chunk == found->second) {
            if (m_mix->getChunk(it->second.channel) == found->second)
                m_mix->haltChannel(it->second.channel);
            it = m_effects.erase(it);
        } else {
            ++it;
        }
    }
    m_mix->freeChunk(found->second);
    m_chunks.erase(found);
}

bool AudioEngine::isEffectPlaying(unsigned id) const
{
    int channel = channelOf(id);
    return channel >= 0 && m_mix->playing(channel) && !m_mix->paused(channel);
}

void AudioEngine::setEffectsVolume(float volume)
{
    // Waited for first: the opener reads the volume when it opens.
    const bool open = isOpen();
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    if (open)
        m_mix->volume(-1, mixerVolume(m_effectsVolume));
}

void AudioEngine::end()
{
    // What the opener has not loaded yet would be freed right after it.
    m_preloads.cancel();
    // Takes down in reverse what openDevice() set up: sounds halted, then freed, then the device
    // closed and the libraries released. After a failed open there is nothing to undo, as
    // openDevice() cleaned up itself.
    if (isOpen()) {
        m_mix->haltMusic();
        m_mix->haltChannel(-1);
        for (auto& [path, m] : m_music)
            m_mix->freeMusic(m);
        for (auto& [path, c] : m_chunks)
            m_mix->freeChunk(c);
        m_mix->closeAudio();
        m_mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_music.clear();
    m_chunks.clear();
    m_effects.clear();
    m_current = nullptr;
    m_currentPath.clear();
    m_currentLooped = false;
    m_musicPaused = false;
    // Also clears a remembered failure. The volumes and the library name are kept for the next
    // opening.
    m_device = Device::Closed;
}

// Takes effect at the next openDevice(); a device already open keeps its library. The wait is
// needed because the opener reads the name.
void AudioEngine::setMixerLibraryName(std::string name)
{
    waitForOpener();
    m_mixerName = name.empty() ? MixerLibrary::defaultName : std::move(name);
}

// The hook runs on the opener thread before the device is opened, so it must not call anything
// that waits for the opener.
void AudioEngine::setOpenerHook(std::function<void()> hook)
{
    waitForOpener();
    m_openerHook = std::move(hook);
}

} // namespace engine
