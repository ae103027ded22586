// The audio engine on SDL's dummy driver: handles, stopping one effect, volumes, missing files,
// the listener, and the no-device fallback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/BusyWorkers.h"
#include "support/TestSupport.h"

using engine::AudioEngine;
using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

namespace {

// A short 16-bit mono PCM WAV of silence.
void writeWav(const std::string& path, int samples) {
    // Copies the bytes as they lie in memory, which matches the little-endian fields of a WAV file
    // on a little-endian host.
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk's body, the six fields up to the bits per sample. The byte rate
    // among them must equal rate times block align, 22050 * 2 = 44100.
    put32(out, 16);
    put16(out, 1);      // PCM
    put16(out, 1);      // mono
    put32(out, 22050);  // rate
    put32(out, 44100);  // bytes per second
    put16(out, 2);      // block align
    put16(out, 16);     // bits
    out.write("data", 4);
    put32(out, dataBytes);
    std::string zeros(dataBytes, '\0');
    out.write(zeros.data(), zeros.size());
}

// Gives each test its own sound files and a listener that collects the engine's events in order.
// The engine and FileUtils are shared by the whole process, so SetUp saves or clears what a test
// depends on and TearDown puts the search paths back and ends the engine.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::testScratchDir("audio");
        // 22050 samples at a rate of 22050 make one second of sound, so an effect played without
        // looping does not end within a few quick calls.
        writeWav(dir_ + "/tick.wav", 22050);
        writeWav(dir_ + "/tock.wav", 22050);
        std::ofstream(dir_ + "/broken.wav") << "this is not a sound";
        savedPaths_ = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().setSearchPaths({dir_});
        // The list of missing files outlives a test, and names left by an earlier one would upset
        // the counts made here.
        engine::FileUtils::instance().resetMissing();
        audio_ = AudioEngine::getInstance();
        listenerId_ = audio_->addListener([this](const AudioEvent& e) { events_.push_back(e); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does. The call
        // goes through audio_, which is why a test that ends the engine must point audio_ at the
        // new one.
        audio_->removeListener(listenerId_);
        AudioEngine::end();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        std::error_code ec;
        // Passing an error code makes a failed removal go unnoticed instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const auto& e : events_) out.push_back(e.kind);
        return out;
    }

    std::string dir_;
    std::vector<std::string> savedPaths_;
    AudioEngine* audio_ = nullptr;
    int listenerId_ = 0;
    std::vector<AudioEvent> events_;
};

}  // namespace

TEST_F(AudioTest, DummyDriverOpensADevice) {
    EXPECT_TRUE(audio_->hasDevice());
}

TEST_F(AudioTest, HandlesAreNonZeroAndNeverReused) {
    std::set<unsigned> seen;
    for (int i = 0; i < 100; ++i) {
        // Odd rounds play a real file and even ones a missing file, so failed plays must use up
        // handles from the same series.
        unsigned handle = audio_->playEffect(i % 2 ? "tick.wav" : "missing.wav");
        EXPECT_NE(handle, 0u);
        EXPECT_TRUE(seen.insert(handle).second) << "handle " << handle << " handed out twice";
        // Stopping every third one shows that an ended effect does not give its number back.
        if (i % 3 == 0) audio_->stopEffect(handle);
    }
    // A fresh engine keeps counting.
    AudioEngine::end();
    audio_ = AudioEngine::getInstance();
    // The set still holds the 100 handles of the ended engine, so a counter that began again with
    // the new engine would fail here.
    EXPECT_TRUE(seen.insert(audio_->playEffect("tick.wav")).second);
}

TEST_F(AudioTest, StopEffectStopsOnlyThatEffect) {
    // Both effects loop, so neither can run out by itself and be mistaken for one that was
    // stopped.
    unsigned a = audio_->playEffect("tick.wav", true);
    unsigned b = audio_->playEffect("tock.wav", true);
    ASSERT_TRUE(audio_->isEffectPlaying(a));
    ASSERT_TRUE(audio_->isEffectPlaying(b));
    audio_->stopEffect(a);
    EXPECT_FALSE(audio_->isEffectPlaying(a));
    EXPECT_TRUE(audio_->isEffectPlaying(b));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(b));
}

