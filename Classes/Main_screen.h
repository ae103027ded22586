// The home scene: the ground with three characters, then a pan up to the sky with the title, the
// bear and the buttons (music, effects, play).
#pragma once

#include "Classes/SceneFrame.h"

struct SoundSwitches;
namespace engine {
class Layer;
class ParticleSystem;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class Main_screen : public SceneFrame<Main_screen> {
public:
    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

    // Scheduled call-backs.
    void setDelayMusic(float dt);     // starts the background music
    void play_title(float dt);        // the title voice, then the title tap gate opens 2.5 s later
    void title_sound_call(float dt);  // opens the title tap gate
    void bear_sound_call(float dt);   // opens the bear tap gate
    void bear_expression(float dt);   // a new random expression for the bear, every 4 s
    void touchEnable(float dt);       // touches on

    // The nodes a child can tap (weak; children of the container).
    engine::Layer* getContainer() const { return container_; }
    engine::SkeletonNode* getBear() const { return bear_; }
    engine::Sprite* getTitle() const { return title_; }
    engine::Sprite* getSoundButton() const { return sound_; }
    engine::Sprite* getMicButton() const { return mic_; }
    engine::Sprite* getPlayButton() const { return play_; }
    int getLastExpression() const { return lastExpression_; }

private:
    void readLanguage();
    void buildContent();
    void buildGround();
    void buildSky();
    SoundSwitches soundSwitches() const;
    // Stores the first touch in the layer's and the container's space; false when there is none.
    bool updateTouchPoints(const std::vector<engine::Touch*>& touches);
    void toggleMusic();
    void toggleEffects();
    void pressPlay();

    engine::Layer* container_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* books_ = nullptr;
    engine::Sprite* apple_ = nullptr;
    engine::Sprite* tree_ = nullptr;
    engine::Sprite* mic_ = nullptr;
    engine::Sprite* play_ = nullptr;
    engine::Sprite* sound_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* bird_ = nullptr;
    engine::SkeletonNode* character_ = nullptr;
    engine::SkeletonNode* baby_ = nullptr;
    engine::SkeletonNode* dog_ = nullptr;
    engine::SkeletonNode* bear_ = nullptr;
    engine::ParticleSystem* playParticles_ = nullptr;

    engine::Vec2 touchPoint_;           // layer space
    engine::Vec2 containerTouchPoint_;  // container space
    bool bearTapAllowed_ = false;
    bool titleTapAllowed_ = false;
    int lastExpression_ = 0;
};
