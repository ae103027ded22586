// Background music and sound effects.
//
// One process-wide engine over the platform mixer. Effects are played by file name and identified
// by an unsigned handle that is never 0 and never handed out twice in a run. Files are looked up
// through FileUtils; a missing or undecodable file still gets a handle (it plays silence) and one
// log line. When the audio device cannot be opened the engine keeps working without sound: same
// handles, same listener events. Game thread only.
//
// Every request is reported to the listeners as an AudioEvent, so traces and tests see exactly what
// the game asked for, whether or not anything was audible.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

struct AudioEvent {
    enum class Kind {
        EffectPlay,  // file, handle, loop, volume (the effects volume it started with)
        EffectStop,  // handle
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        EffectsVolume,  // volume
        MusicPlay,      // file, loop
        MusicPause,
        MusicResume,
        MusicStop,
        MusicVolume,  // volume
    };
    Kind kind;
    std::string file;
    unsigned handle = 0;
    bool loop = false;
    float volume = 0;
};

// Short name of an event kind ("effect-play", "music-volume", ...), for traces.
const char* audioEventName(AudioEvent::Kind kind);

class AudioEngine {
public:
    // The engine, opening the device on first use.
    static AudioEngine* getInstance();
    // The engine when one has been started, else null (does not open the device).
    static AudioEngine* existingInstance();
    // Stops everything, frees the decoded sounds and closes the device; the next getInstance()
    // starts afresh (handles keep counting up, so they stay unique within the run).
    static void end();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // --- music ---------------------------------------------------------------------------------
    // Starts the track (replacing the current one); loop repeats it forever.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Stops the track; releaseData also frees the decoded track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track has been started and is neither paused, stopped nor run out.
    bool isBackgroundMusicPlaying() const;
    // Decodes the track ahead of playing it.
    void preloadBackgroundMusic(const std::string& file);
    // Music volume 0..1 (clamped).
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // --- effects -------------------------------------------------------------------------------
    // Plays an effect (once, or forever with loop) and returns its handle (never 0).
    unsigned playEffect(const std::string& file, bool loop = false);
    // Stops that effect only; a handle that has finished or is unknown does nothing.
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Whether the effect is still sounding (false without a device).
    bool isEffectPlaying(unsigned handle) const;
    // Volume 0..1 the mixer applies to a sounding effect; -1 when it is not sounding.
    float effectVolume(unsigned handle) const;
    // Volume 0..1 (clamped) for every effect, including those started later.
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    // Decodes an effect ahead of playing it (decoded effects are cached by file name).
    void preloadEffect(const std::string& file);
    // Drops a cached effect (stopping any channel that plays it).
    void unloadEffect(const std::string& file);
    // Drops every decoded effect that is not sounding (the director calls it after each scene
    // change); returns how many went.
    int unloadUnusedEffects();
    // Decoded effects held (failed files included).
    int cachedEffectCount() const { return int(chunks_.size()); }

    // --- state ---------------------------------------------------------------------------------
    // False when the device could not be opened (the engine then only logs and reports).
    bool hasDevice() const { return deviceOpen_; }

    // Listener for every request; the returned id removes it again.
    using Listener = std::function<void(const AudioEvent&)>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    AudioEngine();
    void openDevice();
    void notify(const AudioEvent& event);
    Mix_Chunk* chunkFor(const std::string& file);
    _Mix_Music* musicFor(const std::string& file);
    int channelOf(unsigned handle) const;

    bool deviceOpen_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    std::string musicFile_;
    _Mix_Music* music_ = nullptr;
    // Decoded effects by file name; null marks a file that failed (logged once).
    std::map<std::string, Mix_Chunk*> chunks_;
    // Handle of the effect last started on each mixer channel.
    std::vector<unsigned> channelHandles_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
