// Activity 7: a hungry animal (fox, zebra or bear, in turn) comes up to a table; a slice of bread
// slides in on a plate showing three to six food shadows. The child drags the foods from the panel
// on the left onto the bread, each onto its own shadow; when every shadow is filled the bread
// wobbles and a hand shows the way to the animal's mouth. The animal eats, plate and animal leave,
// and 5 s later the next animal starts a new turn in a new scene.
//
// One turn is one layer. The global `animal` (1 fox, 2 zebra, 3 bear) picks the animal and survives
// the scene change; redirect advances it. The animals' tables are in P7_food_view_tables.h.
#pragma once

#include <array>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class MenuItemImage;
class ParticleSystem;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class P7_food_view : public SceneFrame<P7_food_view> {
public:
    static constexpr int kFoods = 6;
    static constexpr int kCloseTag = 102;

    // Clears particle1 when it still points at this turn's burst.
    ~P7_food_view() override;
    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // Stops all sound effects (the settings panel takes the key too).
    void keyBackClicked() override;

    // --- call-backs by the game's names ---------------------------------------------------------
    void start_vocal(float dt = 0);
    void touch_Enable(float dt = 0);
    // A praise line (one of six), at most one a second.
    void correct_appri(float dt = 0);
    // A try-again line (one of five), at most one in 1.5 s.
    void wrong_appri(float dt = 0);
    void correct_sound_call(float dt = 0);
    void wrong_sound_call(float dt = 0);
    void manage_anim_call(float dt = 0);
    // The random expressions of the fox, the zebra and the bear (every 5 s).
    void randomExpression(float dt = 0);
    void randomExpressionzibra(float dt = 0);
    void randomExpressionbear(float dt = 0);
    // The slot permutation: redraws slot `index` (1 to 6); checks the pairs and redraws repeats
    // until every slot holds another food.
    void random_array_set(int index);
    void random_array_check();
    // The next animal (after the bear, the fox) in a new scene, at once.
    void redirect(float dt = 0);
    void menu_Action(engine::Node* button);

    // --- what the child sees, for the host's tools and the tests (pointers are weak) ------------
    // Food k (1 to 6) in the panel and its drag copy; null for another k.
    engine::Sprite* getFood(int k) const { return valid(k) ? foods_[k - 1] : nullptr; }
    engine::Sprite* getDragCopy(int k) const { return valid(k) ? dragCopies_[k - 1] : nullptr; }
    // The shadow and the small food of bread slot s (1 to 6), children of the bread.
    engine::Sprite* getShadow(int s) const { return valid(s) ? shadows_[s - 1] : nullptr; }
    engine::Sprite* getSmallFood(int s) const { return valid(s) ? smallFoods_[s - 1] : nullptr; }
    // Food number of bread slot s (1 to 6), 0 for another s.
    int getSlotFood(int s) const { return valid(s) ? slot_food_[s - 1] : 0; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getBread() const { return bread_; }
    engine::Sprite* getPlate() const { return plate_; }
    engine::Sprite* getDropZone() const { return dropZone_; }
    engine::Sprite* getMouthPoint() const { return mouthPoint_; }
    engine::Sprite* getMouthZone() const { return mouthZone_; }
    engine::Sprite* getHand() const { return hand_; }
    engine::SkeletonNode* getAnimal() const { return animal_; }
    engine::MenuItemImage* getCloseButton() const { return close_; }
    SettingPanel* getSettingPanel() const { return panel_; }
    engine::ParticleSystem* getToolParticles() const { return toolParticles_; }
    engine::ParticleSystem* getEatingParticles() const { return eatingParticles_; }
    engine::ParticleSystem* getCompleteParticles() const { return completeParticles_; }

    int getSlotVariant() const { return slot_variant_; }
    // Shadows the bread shows this turn: slot_variant + 2.
    int getShownSlots() const { return slot_variant_ + 2; }
    int getPlacedCount() const { return placed_count_; }
    int getSelectedFood() const { return selected_food_; }
    bool isDraggingBread() const { return dragging_bread_; }
    bool isBreadFull() const { return bread_full_; }
    bool isBreadEaten() const { return placed_count_ > getShownSlots(); }
    float getBreadScaleFactor() const { return breadScale_; }
    // The bread scale factor for a dragged bread at y (design units).
    static float breadScaleAt(float y);

private:
    static bool valid(int n) { return n >= 1 && n <= kFoods; }

    void buildBackdrop();
    void buildBreadAndPlate();
    void buildFoods();
    void buildSlots();
    void buildMarkersAndParticles();
    void buildAnimal();
    void buildButtons();

    void playExpression(int expected);
    void playRefusal();
    void returnBread();
    // The dragged food goes back to the panel: its copy hidden, the panel food shown.
    void returnFood(int k);
    void dropFood();
    void eat();
    void showFull();

    engine::Vec2 touchPoint_;
    int selected_food_ = 0;
    int placed_count_ = 0;
    int slot_variant_ = 1;
    std::array<int, kFoods> slot_food_{};
    bool dragging_bread_ = false;
    bool bread_full_ = false;
    bool refusal_ok_ = true;
    bool praise_ok_ = true;
    bool wrong_ok_ = true;
    int last_expression_ = 0;
    float breadScale_ = 1.0f;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    engine::Sprite* bread_ = nullptr;
    engine::Sprite* dropZone_ = nullptr;
    engine::Sprite* mouthPoint_ = nullptr;
    engine::Sprite* mouthZone_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    std::array<engine::Sprite*, kFoods> foods_{};
    std::array<engine::Sprite*, kFoods> dragCopies_{};
    std::array<engine::Sprite*, kFoods> shadows_{};
    std::array<engine::Sprite*, kFoods> smallFoods_{};
    engine::SkeletonNode* animal_ = nullptr;
    engine::MenuItemImage* close_ = nullptr;
    SettingPanel* panel_ = nullptr;
    engine::ParticleSystem* toolParticles_ = nullptr;
    engine::ParticleSystem* completeParticles_ = nullptr;
    engine::ParticleSystem* eatingParticles_ = nullptr;
    engine::ParticleSystem* noDone_ = nullptr;
};
