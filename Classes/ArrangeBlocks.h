// Activity 4: five number blocks, each with two windows, wait in a side panel on the left. The child
// drags them into the play area, where they fall and stack (Box2D), and builds a tower in increasing
// order: the smallest number on the floor, the next on top of it, and so on. A block standing at its
// height in the tower lights its windows, but only once the block below it is lit. When all five
// stand, a bear, a rabbit and an elephant peek out of three windows, the child is praised, and the
// next-step button (after the last step, the settings panel's next-activity button) pulses.
//
// Four steps (the global stepNo) carry the numbers 1-5, 6-10, 11-15 and 16-20. The blocks, the
// tower and the outlines are data in ArrangeBlocks_blocks.h.
//
// A block gets its body when it is first touched, made from the shape "P4_block<k+1>" of
// "blockShape.plist". A dragged block hangs from a mouse joint, keeps upright, and meets only the
// walls of the dragged block (it passes through the resting blocks); let go, it meets the resting
// blocks and the floor again. A block let go outside the play area goes back to its panel slot
// and loses its body.
#pragma once

#include <array>
#include <vector>

#include "Classes/ArrangeBlocks_blocks.h"
#include "Classes/PhysicsWorld.h"
#include "Classes/SceneFrame.h"
#include "engine/action/Animation.h"

class SettingPanel;
namespace engine {
class LabelBMFont;
class ParticleSystem;
class Sprite;
class Touch;
}  // namespace engine

class ArrangeBlocks : public SceneFrame<ArrangeBlocks> {
public:
    static constexpr int kBlocks = ArrangeBlocks_blocks::kBlocks;
    static constexpr int kSteps = ArrangeBlocks_blocks::kSteps;
    // The animals, in the order their blocks are drawn.
    enum Animal { kBear, kRabbit, kElephant, kAnimals };
    // Light window w (0, 1) of block k has tag kWindowTag + k.
    static constexpr int kWindowTag = 100;

    bool init() override;
    void update(float dt) override;
    // The world's debug view, drawn before the children (the background covers it in play).
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A touch the system takes away ends like a lifted finger (no block is left hanging).
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The back key does nothing here (the settings panel takes it).
    void keyBackClicked() override {}

    // --- call-backs by the game's names ---------------------------------------------------------
    void start_vocal(float dt = 0);
    // The animals come out of their windows and go back in; the cheer.
    void animalOUT(float dt = 0);
    // Lights the three animals' windows again.
    void window_visible(float dt = 0);
    // The praise, the particles and the pulse of the button that leads on.
    void complete_particle(float dt = 0);
    // The next spoken number is allowed again.
    void setSoundFlag(float dt = 0);

    // --- what the child sees, for the host's tools and the tests (pointers are weak) ------------
    static bool valid(int k) { return k >= 0 && k < kBlocks; }
    engine::Sprite* getBlock(int k) const { return valid(k) ? blocks_[k].sprite : nullptr; }
    engine::LabelBMFont* getLabel(int k) const { return valid(k) ? blocks_[k].label : nullptr; }
    engine::Sprite* getLightWindow(int k, int w) const {
        return valid(k) && (w == 0 || w == 1) ? blocks_[k].windows[w] : nullptr;
    }
    // Block k's body, null while it waits in the panel.
    b2Body* getBody(int k) const { return valid(k) ? blocks_[k].body : nullptr; }
    // The number block k carries: getFirstNumber() + k + 1.
    int getNumber(int k) const { return first_ + k + 1; }
    // F: 0, 5, 10 or 15 for steps 1 to 4.
    int getFirstNumber() const { return first_; }
    // The panel slot (0 to 4) block k starts in.
    int getStartSlot(int k) const { return valid(k) ? blocks_[k].slot : -1; }
    bool isPlaced(int k) const { return valid(k) && blocks_[k].placed; }
    bool isPicked(int k) const { return valid(k) && blocks_[k].picked; }
    // The block whose window animal a looks out of.
    int getAnimalBlock(Animal a) const { return animalBlocks_[a]; }
    engine::Sprite* getAnimal(Animal a) const { return animals_[a]; }
    int getMovedBlock() const { return moved_; }
    bool isDragging() const { return dragging_; }
    bool isCompletionScheduled() const { return completion_; }
    engine::Sprite* getNextStepButton() const { return next_; }
    engine::Sprite* getRestartButton() const { return restart_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getBorder() const { return border_; }
    engine::Sprite* getSidePanel() const { return sidePanel_; }
    SettingPanel* getSettingPanel() const { return panel_; }
    engine::ParticleSystem* getCompleteParticles() const { return particles_; }
    PhysicsWorld& physics() { return physics_; }

private:
    struct Block {
        engine::Sprite* sprite = nullptr;
        engine::LabelBMFont* label = nullptr;
        std::array<engine::Sprite*, 2> windows{};
        b2Body* body = nullptr;
        int slot = 0;
        bool picked = false;
        bool placed = false;
    };

    void buildWorld();
    void buildScene();
    void buildBlocks();
    void buildAnimals();
    void drawStart();

    void pickUp(int k);
    void startDrag(int k, engine::Vec2 touch);
    // The placed rule for every block; with sounds from the frame update, without on touch end.
    void evaluate(bool withSounds);
    void showWindows(int k, bool shown);
    // The moved block back to its panel slot, without its body.
    void returnToPanel(int k);
    // The panel and the two buttons, shown or hidden together.
    void showControls(bool shown);
    // The block's size in the panel and once it is in play.
    void setPanelScale(engine::Node* block) const;
    void setPlayScale(engine::Node* block) const;

    PhysicsWorld physics_;
    b2Body* dragAnchor_ = nullptr;

    int first_ = 0;
    std::array<Block, kBlocks> blocks_{};
    std::array<int, kAnimals> animalBlocks_{};
    std::array<engine::Sprite*, kAnimals> animals_{};
    std::array<engine::RefPtr<engine::Animation>, kAnimals> animations_{};
    int moved_ = -1;
    bool dragging_ = false;
    bool completion_ = false;
    bool numberSpoken_ = false;  // the spoken number waits for setSoundFlag

    engine::Sprite* background_ = nullptr;
    engine::Sprite* border_ = nullptr;
    engine::Sprite* next_ = nullptr;
    engine::Sprite* restart_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::Sprite* sidePanel_ = nullptr;
    engine::ParticleSystem* particles_ = nullptr;
    SettingPanel* panel_ = nullptr;
};
