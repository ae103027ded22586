// A sound as one timed step of an action sequence.
//
// An interval action that does nothing while it runs: when it starts on a node it plays its file
// once as a sound effect, and when it stops (its duration has run out, or the enclosing sequence
// moves on) it stops that same effect, so the sound lasts at most the duration. Removing the
// node's actions (stopAllActions, stopAction) discards the action without its stop step: a sound
// that has started then plays on to its end. Game thread only.
//
//   node->runAction(engine::Sequence::create(SoundAction::create("Character 1.mp3", 1.2f),
//                                            engine::MoveBy::create(0.5f, {0, 80})));
#pragma once

#include <string>

#include "engine/action/ActionInterval.h"

class SoundAction : public engine::ActionInterval {
public:
    // A step of `duration` seconds playing `fileName`; autoreleased, or null when init fails.
    static SoundAction* create(const std::string& fileName, float duration);

    // Sets the duration (seconds) and, on success, the file name; false leaves the name empty.
    bool init(const std::string& fileName, float duration);

    // Plays the file once and keeps its effect handle.
    void startWithTarget(engine::Node* target) override;
    // Stops the effect of the latest start.
    void stop() override;
    // A new step with the same file and duration (the sound is not reversed); autoreleased.
    SoundAction* reverse() const override;
    // A new step with the same file and duration, not started (id 0); autoreleased.
    SoundAction* clone() const override;

    const std::string& getFileName() const { return fileName_; }
    // Effect handle of the latest start; 0 before the first start.
    unsigned getID() const { return soundId_; }

private:
    std::string fileName_;
    unsigned soundId_ = 0;
};
