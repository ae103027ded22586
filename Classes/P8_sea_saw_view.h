// Activity 8: balance the seesaw. The board character sits on one end of the plank with its number;
// the child drags numbered characters from the row below onto the two seats at the other end until
// the seated numbers add up to the board's. Each seating tilts the plank; a total above the board's
// tips it the other way with a try-again line; an equal total balances it with praise and
// particles, and the characters left in the row slide away. Seated characters can be lifted off
// until then. Picking a character up or tapping the board character speaks its number. The next
// button starts a fresh turn (a new layer) at any time but during a drag.
//
// Characters are skeletons ("char1" ... "char8"); each shows its number on a tag riding on its bone
// "Body" (a SkeletonSprite whose one child is the label). The characters' data and the points of
// the layout are in P8_sea_saw_layout.h.
#pragma once

#include <array>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
class SkeletonSprite;
namespace engine {
class ActionInterval;
class LabelTTF;
class MenuItemImage;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class P8_sea_saw_view : public SceneFrame<P8_sea_saw_view, VerticalFit::BottomLift> {
public:
    static constexpr int kCandidates = 4;

    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A drag the system cancels ends as a release that seats nothing.
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // Stops all sound effects (the settings panel takes the back key to the selection).
    void keyBackClicked() override;

    // --- the call-backs of the scene ------------------------------------------------------------
    void EnableTouch(float dt = 0);
    // Reopens the number voice.
    void playVoice(float dt = 0);
    // Gives the next candidate a row slot that no candidate of this turn has.
    void set_Randum_Position();
    // A number 1 to 8 that is neither the board's nor sub_number nor rest_number.
    int randumanima();
    // The idle animations: a random one of the character's five, once.
    void char_board_animation(float dt = 0);
    void char_1_animation(float dt = 0);
    void char_2_animation(float dt = 0);
    void char_3_animation(float dt = 0);
    void char_4_animation(float dt = 0);
    // A fresh turn: a new scene of this class, at once.
    void move_to_next();

    // --- what the child sees and the turn's state, for the host's tools and the tests ------------
    // Pointers are weak; candidates are 1 to 4, seats 1 and 2.
    int getTargetNumber() const { return target_number; }
    int getSubNumber() const { return sub_number; }
    int getRestNumber() const { return rest_number; }
    int getExtraNumber() const { return extra_number; }
    int getCandidateNumber(int candidate) const;
    int getCandidateSlot(int candidate) const;
    // The candidate's current node: in the row or dragged (a child of the layer) or seated (of
    // the plank); null for a number that is no candidate.
    engine::SkeletonNode* getCandidateNode(int candidate) const;
    // The candidate on the seat, 0 when it is free.
    int getSeat(int seat) const;
    int getPicked() const { return picked; }
    int getPlankTotal() const { return plank_total; }
    bool isDone() const { return done; }
    bool isVoiceOk() const { return voice_ok; }
    int getLastBoardAnimation() const { return last_board_animation; }
    engine::SkeletonNode* getBoardCharacter() const { return board_; }
    engine::Sprite* getPlank() const { return plank_; }
    engine::Sprite* getDropZone() const { return dropZone_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::MenuItemImage* getNextButton() const { return next_; }
    engine::Sprite* getLeaf(int i) const { return i >= 1 && i <= 2 ? leaves_[i - 1] : nullptr; }
    engine::SkeletonNode* getSun() const { return sun_; }
    SettingPanel* getSettingPanel() const { return panel_; }
    // The number tag riding on a character and its label (null when it has none).
    static SkeletonSprite* numberTag(const engine::SkeletonNode* character);
    static engine::LabelTTF* numberLabel(const engine::SkeletonNode* character);

    // Points of the layout: row slot 1 to 4 (layer space) and seat 1 or 2 (plank space).
    static engine::Vec2 rowSlotPoint(int slot);
    static engine::Vec2 seatPoint(int seat);

private:
    struct Candidate {
        int number = 0;
        int slot = 0;
        engine::SkeletonNode* node = nullptr;
    };
    // Where a label is: it is set up by place.
    enum class Place { Row, Board, PickedUp, Seat, BackInRow };

    void buildScenery();
    void buildClouds();
    void buildTreesAndLeaves();
    void buildBoardCharacter();
    void drawNumbers();
    void buildNextButton();
    void buildCandidates();

    engine::SkeletonNode* makeCharacter(int number) const;
    static SkeletonSprite* addNumberTag(engine::SkeletonNode* character, int number, Place place);
    static void adjustLabel(engine::LabelTTF* label, int number, Place place);
    void idleAnimation(int candidate);
    // Speaks the number unless a number voice is playing.
    void speakNumber(int number);

    bool inRow(int candidate) const;
    bool isSeated(int candidate) const;
    void liftFromPlank(int candidate);
    void pickFromRow(int candidate);
    // The end of the drag: the picked candidate is seated when the drop is accepted, else it goes
    // back to the row; `mayBeSeated` is false when the system cancelled the drag.
    void endDrag(bool mayBeSeated);
    void seat(int candidate);
    void verdict();
    void backToRow(int candidate);
    void completeBySeating(int seated);
    void completeByLifting(int returned, int stillSeated);
    void celebrate();
    void showControls();
    void hideControls();
    // Turns the plank with `turn`, which ends at `rotation`. A turn still under way is finished
    // first (settledPlankRotation), so each turn starts where the one before was heading.
    void turnPlank(engine::ActionInterval* turn, float rotation);
    float settledPlankRotation();

    int target_number = 0;
    int sub_number = 0;
    int rest_number = 0;
    int extra_number = 0;
    std::array<Candidate, kCandidates + 1> candidates_{};  // 1 to 4
    int given_slots = 0;                                   // candidates that have a slot
    int picked = 0;
    std::array<int, 2> seats_{};  // candidate on seat 1 and seat 2, 0 when free
    int last_seated = 0;
    int plank_total = 0;
    bool lifted_from_plank = false;
    bool lifted_from_row = false;
    bool done = false;
    bool voice_ok = true;
    int last_board_animation = 0;
    int dragFinger_ = 0;  // the finger that holds the picked candidate
    float plankHeading_ = 0;

    SettingPanel* panel_ = nullptr;
    engine::Sprite* plank_ = nullptr;
    engine::Sprite* dropZone_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::SkeletonNode* sun_ = nullptr;
    engine::SkeletonNode* board_ = nullptr;
    engine::MenuItemImage* next_ = nullptr;
    std::array<engine::Sprite*, 2> leaves_{};
};
