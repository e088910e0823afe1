#pragma once
// Background music and sound effects over SDL2_mixer (Ogg Vorbis, MP3, WAV).
//
// The sound device opens on first use, or on a thread of its own after
// openInBackground(). A file that is missing or cannot be decoded is logged and
// plays nothing; without a sound device (or without SDL2_mixer, which is loaded
// at run time) every call is a quiet no-op. Paths are resource names
// ("mp3/normal.ogg") or absolute and phone paths, resolved through FileUtils.
// Calls come from one thread at a time (the GL thread).

#include "engine/audio/PreloadQueue.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

class MixerLibrary;

class AudioEngine {
public:
    static AudioEngine& get();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the device on a thread of its own, so that neither loading the
    // mixer library nor the audio driver's open (nor, on a machine without
    // sound, SDL's slow clean-up) holds up the first frame. Every call that
    // needs the device waits for that thread; preloads asked for meanwhile do
    // not: the thread loads them, in order, before it ends. Nor do the calls
    // that only stop, pause or ask about what plays: nothing plays before a
    // call that waits. Nothing happens while it runs or once the device is
    // open or has failed.
    // Call it after SDL's video is up, on the thread that brought it up:
    // SDL_InitSubSystem and SDL_QuitSubSystem keep their counts unlocked, and
    // the opener's audio init also counts up the events subsystem, so this
    // thread must not init or quit any subsystem until a call that needs the
    // device (end() at the latest) has waited for the opener.
    void openInBackground();

    // False when the device cannot be opened. Waits for the opener.
    bool isAvailable();

    // True once loaded; false for a missing or undecodable file or without a
    // device. While the opener runs the load is queued for it and the answer
    // is only whether the file exists: ask isAvailable() first when it must
    // also say that the file decodes.
    bool preloadBackgroundMusic(const std::string& path);
    // Looped plays until stopped; otherwise once. Replaces the music playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Playing and not paused.
    bool isBackgroundMusicPlaying();
    // The path given for the music started last and whether it loops; empty and false once stopped.
    const std::string& getBackgroundMusicPath() const { return m_currentPath; }
    bool isBackgroundMusicLooped() const { return m_currentLooped; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume); // 0..1

    // As preloadBackgroundMusic.
    bool preloadEffect(const std::string& path);
    // 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    bool isEffectPlaying(unsigned id) const;
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume); // 0..1

    // Stops everything, frees every sound and closes the device (it reopens on
    // next use). While the opener runs, waits for it; what it has not loaded
    // yet is dropped.
    void end();

    // For tests, both for the next open: the mixer library's file name (empty:
    // SDL2_mixer's own), and a function the opener thread runs before it opens
    // the device.
    void setMixerLibraryName(std::string name);
    void setOpenerHook(std::function<void()> hook);

private:
    AudioEngine();
    bool open();
    bool openDevice();
    // The one log line for a device that cannot open (again at the verbose level only).
    void sayNoDevice(const std::string& why);
    void runOpener();
    void waitForOpener() const;
    bool isOpen() const;
    // Open, and past the opener: false while it runs, without waiting for it.
    bool mayPlay() const;
    std::optional<bool> queue(const std::string& path, bool music);
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    _Mix_Music* loadMusic(const PreloadQueue::Load& load);
    Mix_Chunk* loadChunk(const PreloadQueue::Load& load);
    int channelOf(unsigned id) const;

    enum class Device { Closed, Open, Failed };
    // Written by the opener while it runs; read only after waitForOpener().
    Device m_device = Device::Closed;
    const MixerLibrary* m_mix = nullptr;
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;

    // Waited for by the first call that needs what the opener writes, const
    // ones too. An SDL thread: SDL frees what it keeps per thread (its error
    // text) only for threads of its own.
    mutable SDL_Thread* m_opener = nullptr;
    PreloadQueue m_preloads;
    std::string m_mixerName;
    std::function<void()> m_openerHook;
    // Why the device last failed to open, once said: a machine without sound is told once,
    // not at every ring (the device is closed with each window and tried again with the next).
    std::string m_saidFailure;

    _Mix_Music* m_current = nullptr;
    std::string m_currentPath;
    bool m_currentLooped = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    unsigned m_nextEffect = 1;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<unsigned, Playing> m_effects;
};

} // namespace engine
