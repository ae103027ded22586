// SoundAction as a step of a sequence: the sound it starts is cut when its step ends, and only
// then; copies are fresh. Sounds are observed through the audio engine's listener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/SoundAction.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/Headless.h"

namespace {

using engine::AudioEvent;
using Kind = engine::AudioEvent::Kind;

// Outlasts the 0.5 s and 1.0 s steps that play it, so a stop at the end of such a step falls in
// the middle of the sound.
constexpr const char* kLong = "Sparkle.mp3";        // 1.3 s in the pack
constexpr const char* kShort = "Other button.mp3";  // 0.09 s

struct Heard {
    Kind kind;
    unsigned handle;
    std::string file;
    float time;  // virtual seconds at the end of the frame that made the request
};

// Puts one node in a running scene and logs the effect plays and stops that the audio engine
// reports, each with the virtual time of its frame. Tests run actions on node_, move time with
// advance() and then compare heard_ in order.
class SoundActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::instance();
        // The search paths belong to a process-wide object, so they are kept here and put back in
        // TearDown for the tests that follow.
        savedPaths_ = files.searchPaths();
        const char* pack = std::getenv("TUMBLEROO_ASSETS");
        files.setSearchPaths({pack ? pack : "assets"});
        engine::Scene* scene = engine::Scene::create();
        node_ = engine::Node::create();
        scene->addChild(node_);
        headless_.director().runWithScene(scene);
        // This frame runs before the listener is added and without moving time_, so heard_ is
        // empty and the clock is at 0 when a test body begins.
        headless_.frame();
        audio_ = engine::AudioEngine::getInstance();
        listener_ = audio_->addListener([this](const AudioEvent& e) {
            if (e.kind == Kind::EffectPlay || e.kind == Kind::EffectStop)
                heard_.push_back({e.kind, e.handle, e.file, time_});
        });
    }
    // The listener captures this fixture, so it is removed while heard_ and the engine still
    // exist. headless_ is a member and purges the director only after this.
    void TearDown() override {
        audio_->removeListener(listener_);
        engine::AudioEngine::end();
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
    }
    void advance(float seconds) {
        // The margin absorbs rounding in the summed frame times: 0.5 s should take 30 frames, and
        // a sum a hair below 0.5 would otherwise add a 31st.
        for (float end = time_ + seconds - 1e-4f; time_ < end;) {
            // Time moves before the frame runs, so requests made in the frame carry its end time.
            // Anything started directly by runAction carries the time before it.
            time_ += testsupport::Headless::kFrame;
            headless_.frame();
        }
    }

    testsupport::Headless headless_;
    std::vector<std::string> savedPaths_;
    engine::Node* node_ = nullptr;
    engine::AudioEngine* audio_ = nullptr;
    int listener_ = 0;
    std::vector<Heard> heard_;
    float time_ = 0;
};

// Two steps give play, stop, play, stop: the long sound from 0 to 0.5 s, the short one from 0.5 to
// 0.75 s. Running for 1 s leaves room for a stray fifth event to show up.
TEST_F(SoundActionTest, EachStepCutsItsOwnSoundWhenTheSequenceMovesOn) {
    node_->runAction(
        engine::Sequence::create(SoundAction::create(kLong, 0.5f), SoundAction::create(kShort, 0.25f)));
    advance(1.0f);
    ASSERT_EQ(heard_.size(), 4u);
    const float frame = testsupport::Headless::kFrame;
    EXPECT_EQ(heard_[0].kind, Kind::EffectPlay);
    EXPECT_EQ(heard_[0].file, kLong);
    EXPECT_NEAR(heard_[0].time, 0, frame);
    EXPECT_EQ(heard_[1].kind, Kind::EffectStop);  // 0.5 s into a 1.3 s sound
    EXPECT_EQ(heard_[1].handle, heard_[0].handle);
    EXPECT_NEAR(heard_[1].time, 0.5f, frame);
    EXPECT_EQ(heard_[2].kind, Kind::EffectPlay);  // the next step starts in the same frame
    EXPECT_EQ(heard_[2].file, kShort);
    // Exact equality is right here although these are floats: both entries copied the same time_
    // within one frame.
    EXPECT_EQ(heard_[2].time, heard_[1].time);
    // The short sound lasts 0.09 s and its step 0.25 s, so the stop is requested even though the
    // sound's length has already passed.
    EXPECT_EQ(heard_[3].kind, Kind::EffectStop);
    EXPECT_EQ(heard_[3].handle, heard_[2].handle);
    EXPECT_NEAR(heard_[3].time, 0.75f, frame);
    EXPECT_NE(heard_[0].handle, heard_[2].handle);
}

// The long step would run from 0.1 to 1.1 s. Stopping the actions at 0.3 s is not the end of the
// step, so no stop is requested.
TEST_F(SoundActionTest, StoppingAllActionsOfTheNodeLetsTheSoundPlayOn) {
    node_->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                              SoundAction::create(kLong, 1.0f),
                                              SoundAction::create(kShort, 0.2f)));
    advance(0.3f);
    ASSERT_EQ(heard_.size(), 1u);
    node_->stopAllActions();
    // Goes well past 1.1 s, where the sequence would have cut the sound and started the next one;
    // the count must stay at one.
    advance(2.0f);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].kind, Kind::EffectPlay);
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
}

TEST_F(SoundActionTest, IdIsZeroUntilStartedThenTheHandleOfTheLatestStart) {
    engine::RefPtr<SoundAction> sound(SoundAction::create(kShort, 0.2f));  // outlives its Repeat
    EXPECT_EQ(sound->getID(), 0u);
    node_->runAction(engine::Repeat::create(sound.get(), 2));
    advance(testsupport::Headless::kFrame);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(sound->getID(), heard_[0].handle);
    // Two rounds of 0.2 s end at 0.4 s, inside this wait, so both plays and both stops are in by
    // now.
    advance(0.5f);
    ASSERT_EQ(heard_.size(), 4u);
    EXPECT_EQ(heard_[1].handle, heard_[0].handle);
    EXPECT_EQ(heard_[2].kind, Kind::EffectPlay);
    EXPECT_EQ(heard_[3].handle, heard_[2].handle);
    // The id is kept after the last stop; it does not fall back to 0.
    EXPECT_EQ(sound->getID(), heard_[2].handle);
}

TEST_F(SoundActionTest, CloneAndReverseAreFreshStepsOfTheSameSound) {
    SoundAction* sound = SoundAction::create(kLong, 3.4f);
    node_->runAction(sound);
    // The original must have started first; otherwise the zero id expected of the copies would
    // prove nothing.
    ASSERT_NE(sound->getID(), 0u);
    for (SoundAction* copy : {sound->clone(), sound->reverse()}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, sound);
        EXPECT_EQ(copy->getFileName(), kLong);
        EXPECT_FLOAT_EQ(copy->getDuration(), 3.4f);
        EXPECT_EQ(copy->getID(), 0u);
        EXPECT_EQ(copy->getTarget(), nullptr);
    }
    EXPECT_EQ(heard_.size(), 1u);  // copying plays nothing
}

}  // namespace
