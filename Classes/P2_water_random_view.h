// Activity 2: spot the numbers. A starfish at the top of an underwater scene shows the target number;
// seven characters pop up one after another out of their burrows, each carrying a number, and the
// child taps the ones that carry the target. A found character shoots up out of the scene in a stream
// of bubbles and never comes back; when all seven are found the scene celebrates and a new game
// starts in a new scene.
//
// Characters are numbered 1 to 7 as the scene places them (P2_water_random_view_points.h). A
// character's tag is the number it carries while it is in play, -1 once it has been found.
#pragma once

#include <array>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class LabelTTF;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class P2_water_random_view : public SceneFrame<P2_water_random_view> {
public:
    static constexpr int kCharacters = 7;
    static constexpr int kFound = -1;  // the tag of a found character

    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The back key does nothing in this scene.
    void keyBackClicked() override {}

    // --- call-backs of the scene ------------------------------------------------------------------
    // The opening voice.
    void start_vocal(float dt = 0);
    // Makes the next character appear (every 0.7 s; every 1.0 s with one character left).
    void Randum_showObject(float dt = 0);
    // Chooses the next character, and through getDigit the number it will carry.
    int getRandom();
    // Chooses the next number: never the one held; from the third find on, from the half of 0 to 9
    // that holds the target.
    int getDigit();
    // Writes the next number on the current character (the first step of an appearance).
    void noShow();
    // The end of character i's appearance.
    void setcharisopen(int i);
    // A new expression on the current character (every 3.5 s).
    void randomExpression(float dt = 0);
    // Plays the line the sound selector names: 1 to 4 praise, 5 and 6 try again.
    void randumsound();
    // Opens the starfish's voice and the try-again line again.
    void playVoice(float dt = 0);
    // A new game in a new scene.
    void PhaseComplet(float dt = 0);

    // --- state, for the host's tools and the tests (pointers are weak; i is 1 to 7) -------------
    engine::SkeletonNode* getCharacter(int i) const { return valid(i) ? characters_[i - 1] : nullptr; }
    engine::LabelTTF* getLabel(int i) const { return valid(i) ? labels_[i - 1] : nullptr; }
    engine::Sprite* getPart(int i) const { return valid(i) ? parts_[i - 1] : nullptr; }
    engine::Sprite* getDig(int i) const { return valid(i) ? digs_[i - 1] : nullptr; }
    bool isOpen(int i) const { return valid(i) && open_[i - 1] != 0; }
    int getTarget() const { return target_; }
    int getFoundCount() const { return foundCount_; }
    const std::vector<int>& getFoundList() const { return foundList_; }
    int getCurrentCharacter() const { return current_; }
    int getNextNumber() const { return nextNumber_; }
    bool isVoiceBusy() const { return voiceBusy_; }
    unsigned getTryAgainHandle() const { return tryAgainHandle_; }
    engine::Sprite* getStarfish() const { return starfish_; }
    engine::LabelTTF* getStarfishLabel() const { return starLabel_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getBoard() const { return board_; }
    engine::Sprite* getFrontBoard() const { return frontBoard_; }
    SettingPanel* getSettingPanel() const { return panel_; }

private:
    static bool valid(int i) { return i >= 1 && i <= kCharacters; }
    void buildBackdrop();
    void buildCharacters();
    engine::SkeletonNode* makeCharacter(int i);
    void foundCharacter(int i);
    void wrongCharacter(int i);
    void sayTarget();
    void completeGame();

    std::array<engine::SkeletonNode*, kCharacters> characters_{};
    std::array<engine::LabelTTF*, kCharacters> labels_{};
    std::array<engine::Sprite*, kCharacters> digs_{};
    std::array<engine::Sprite*, kCharacters> parts_{};
    std::array<int, kCharacters> open_{};
    int target_ = 0;
    int foundCount_ = 0;
    std::vector<int> foundList_;
    int current_ = 0;
    int nextNumber_ = 0;
    bool lastCharacter_ = false;
    int lastExpression_ = 0;
    int soundSelector_ = 0;
    bool voiceBusy_ = false;
    unsigned tryAgainHandle_ = 0;
    int skeletonCounter_ = 0;
    engine::Vec2 touchPoint_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* frontBoard_ = nullptr;
    engine::Sprite* starfish_ = nullptr;
    engine::LabelTTF* starLabel_ = nullptr;
    engine::Sprite* close_ = nullptr;
    SettingPanel* panel_ = nullptr;
};
