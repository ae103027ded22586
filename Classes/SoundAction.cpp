/*
 * Turns a sound effect into a timed action: starting plays the file and keeps the handle, and
 * stopping passes that handle back to the audio engine. Copies go through create with only the
 * name and duration, so they share no playing sound with the original.
 */
#include "Classes/SoundAction.h"

#include "engine/audio/AudioEngine.h"

SoundAction* SoundAction::create(const std::string& fileName, float duration) {
    auto* action = new SoundAction();
    if (!action->init(fileName, duration)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool SoundAction::init(const std::string& fileName, float duration) {
    if (!initWithDuration(duration)) {
        // Keeps an earlier name from surviving a repeated init that fails.
        fileName_.clear();
        return false;
    }
    fileName_ = fileName;
    return true;
}

void SoundAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    soundId_ = engine::AudioEngine::getInstance()->playEffect(fileName_, false);
}

void SoundAction::stop() {
    engine::ActionInterval::stop();
    engine::AudioEngine::getInstance()->stopEffect(soundId_);
}

SoundAction* SoundAction::reverse() const {
    return create(fileName_, duration_);
}

SoundAction* SoundAction::clone() const {
    return create(fileName_, duration_);
}
