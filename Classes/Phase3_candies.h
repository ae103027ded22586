// Activity 3: a vacuum cleaner's tube hangs from a pipe at the upper right; fifty candies of four
// kinds drift across the screen; the panel at the top shows the kind to collect and how many. The
// child drags the nozzle over the candies: a candy of the asked kind is sucked in, a bulge runs up
// the tube and the candy lands on the panel's next silhouette; a candy of another kind shakes and a
// try-again line plays. A full panel is cheered, and 4 s later a new game starts.
//
// One class in two source files: Phase3_candies.cpp is the scene (layout, candies, collecting, the
// panel, completion, voices); Phase3_candies_tube.cpp is the physics (the tube of 29 links and the
// nozzle on their joints, the rising rest point, the walls, grabbing, dragging, letting go). The
// rules and tables (the nozzle's turn, the voice lines and their gates, the sparkle colours) are in
// Phase3_candies_rules.
//
// A candy keeps its state in its sprite: tag = its kind when that is the asked kind, else 0; scale
// 0 = hidden, SCALE_AVG = visible and collectable, 0.95 * SCALE_AVG = being sucked in; opacity 255
// = normal, 254 = taken or cooling down after a wrong touch.
#pragma once

#include <array>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/PhysicsWorld.h"
#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class LabelBMFont;
class Sprite;
class Touch;
}  // namespace engine

class Phase3_candies : public SceneFrame<Phase3_candies> {
public:
    static constexpr int kCandies = 50;
    static constexpr int kFirstShown = 15;  // candies 1..15 are visible from the start
    static constexpr int kLinks = 29;
    static constexpr int kMaxRequired = 9;
    static constexpr int kLinkTag = 500;  // link k has tag 500 + k
    static constexpr int kNozzleTag = 3333;
    static constexpr uint8_t kTaken = 254;  // candy opacity: taken, or cooling down after a wrong touch

    bool init() override;
    void update(float dt) override;
    // The physics debug view, in the layer's own draw step (under the background in play).
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

    // Grabs the nozzle; the close button.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    // Drags and turns the nozzle; the mouth takes or rejects the candies it meets.
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    // Lets the nozzle go where the finger lifts.
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The back key does nothing here (the settings panel takes it).
    void keyBackClicked() override {}

    // --- the game's call-backs ------------------------------------------------------------------
    void start_vocal(float dt = 0);
    // One drift step of a candy: to a random point, turning once, then the next step.
    void MoveToRandomPos(engine::Node* candy);
    // One step of the nozzle's rising rest point (every 0.1 s, 16 calls); the walls on the 15th.
    void SetPositionOfChain(float dt = 0);
    // A voice line for a right or a wrong candy, through the voice gate.
    void Play_Vocal_Sound(bool right);
    // Opens the voice gate.
    void Set_Sound_Pool_Available(float dt = 0);
    // Sends one collected candy out of the pipe to the panel's next silhouette.
    void Candy_Generate_For_Pannel();
    // A sparkle burst in the asked kind's colours at the node.
    void CandyParticleSet(engine::Node* node);
    // Completion once every required candy has been sent: cheers, and a new game 4 s later.
    void Check_For_View_Completed();
    // A new game in a new scene, through a 4 s fade.
    void ReplayPhase(float dt = 0);

    // --- state, for the host's tools and the tests (pointers are weak) -------------------------
    int getRequiredCount() const { return required_; }
    int getTargetKind() const { return targetKind_; }
    int getCollectedCount() const { return collected_; }
    int getPanelIndex() const { return panelIndex_; }
    int getVisibleTargetCount() const { return visibleTargets_; }
    bool isVoiceGateOpen() const { return voiceGate_; }
    bool isCompleted() const { return completed_; }
    bool wasDraggedOnce() const { return draggedOnce_; }
    // Candy j (1..50), silhouette i (1..required), link k (0..28); null out of range.
    engine::Sprite* getCandy(int j) const;
    engine::Sprite* getSilhouette(int i) const;
    engine::Sprite* getLink(int k) const;
    // The candies sent to the panel, in the order they were sent.
    const std::vector<engine::Sprite*>& getPanelCandies() const { return panelCandies_; }
    engine::Sprite* getNozzle() const { return nozzle_; }
    // The mouth point (red marker) and the point inside the nozzle (green marker).
    engine::Sprite* getMouthMarker() const { return mouth_; }
    engine::Sprite* getInnerMarker() const { return inner_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::Sprite* getHandHint() const { return hand_; }
    engine::Sprite* getCounterPlate() const { return plate_; }
    engine::LabelBMFont* getCounterLabel() const { return counter_; }
    SettingPanel* getSettingPanel() const { return panel_; }
    PhysicsWorld& physics() { return physics_; }
    b2Body* getNozzleBody() const { return nozzleBody_; }
    b2Vec2 getRestPoint() const { return restPoint_; }
    // Whether the walls around the play area have been built.
    bool hasWalls() const { return walls_ != nullptr; }

private:
    // --- the scene (Phase3_candies.cpp) ----------------------------------------------------------
    void buildBackdrop();
    void buildCounterAndPanel();
    void buildCandies();
    void buildHintAndBorder();
    // The mouth at P1 (P2 inside the nozzle), both in the layer: every candy it meets.
    void mouthMeetsCandies(engine::Vec2 p1, engine::Vec2 p2);
    void takeCandy(engine::Sprite* candy, engine::Vec2 p1, engine::Vec2 p2);
    void rejectCandy(engine::Sprite* candy);
    void runBulge();
    void showOneHiddenTarget();

    // --- the tube (Phase3_candies_tube.cpp) ------------------------------------------------------
    void buildTube();
    void buildWalls();
    void grabNozzle(engine::Vec2 at);
    void dragNozzle(engine::Vec2 to);
    void releaseNozzle(engine::Vec2 at);
    // The two markers' points in the layer.
    engine::Vec2 markerInLayer(const engine::Sprite* marker) const;

    int required_ = 0;
    int targetKind_ = 1;
    int panelIndex_ = 1;
    int collected_ = 0;
    int visibleTargets_ = 0;
    bool voiceGate_ = true;
    unsigned voiceSound_ = 0;
    unsigned vacuumSound_ = 0;
    bool completed_ = false;
    bool draggedOnce_ = false;

    engine::Sprite* close_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::LabelBMFont* counter_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    SettingPanel* panel_ = nullptr;
    std::array<engine::Sprite*, kCandies + 1> candies_{};          // 1-based
    std::array<engine::Sprite*, kMaxRequired + 1> silhouettes_{};  // 1-based
    std::vector<engine::Sprite*> panelCandies_;

    PhysicsWorld physics_;
    std::array<engine::Sprite*, kLinks> links_{};
    engine::Sprite* nozzle_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* inner_ = nullptr;
    b2Body* nozzleBody_ = nullptr;
    b2Body* walls_ = nullptr;
    b2Vec2 restPoint_{0, 0};
    float risingHeight_ = 500;
    int chainCalls_ = 0;
};
