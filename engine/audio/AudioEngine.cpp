/*
 * Plays one music track and many overlapping effects through SDL_mixer, and reports play, stop,
 * pause, resume and volume requests to listeners even when no device could be opened. The first
 * use of an effect file hands its decoding to a worker; plays requested meanwhile wait in the
 * EffectLoad and are started by that worker. settle() later moves finished results into the effect
 * table on the calling thread. The worker shares the channel table, effects volume and pause flag
 * with the caller under channelsMutex_, which is taken before a load's own mutex wherever both are
 * needed.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/base/FrameStats.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WorkerPool.h"

namespace engine {

namespace {

// The number of channels at start; startOnChannel() doubles it on demand, 32 to 64 to 128 to 256,
// and stops at kMaxChannels.
constexpr int kChannels = 32;
constexpr size_t kMaxChannels = 256;
AudioEngine* gInstance = nullptr;
// Counts across end()/getInstance() so a handle is never handed out twice in a run.
unsigned gLastHandle = 0;

int mixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step of the mixer's 0..128 range: 0.7 gives 89.6 and so 90,
    // where truncation would give 89. Expects a volume already clamped to 0..1.
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

AudioEvent event(AudioEvent::Kind kind, std::string file = {}, unsigned handle = 0, bool loop = false,
                 float volume = 0) {
    return AudioEvent{kind, std::move(file), handle, loop, volume};
}

}  // namespace

const char* audioEventName(AudioEvent::Kind kind) {
    switch (kind) {
        case AudioEvent::Kind::EffectPlay:
            return "effect-play";
        case AudioEvent::Kind::EffectStop:
            return "effect-stop";
        case AudioEvent::Kind::StopAllEffects:
            return "effects-stop-all";
        case AudioEvent::Kind::PauseAllEffects:
            return "effects-pause-all";
        case AudioEvent::Kind::ResumeAllEffects:
            return "effects-resume-all";
        case AudioEvent::Kind::EffectsVolume:
            return "effects-volume";
        case AudioEvent::Kind::MusicPlay:
            return "music-play";
        case AudioEvent::Kind::MusicPause:
            return "music-pause";
        case AudioEvent::Kind::MusicResume:
            return "music-resume";
        case AudioEvent::Kind::MusicStop:
            return "music-stop";
        case AudioEvent::Kind::MusicVolume:
            return "music-volume";
    }
    return "?";
}

AudioEngine* AudioEngine::getInstance() {
    if (!gInstance) gInstance = new AudioEngine();
    return gInstance;
}

AudioEngine* AudioEngine::existingInstance() {
    // Null when no engine exists, so asking does not open the audio device as getInstance() would.
    return gInstance;
}

void AudioEngine::end() {
    // Harmless when there is no engine; a later getInstance() builds a new one and opens the
    // device again.
    delete gInstance;
    gInstance = nullptr;
}

AudioEngine::AudioEngine() {
    openDevice();
}

void AudioEngine::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio subsystem (%s); sounds are logged only", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); sounds are logged only", Mix_GetError());
        // Undoes the steps taken so far and leaves deviceOpen_ unset, which the other methods
        // check before they touch the mixer.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceOpen_ = true;
    // SDL picks its sample converters the first time it builds a conversion, which is not safe on
    // two threads at once: it is done here, before any worker decodes an effect.
    SDL_AudioCVT warmUp;
    SDL_BuildAudioCVT(&warmUp, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 44100);
    Mix_AllocateChannels(kChannels);
    // Indexed by mixer channel and kept the same length as the mixer's channel list; 0 marks a
    // channel without a handle.
    channelHandles_.assign(kChannels, 0);
    Mix_Volume(-1, mixVolume(effectsVolume_));
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

AudioEngine::~AudioEngine() {
    // No worker may start a play once the device is closing.
    for (auto& [name, effect] : effects_)
        if (effect.task) effect.task->cancel();
    // Moves finished decodes into effect.chunk, where the loop below finds them to free.
    settle();
    if (!deviceOpen_) return;
    // Playback is halted before the sound data is freed, and the device is closed after both.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, effect] : effects_)
        if (effect.chunk) Mix_FreeChunk(effect.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::notify(const AudioEvent& event) {
    // Copy first: a listener may add or remove listeners.
    auto listeners = listeners_;
    // Since this walks the copy, a listener removed during the round still receives this event,
    // and one added during it does not.
    for (auto& [id, listener] : listeners) listener(event);
}

int AudioEngine::addListener(Listener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AudioEngine::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// --- music ---------------------------------------------------------------------------------------

_Mix_Music* AudioEngine::musicFor(const std::string& file) {
    // Gives the loaded track for the file, or null when there is no device or the file is missing
    // or undecodable.
    if (!deviceOpen_) return nullptr;
    if (music_ && musicFile_ == file) return music_;
    if (music_) {
        // There is one music slot, so asking for a different file, even through
        // preloadBackgroundMusic(), ends and frees the current track.
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    // Stored before loading, but a failed load leaves music_ null, so the next request for the
    // same file tries again.
    musicFile_ = file;
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        log("audio: music \"%s\" not found", file.c_str());
        return nullptr;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) log("audio: cannot decode music \"%s\" (%s)", file.c_str(), Mix_GetError());
    return music_;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // Listeners hear of the request before it is known whether the track can be played.
    notify(event(AudioEvent::Kind::MusicPlay, file, 0, loop, musicVolume_));
    musicStarted_ = true;
    musicPaused_ = false;
    if (!deviceOpen_) {
        musicFile_ = file;
        return;
    }
    if (_Mix_Music* music = musicFor(file)) {
        Mix_VolumeMusic(mixVolume(musicVolume_));
        // For music the count is the number of passes, so 1 plays it once; for effects it is the
        // number of repeats, where 0 plays once.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
            log("audio: cannot play music \"%s\" (%s)", file.c_str(), Mix_GetError());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    notify(event(AudioEvent::Kind::MusicStop));
    musicStarted_ = false;
    musicPaused_ = false;
    if (!deviceOpen_) return;
    Mix_HaltMusic();
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        // Without releaseData the track stays loaded, and playing the same file again skips the
        // decoding.
        musicFile_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    notify(event(AudioEvent::Kind::MusicPause));
    // A pause with no music started is not recorded.
    if (musicStarted_) musicPaused_ = true;
    if (deviceOpen_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    notify(event(AudioEvent::Kind::MusicResume));
    musicPaused_ = false;
    if (deviceOpen_) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (!musicStarted_ || musicPaused_) return false;
    // Without a device (or with an undecodable track) the request itself is what counts.
    if (!deviceOpen_ || !music_) return true;
    // Turns false once a track without looping has run out. The mixer also reports paused music as
    // playing, which is why the flag is tested first.
    return Mix_PlayingMusic() != 0;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    musicFor(file);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped first, so that listeners are told the volume really in force.
    musicVolume_ = clampVolume(volume);
    notify(event(AudioEvent::Kind::MusicVolume, {}, 0, false, musicVolume_));
    if (deviceOpen_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// --- effects -------------------------------------------------------------------------------------

// A worker's decode of one effect and the plays asked for while it ran, which the worker starts
// when it has the sound. Guarded by mutex (taken after AudioEngine::channelsMutex_).
struct EffectLoad {
    struct Play {
        // Already returned to the caller, who may stop the play by it before any channel exists.
        unsigned handle;
        bool loop;
        bool cancelled = false;
    };
    std::mutex mutex;
    // Set when the decode is over, whether it succeeded or not; after that no play may be added to
    // plays, since the worker will not look there again.
    bool done = false;
    // Owned by the load until settle() hands it to the effect.
    Mix_Chunk* chunk = nullptr;
    std::string error;
    std::vector<Play> plays;
};

namespace {

// Decodes a whole effect file; null with the reason in error. Safe on a worker thread.
Mix_Chunk* decodeEffect(const std::string& path, std::string& error) {
    // The stream is opened and closed here: asked to close it, SDL_mixer 2.6 leaks it when the
    // file is shorter than the 12 bytes it reads to tell the format.
    Mix_Chunk* chunk = nullptr;
    if (SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
    }
    // SDL keeps its error text per thread, so it has to be read here, on the thread that failed.
    if (!chunk) error = Mix_GetError();
    return chunk;
}

}  // namespace

AudioEngine::Effect& AudioEngine::effectFor(const std::string& file) {
    auto found = effects_.find(file);
    // A known file is never submitted twice, whether it is still decoding, decoded or failed.
    if (found != effects_.end()) return found->second;
    Effect& effect = effects_[file];
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        // The entry stays without a chunk or load, so later plays of this name are silent and log
        // nothing more.
        log("audio: effect \"%s\" not found", file.c_str());
    } else if (deviceOpen_) {
        // Counted on submission, so files that then fail to decode are included.
        ++frameStats().soundsDecoded;
        // Shared with the worker's task, so the data stays valid for either side whichever lets go
        // first.
        auto load = std::make_shared<EffectLoad>();
        effect.load = load;
        effect.task = WorkerPool::instance().submit([this, load, path] {
            std::string error;
            Mix_Chunk* chunk = decodeEffect(path, error);
            // Decoding runs without locks. Both are then held while the result is published and
            // the queued plays are started, so stopEffect() either cancels a play before it starts
            // or finds it on a channel.
            std::lock_guard<std::mutex> channels(channelsMutex_);
            std::lock_guard<std::mutex> lock(load->mutex);
            load->chunk = chunk;
            load->error = error;
            load->done = true;
            if (chunk)
                for (const EffectLoad::Play& play : load->plays)
                    if (!play.cancelled) startOnChannel(chunk, play.loop, play.handle);
            load->plays.clear();
        });
    }
    return effect;
}

// Collects finished decodes without waiting for the others. A load that is done gives up its chunk
// and is dropped; one still running is left for a later call.
void AudioEngine::settle() {
    for (auto& [file, effect] : effects_) {
        if (!effect.load) continue;
        {
            // The inner block releases this lock before load.reset() below, which may destroy the
            // mutex.
            std::lock_guard<std::mutex> lock(effect.load->mutex);
            if (!effect.load->done) continue;
            effect.chunk = effect.load->chunk;
            if (!effect.chunk)
                log("audio: cannot decode effect \"%s\" (%s)", file.c_str(), effect.load->error.c_str());
        }
        effect.load.reset();
        effect.task.reset();
    }
}

// Starts a decoded sound on the first free channel and ties the handle to it; returns -1 if none
// can be had. Runs on the worker as well as on the caller's thread, and both hold channelsMutex_
// around it.
int AudioEngine::startOnChannel(Mix_Chunk* chunk, bool loop, unsigned handle) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && channelHandles_.size() < kMaxChannels) {
        // Every channel is busy: add more rather than drop the sound.
        int count = static_cast<int>(channelHandles_.size()) * 2;
        Mix_AllocateChannels(count);
        channelHandles_.resize(count, 0);
        // The added channels do not have the effects volume yet, so it is applied to all of them
        // again.
        Mix_Volume(-1, mixVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel >= 0) {
        Mix_Volume(channel, mixVolume(effectsVolume_));
        // A sound started during a pause is held at its beginning until resumeAllEffects().
        if (effectsPaused_) Mix_Pause(channel);
        // Replaces the handle of an earlier sound that has finished on this channel, which can
        // then no longer be found.
        channelHandles_[channel] = handle;
    }
    return channel;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned handle = ++gLastHandle;
    // 0 is reserved for "no handle", so it is skipped.
    if (handle == 0) handle = ++gLastHandle;  // wrapped after 2^32 plays
    settle();
    Effect& effect = effectFor(file);
    bool waiting = false;
    if (effect.load) {
        std::lock_guard<std::mutex> lock(effect.load->mutex);
        // Tested under the load's mutex: if the worker is not done, it is sure to see the play
        // added here; if it is done, the play is started below instead.
        if (!effect.load->done) {
            effect.load->plays.push_back({handle, loop});
            waiting = true;
        }
    }
    // The decode may have finished since the first settle(), and this brings its chunk into
    // effect.chunk.
    if (!waiting) settle();
    if (!waiting && effect.chunk) {
        std::lock_guard<std::mutex> channels(channelsMutex_);
        if (startOnChannel(effect.chunk, loop, handle) < 0)
            log("audio: no free channel for \"%s\"", file.c_str());
    }
    // Sent after the locks are released, so a listener may call back into the engine. A missing or
    // undecodable file is announced too and still gets a handle.
    notify(event(AudioEvent::Kind::EffectPlay, file, handle, loop, effectsVolume_));
    return handle;
}

// Blocks only if the handle is still queued behind a decode; for a play already started, cancelled
// or unknown it just settles.
void AudioEngine::waitForPlay(unsigned handle) {
    for (auto& [file, effect] : effects_) {
        if (!effect.load) continue;
        bool waiting = false;
        {
            std::lock_guard<std::mutex> lock(effect.load->mutex);
            for (const EffectLoad::Play& play : effect.load->plays)
                waiting |= play.handle == handle && !play.cancelled;
        }
        if (!waiting) continue;
        StatsTimer timer(&FrameStats::soundWaitSeconds);
        // The load's mutex is free again by now; the worker needs it to publish its result, so
        // waiting with it held would never end.
        effect.task->wait();
        break;
    }
    settle();
}

int AudioEngine::channelOf(unsigned handle) const {
    // Without this test, 0 would match the first channel that has no handle.
    if (handle == 0) return -1;
    // The caller holds channelsMutex_. A finished sound keeps its entry until the channel is used
    // again, so a match does not prove that it is still playing.
    for (int channel = 0; channel < static_cast<int>(channelHandles_.size()); ++channel)
        if (channelHandles_[channel] == handle) return channel;
    return -1;
}

void AudioEngine::stopEffect(unsigned handle) {
    notify(event(AudioEvent::Kind::EffectStop, {}, handle));
    // Held over both the queue and the channel search, so the worker cannot move the play from one
    // to the other in between.
    std::lock_guard<std::mutex> channels(channelsMutex_);
    for (auto& [file, effect] : effects_) {
        if (!effect.load) continue;
        std::lock_guard<std::mutex> lock(effect.load->mutex);
        // Only marked here; the worker skips it when the decode ends.
        for (EffectLoad::Play& play : effect.load->plays)
            if (play.handle == handle) play.cancelled = true;
    }
    int channel = channelOf(handle);
    // Still queued, already replaced or never known: there is no channel to halt.
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelHandles_[channel] = 0;
}

void AudioEngine::stopAllEffects() {
    notify(event(AudioEvent::Kind::StopAllEffects));
    std::lock_guard<std::mutex> channels(channelsMutex_);
    for (auto& [file, effect] : effects_) {
        if (!effect.load) continue;
        std::lock_guard<std::mutex> lock(effect.load->mutex);
        for (EffectLoad::Play& play : effect.load->plays) play.cancelled = true;
    }
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    std::fill(channelHandles_.begin(), channelHandles_.end(), 0u);
}

void AudioEngine::pauseAllEffects() {
    notify(event(AudioEvent::Kind::PauseAllEffects));
    std::lock_guard<std::mutex> channels(channelsMutex_);
    // Set even with nothing playing, because startOnChannel() reads it for sounds that begin
    // later, including those started by a worker.
    effectsPaused_ = true;
    if (deviceOpen_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    notify(event(AudioEvent::Kind::ResumeAllEffects));
    std::lock_guard<std::mutex> channels(channelsMutex_);
    effectsPaused_ = false;
    if (deviceOpen_) Mix_Resume(-1);
}

bool AudioEngine::isEffectPlaying(unsigned handle) {
    // Makes the answer definite: a play still waiting for its decode is started first, at the
    // price of blocking the caller.
    waitForPlay(handle);
    std::lock_guard<std::mutex> channels(channelsMutex_);
    int channel = channelOf(handle);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

float AudioEngine::effectVolume(unsigned handle) {
    // Takes and releases channelsMutex_ itself, so it has to come before the lock below. The
    // result is -1 for a sound that is not playing.
    if (!isEffectPlaying(handle)) return -1.0f;
    std::lock_guard<std::mutex> channels(channelsMutex_);
    // Passing -1 as the volume only reads it; 64 of 128 gives 0.5.
    return static_cast<float>(Mix_Volume(channelOf(handle), -1)) / MIX_MAX_VOLUME;
}

void AudioEngine::setEffectsVolume(float volume) {
    // Taken before the volume changes because a worker reads it in startOnChannel().
    std::lock_guard<std::mutex> channels(channelsMutex_);
    effectsVolume_ = clampVolume(volume);
    notify(event(AudioEvent::Kind::EffectsVolume, {}, 0, false, effectsVolume_));
    if (deviceOpen_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

void AudioEngine::preloadEffect(const std::string& file) {
    // Starts the decode and returns without waiting; no play is queued, so nothing sounds.
    effectFor(file);
}

int AudioEngine::unloadUnusedEffects() {
    // Run first, so that effects decoded but never collected can be freed too.
    settle();
    std::lock_guard<std::mutex> channels(channelsMutex_);
    int freed = 0;
    for (auto it = effects_.begin(); it != effects_.end();) {
        const Effect& effect = it->second;
        // A file that failed stays known, so that it is logged only once; one being decoded stays.
        bool keep = !effect.chunk || effect.load;
        // Looks for a channel still playing this chunk. The mixer remembers a channel's last chunk
        // after it ends, so Mix_Playing has to be tested as well.
        if (!keep && deviceOpen_)
            for (int channel = 0; channel < int(channelHandles_.size()) && !keep; ++channel)
                keep = Mix_Playing(channel) && Mix_GetChunk(channel) == effect.chunk;
        if (keep) {
            ++it;
            continue;
        }
        Mix_FreeChunk(effect.chunk);
        // The effect reference is dead from here on; erase gives the next entry to look at.
        it = effects_.erase(it);
        ++freed;
    }
    frameStats().soundsFreed += freed;
    return freed;
}

void AudioEngine::unloadEffect(const std::string& file) {
    auto found = effects_.find(file);
    if (found == effects_.end()) return;
    // Cancelled before anything is freed, so that queued plays of this file are not started
    // afterwards.
    if (found->second.task) found->second.task->cancel();
    settle();
    std::lock_guard<std::mutex> channels(channelsMutex_);
    Mix_Chunk* chunk = found->second.chunk;
    if (!chunk && found->second.load) chunk = found->second.load->chunk;  // cancelled before it ran: null
    if (chunk && deviceOpen_) {
        for (int channel = 0; channel < static_cast<int>(channelHandles_.size()); ++channel) {
            // Unlike unloadUnusedEffects(), this cuts off sounds in use. They are halted and their
            // handles cleared before the chunk is freed.
            if (Mix_GetChunk(channel) == chunk) {
                Mix_HaltChannel(channel);
                channelHandles_[channel] = 0;
            }
        }
    }
    if (chunk) Mix_FreeChunk(chunk);
    // Also forgets a failed file, so the next request looks it up and tries to decode it again.
    effects_.erase(found);
}

}  // namespace engine