TEST_F(AudioTest, ManyEffectsAtOnceAllSound) {
    std::vector<unsigned> handles;
    // Forty loops overlap, so the engine may neither refuse a play nor cut off an older effect to
    // make room.
    for (int i = 0; i < 40; ++i) handles.push_back(audio_->playEffect("tick.wav", true));
    for (unsigned handle : handles) EXPECT_TRUE(audio_->isEffectPlaying(handle)) << handle;
    audio_->stopAllEffects();
    for (unsigned handle : handles) EXPECT_FALSE(audio_->isEffectPlaying(handle));
}

TEST_F(AudioTest, StaleHandleDoesNotStopTheEffectThatReusedItsChannel) {
    unsigned first = audio_->playEffect("tick.wav", true);
    audio_->stopEffect(first);
    unsigned second = audio_->playEffect("tock.wav", true);  // takes the freed channel
    // The old handle must be matched against the effect now on the channel, not just lead to the
    // channel, or this would silence the second sound. Zero, which no play returns, and a number
    // not handed out must do nothing as well.
    audio_->stopEffect(first);
    audio_->stopEffect(0);
    audio_->stopEffect(123456789u);
    EXPECT_TRUE(audio_->isEffectPlaying(second));
}

TEST_F(AudioTest, EffectsVolumeAppliesToLaterEffects) {
    audio_->setEffectsVolume(0.0f);
    unsigned handle = audio_->playEffect("tick.wav", true);
    EXPECT_FLOAT_EQ(audio_->effectVolume(handle), 0.0f);
    audio_->setEffectsVolume(1.0f);
    // The effect was started at volume 0, so a new setting must also reach effects that are
    // already playing.
    EXPECT_FLOAT_EQ(audio_->effectVolume(handle), 1.0f);
    // Values are clamped to the range 0 to 1: 7 becomes 1 and -1 becomes 0.
    audio_->setEffectsVolume(7.0f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 1.0f);
    audio_->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.0f);
    ASSERT_FALSE(events_.empty());
    // Event 0 is the volume change at the top of the test, so the play is event 1. It carries the
    // volume in force when it was asked for, not the later ones.
    EXPECT_EQ(events_[1].kind, Kind::EffectPlay);
    EXPECT_FLOAT_EQ(events_[1].volume, 0.0f);
}

TEST_F(AudioTest, MissingOrBrokenFileStillGivesAHandle) {
    // Files too short to tell their format once leaked in the decoder (the sanitizer run sees it).
    std::ofstream(dir_ + "/short.wav") << "abcdefgh";
    // Opening the stream is enough to create a file of zero bytes.
    std::ofstream(dir_ + "/empty.wav");
    engine::LogCapture log;
    unsigned missing = audio_->playEffect("no such sound.mp3");
    EXPECT_NE(missing, 0u);
    for (const char* broken : {"broken.wav", "short.wav", "empty.wav"}) {
        unsigned handle = audio_->playEffect(broken);
        EXPECT_NE(handle, 0u) << broken;
        EXPECT_NE(handle, missing) << broken;
        EXPECT_FALSE(audio_->isEffectPlaying(handle)) << broken;
        EXPECT_TRUE(log.contains(broken)) << broken;
    }
    EXPECT_FALSE(audio_->isEffectPlaying(missing));
    audio_->stopEffect(missing);
    auto reported = engine::FileUtils::instance().missingFiles();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "no such sound.mp3"), 1);
    EXPECT_TRUE(log.contains("no such sound.mp3"));
    // The failure is remembered: playing again logs nothing new.
    log.clear();
    audio_->playEffect("no such sound.mp3");
    EXPECT_EQ(log.count("no such sound.mp3"), 0);
    // One missing play, three broken ones, the stop and the repeated play make six. Requests that
    // produce no sound are therefore still reported to listeners.
    ASSERT_EQ(events_.size(), 6u);
    EXPECT_EQ(events_[0].file, "no such sound.mp3");
    EXPECT_EQ(events_[0].handle, missing);
}

