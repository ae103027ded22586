// Activity 9: at night a dog on a board skates down a snowy slope lined with trees. Numbered flags
// stand along the slope, one in the upper lane, the next in the lower one. After a countdown of
// 3, 2, 1 the scenery glides up and to the right every frame; the child drags the board up and down
// a short diagonal rail so that the dog rides through the ring at the foot of each flag. A flag so
// reached turns green and its number is spoken; running into a flag's hit box makes the dog fall,
// and the track is wound back 100 frames before the run goes on. Reaching the level's closing flag
// ends the level: the dog rides out through the finish gate and the next level begins.
//
// The level lives in the global GrowLevel (0 to 3; level 3 repeats); the close button resets it,
// leaving through the settings panel keeps it.
#pragma once

#include <array>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class LabelBMFont;
class ParticleSystem;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class Phase9_Ice_Sketing : public SceneFrame<Phase9_Ice_Sketing> {
public:
    static constexpr int kTrees = 100;
    static constexpr int kFlags = 20;
    // Frames of the run a wind-back after a fall gives back.
    static constexpr int kWindBackFrames = 100;

    bool init() override;

    // The per-frame step of the run: the scenery glides, flags are reached, the dog falls.
    void update(float dt) override;

    // A touch on the board (or the dog) starts a drag along the rail; the close button leaves.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // Stops all sound effects (the settings panel takes the child back to the selection).
    void keyBackClicked() override;

    // --- call-backs ---------------------------------------------------------------------------
    // One step of the countdown 3, 2, 1; the fourth starts the run.
    void CounterManage(float dt = 0);
    // Starts the run, or resumes it after a fall.
    void ResumeUpdate(float dt = 0);
    // Touches on and the settings panel shown.
    void TouchOn(float dt = 0);
    // The dog stands still in its setup pose.
    void Reset_Character(float dt = 0);
    // From now on the board rides out down the slope (after the closing flag).
    void set_isCharacterMove(float dt = 0);
    // The next level (level 3 repeats) in a new scene, at once.
    void Reset_Phase(float dt = 0);

    // --- state, for the host's tools and the tests (pointers are weak) -------------------------
    // Number of the closing flag, counted from 1 (flag getClosingFlag() - 1 ends the level).
    int getClosingFlag() const { return closingFlag_; }
    // Number on flag 0; flag k shows getFirstNumber() + k.
    int getFirstNumber() const { return firstNumber_; }
    int getCountdown() const { return countdown_; }
    bool isCompleted() const { return completed_; }
    bool isCharacterMoving() const { return characterMove_; }
    bool isDragging() const { return dragging_; }
    // Whether flag k has been reached at least once.
    bool isReached(int k) const { return k >= 0 && k < kFlags && touched_[k]; }
    unsigned getSkiingSound() const { return skiingSound_; }

    engine::Sprite* getTree(int i) const { return i >= 0 && i < kTrees ? trees_[i] : nullptr; }
    engine::Sprite* getFlag(int k) const { return k >= 0 && k < kFlags ? flags_[k] : nullptr; }
    engine::Sprite* getRing(int k) const { return k >= 0 && k < kFlags ? rings_[k] : nullptr; }
    engine::Sprite* getHitBox(int k) const { return k >= 0 && k < kFlags ? hitBoxes_[k] : nullptr; }
    engine::LabelBMFont* getFlagLabel(int k) const { return k >= 0 && k < kFlags ? labels_[k] : nullptr; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getSky() const { return sky_; }
    engine::Sprite* getSnowGround() const { return snowGround_; }
    engine::Sprite* getStone() const { return stone_; }
    engine::LabelBMFont* getCountdownLabel() const { return countdownLabel_; }
    engine::Sprite* getGate() const { return gate_; }
    engine::Sprite* getGateTop() const { return gateTop_; }
    engine::Sprite* getStartMat() const { return startMat_; }
    engine::Sprite* getBoard() const { return board_; }
    engine::SkeletonNode* getDog() const { return dog_; }
    engine::Sprite* getSnowPuff() const { return snowPuff_; }
    engine::Sprite* getContactCircle() const { return circle_; }
    engine::ParticleSystem* getBackgroundSnow() const { return backgroundSnow_; }
    engine::ParticleSystem* getSnowfall() const { return snowfall_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getHintHand() const { return hand_; }
    engine::Sprite* getCloseButton() const { return close_; }
    SettingPanel* getSettingPanel() const { return panel_; }

private:
    void buildBackdrop();
    void buildFlags();
    void buildRider();
    void runHintHand();

    // A flag's ring met by the contact circle.
    void reachFlag(int k);
    void completeLevel();
    // The dog falls: in the run (falling sound, snow puff) or while dragged into a hit box.
    void fallDuringRun();
    void fallWhileDragging();
    // Every tree, flag, ring and hit box moves back the way of kWindBackFrames frames after `wait`
    // seconds; the last tree then resumes the run.
    void windBack(float wait);
    // The board on its rail at height y (layer units), clamped to the rail's ends.
    void putBoardOnRail(float y);

    int closingFlag_ = 0;
    int firstNumber_ = 0;
    int countdown_ = 0;
    bool completed_ = false;
    bool characterMove_ = false;
    bool dragging_ = false;
    std::array<bool, kFlags> touched_{};
    engine::Vec2 dragOffset_;
    unsigned skiingSound_ = 0;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* sky_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::ParticleSystem* backgroundSnow_ = nullptr;
    std::array<engine::Sprite*, kTrees> trees_{};
    engine::Sprite* snowGround_ = nullptr;
    engine::Sprite* stone_ = nullptr;
    engine::LabelBMFont* countdownLabel_ = nullptr;
    std::array<engine::Sprite*, kFlags> rings_{};
    std::array<engine::Sprite*, kFlags> flags_{};
    std::array<engine::LabelBMFont*, kFlags> labels_{};
    std::array<engine::Sprite*, kFlags> hitBoxes_{};
    engine::Sprite* gate_ = nullptr;
    engine::Sprite* snowPuff_ = nullptr;
    engine::Sprite* startMat_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* gateTop_ = nullptr;
    engine::SkeletonNode* dog_ = nullptr;
    engine::Sprite* circle_ = nullptr;
    engine::ParticleSystem* snowfall_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    SettingPanel* panel_ = nullptr;
};
