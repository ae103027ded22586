// Background music and sound effects.
//
// One process-wide engine over the platform mixer. Effects are played by file name and identified
// by an unsigned handle that is never 0 and never handed out twice in a run. Files are looked up
// through FileUtils; a missing or undecodable file still gets a handle (it plays silence) and one
// log line. When the audio device cannot be opened the engine keeps working without sound: same
// handles, same listener events. Called from the game thread only.
//
// An effect is decoded on a worker thread (WorkerPool) the first time it is played or preloaded,
// and a play asked for before its decode is done starts on the worker the moment the sound is
// ready, as a play on the game thread after a decode there would have: the game thread never
// waits for a decode (except to answer isEffectPlaying or effectVolume about such a play). Decoded
// effects stay cached by file name until unloadUnusedEffects(), which the director calls after
// each scene change, drops those not sounding.
//
// Every request is reported to the listeners as an AudioEvent, so traces and tests see exactly what
// the game asked for, whether or not anything was audible.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class BackgroundTask;
struct EffectLoad;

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
    // Whether the effect is still sounding (false without a device); waits for its decode when
    // it has not started yet.
    bool isEffectPlaying(unsigned handle);
    // Volume 0..1 the mixer applies to a sounding effect; -1 when it is not sounding. Waits like
    // isEffectPlaying.
    float effectVolume(unsigned handle);
    // Volume 0..1 (clamped) for every effect, including those started later.
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    // Starts decoding an effect on a worker ahead of playing it (decoded effects are cached by
    // file name).
    void preloadEffect(const std::string& file);
    // Drops a cached effect (stopping any channel that plays it).
    void unloadEffect(const std::string& file);
    // Drops every decoded effect that is not sounding (the director calls it after each scene
    // change); returns how many went.
    int unloadUnusedEffects();
    // Effects known by file name: decoded, being decoded, or failed.
    int cachedEffectCount() const { return int(effects_.size()); }

    // --- state ---------------------------------------------------------------------------------
    // False when the device could not be opened (the engine then only logs and reports).
    bool hasDevice() const { return deviceOpen_; }

    // Listener for every request; the returned id removes it again.
    using Listener = std::function<void(const AudioEvent&)>;
    int addListener(Listener listener);
    void removeListener(int id);

private:
    // An effect by file name: its decoded sound (null: not decoded yet, or failed) and, while a
    // worker decodes it, the decode and the plays waiting for it.
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<EffectLoad> load;
        std::shared_ptr<BackgroundTask> task;
    };

    AudioEngine();
    void openDevice();
    void notify(const AudioEvent& event);
    // The effect of file, its decode started on a worker when it is new.
    Effect& effectFor(const std::string& file);
    // Takes the result of every finished decode (logging those that failed).
    void settle();
    // Starts chunk on a free channel (adding channels when all are busy); channelsMutex_ held.
    int startOnChannel(Mix_Chunk* chunk, bool loop, unsigned handle);
    // Waits for the decode of a play that has not started yet.
    void waitForPlay(unsigned handle);
    _Mix_Music* musicFor(const std::string& file);
    int channelOf(unsigned handle) const;

    bool deviceOpen_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    std::string musicFile_;
    _Mix_Music* music_ = nullptr;
    // Effects by file name; a null chunk without a load marks a file that failed (logged once).
    std::map<std::string, Effect> effects_;
    // Handle of the effect last started on each mixer channel, the effects volume and whether
    // effects are paused: shared with the workers that start waiting plays.
    mutable std::mutex channelsMutex_;
    std::vector<unsigned> channelHandles_;
    bool effectsPaused_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