TEST_F(AudioTest, PlaysAskedForDuringTheDecodeStartWhenItEndsUnlessStoppedFirst) {
    {
        // Lives only inside these braces, so the workers are held up just for this part and the
        // files played later can be decoded.
        testsupport::BusyWorkers busy;  // the decode of tick.wav stays queued
        unsigned stopped = audio_->playEffect("tick.wav", true);
        unsigned kept = audio_->playEffect("tick.wav", true);
        // Both plays wait for the same file, so the stop has to withdraw one of them and leave the
        // other. A waiting play already counts as playing.
        audio_->stopEffect(stopped);
        EXPECT_TRUE(audio_->isEffectPlaying(kept));  // waits for the decode
        EXPECT_FALSE(audio_->isEffectPlaying(stopped));
    }
    // Decoded effects that are not sounding are freed; a sounding one and a failed one stay.
    unsigned tock = audio_->playEffect("tock.wav");
    unsigned broken = audio_->playEffect("broken.wav");
    EXPECT_TRUE(audio_->isEffectPlaying(tock));
    EXPECT_FALSE(audio_->isEffectPlaying(broken));
    audio_->stopEffect(tock);
    // Capturing starts after broken.wav has failed once, so the count at the end sees only what a
    // second play would log.
    engine::LogCapture log;
    EXPECT_EQ(audio_->unloadUnusedEffects(), 1);  // tock.wav
    // The two left are tick.wav, still looping through the kept handle, and the failed broken.wav.
    // The failure has to stay cached, or the next play would try the file and log it again.
    EXPECT_EQ(audio_->cachedEffectCount(), 2);
    audio_->stopAllEffects();
    EXPECT_EQ(audio_->unloadUnusedEffects(), 1);  // tick.wav
    audio_->playEffect("broken.wav");
    EXPECT_EQ(log.count("broken.wav"), 0);  // known to fail: not logged again
}

TEST_F(AudioTest, ListenerSeesEveryRequest) {
    audio_->playBackgroundMusic("tick.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    audio_->setBackgroundMusicVolume(0.25f);
    unsigned handle = audio_->playEffect("tock.wav");
    audio_->stopEffect(handle);
    audio_->pauseAllEffects();
    audio_->resumeAllEffects();
    audio_->stopAllEffects();
    audio_->setEffectsVolume(0.5f);
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    // One entry per request, in call order. The isBackgroundMusicPlaying queries made in between
    // must add none, since the whole list is compared.
    std::vector<Kind> expected{Kind::MusicPlay,       Kind::MusicPause,       Kind::MusicResume,
                               Kind::MusicVolume,     Kind::EffectPlay,       Kind::EffectStop,
                               Kind::PauseAllEffects, Kind::ResumeAllEffects, Kind::StopAllEffects,
                               Kind::EffectsVolume,   Kind::MusicStop};
    EXPECT_EQ(kinds(), expected);
    EXPECT_EQ(events_[0].file, "tick.wav");
    EXPECT_TRUE(events_[0].loop);
    EXPECT_FLOAT_EQ(events_[3].volume, 0.25f);
    EXPECT_EQ(events_[4].file, "tock.wav");
    EXPECT_FALSE(events_[4].loop);
    EXPECT_EQ(events_[5].handle, handle);
    EXPECT_FLOAT_EQ(events_[9].volume, 0.5f);
}

TEST_F(AudioTest, WithoutADeviceHandlesAndEventsStayTheSame) {
    // The driver is chosen when an engine is created, so the fixture's engine has to end before
    // the variable is changed.
    AudioEngine::end();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards that pointer serves
    // only to tell whether the variable was set.
    std::string savedValue = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    AudioEngine* silent = AudioEngine::getInstance();
    // Restored as soon as the engine exists, ahead of the checks, so that a failed assertion
    // cannot leave the bad driver name to later tests.
    if (saved)
        setenv("SDL_AUDIODRIVER", savedValue.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(silent->hasDevice());
    EXPECT_TRUE(log.contains("logged only"));

    std::vector<AudioEvent> seen;
    // The fixture's listener was registered with the engine that has ended, so this one needs its
    // own.
    silent->addListener([&](const AudioEvent& e) { seen.push_back(e); });
    unsigned a = silent->playEffect("tick.wav");
    unsigned b = silent->playEffect("gone.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    silent->stopEffect(a);
    silent->playBackgroundMusic("tock.wav", true);
    EXPECT_TRUE(silent->isBackgroundMusicPlaying());
    // Two effect plays, one stop and the music make four, which puts the stop at index 2.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].kind, Kind::EffectStop);
    EXPECT_EQ(seen[2].handle, a);
    auto reported = engine::FileUtils::instance().missingFiles();
    // Files are still looked up without a device, so a missing one is reported just as it is with
    // sound.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "gone.wav"), 1);
    audio_ = silent;
}
