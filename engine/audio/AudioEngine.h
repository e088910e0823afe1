#pragma once
// Background music and sound effects over SDL2_mixer (Ogg Vorbis, MP3, WAV).
//
// The sound device opens on first use. A file that is missing or cannot be
// decoded is logged and plays nothing; without a sound device every call is a
// quiet no-op. Paths are resource names ("mp3/normal.ogg") or absolute and
// phone paths, resolved through FileUtils.

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class AudioEngine {
public:
    static AudioEngine& get();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // False when the device cannot be opened.
    bool isAvailable();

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

    // Stops everything, frees every sound and closes the device (it reopens on next use).
    void end();

private:
    AudioEngine() = default;
    bool open();
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(unsigned id) const;

    enum class Device { Closed, Open, Failed };
    Device m_device = Device::Closed;
    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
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
