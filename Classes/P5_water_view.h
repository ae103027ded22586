// Activity 5: the child feeds a whale with a slingshot on a boat, as many pellets as the number in
// the whale's thought cloud. Each pellet jumps from the basket onto the rubber band; the child grabs
// it and pulls the band down: ten frames or more and the pellet flies into the whale's mouth, a
// numbered hen flies down to its seat in the sky and the count is spoken; less and the pellet drops
// into the water; pulling upwards throws it away. When the hens match the number the whale is
// happy, the hens fly off and a new number comes.
//
// One class in two source files: P5_water_view.cpp is the scene (layout, ambient motion, the pellet
// flow, feeding, winning and the next game); P5_water_view_sling.cpp is the slingshot (the frame
// stepper that follows the finger and the release). The numbers are data in P5_water_view_tables.h.
//
// The band is a picture animation driven by the finger, not physics: each touch movement shows one
// band frame ("p5_rubber_1 (D).png" pulling down, "p5_rubber_up_1 (U).png" pulling up) and puts the
// pellet at that frame's point. The stepper keeps its last finger point in the globals difx, dify
// (band pixels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/P5_water_view_tables.h"
#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class LabelTTF;
class SkeletonNode;
class Sprite;
class Touch;
}  // namespace engine

class P5_water_view : public SceneFrame<P5_water_view> {
public:
    static constexpr int kPellets = P5_water_view_tables::kPellets;
    static constexpr int kHens = P5_water_view_tables::kHens;

    // The slingshot: 0 idle, 1 pellet grabbed, 2 pellet ready on the band.
    enum SlingState { kIdle = 0, kGrabbed = 1, kReady = 2 };
    // Which way the finger has taken the band.
    enum class Lock { None, Up, Down };

    ~P5_water_view() override;
    bool init() override;
    void onExit() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    // The frame stepper (P5_water_view_sling.cpp).
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    // The release (P5_water_view_sling.cpp).
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The back key does nothing in this scene.
    void keyBackClicked() override {}

    // --- call-backs of the scene ------------------------------------------------------------------
    // The opening voice.
    void start_vocal(float dt = 0);
    // A fresh basket of seven pellets; the first jumps onto the band after 1 s.
    void p5_create_food(float dt = 0);
    // The current pellet jumps onto the band.
    void p5_set_food_on_rubber(float dt = 0);
    // Draws the target and shows it in the thought cloud.
    void p5_rand_popup_print_no(float dt = 0);
    // A full pull: the whale eats, the next hen flies to its seat and the count is spoken.
    void p5_set_eat_animation(float dt = 0);
    // After a throw: the next pellet, the splash or the fed count, and the win.
    void p5_set_zorder_food(float dt = 0);
    // A praise line.
    void p5_APPRECIATION(float dt = 0);
    // The celebration: the whale rejoices, the hens fly away.
    void p5_fly_bird_aftr_complete(float dt = 0);
    // The next game.
    void p5_Play_Again(float dt = 0);
    // The hand shows how to pull.
    void p5_show_indication(float dt = 0);
    // The whale's spout.
    void p5_fish_nose_particle(float dt = 0);
    // Touches on again after a release.
    void p5_start_touch(float dt = 0);

    // --- state, for the host's tools and the tests (pointers are weak) ----------------------------
    int getTarget() const { return target_; }
    int getFedCount() const { return fed_; }
    int getPelletIndex() const { return index_; }
    SlingState getSlingState() const { return state_; }
    Lock getLock() const { return lock_; }
    int getDownFrame() const { return down_; }
    int getUpFrame() const { return up_; }
    // The band picture on show ("p5_rubber_1 (1).png", "p5_rubber_up_1 (15).png" ...; empty when
    // it is none of the band frames).
    std::string getBandFrame() const;
    // Pellet n of the basket (null when there is none), and the one in play.
    engine::Sprite* getPellet(int n) const { return n >= 0 && n < kPellets ? pellets_[n] : nullptr; }
    engine::Sprite* getCurrentPellet() const { return getPellet(index_); }
    engine::Sprite* getBand() const { return band_; }
    engine::Sprite* getBoat() const { return boat_; }
    engine::Sprite* getThoughtCloud() const { return thought_; }
    engine::LabelTTF* getNumberLabel() const { return number_; }
    engine::SkeletonNode* getWhale() const { return whale_; }
    engine::SkeletonNode* getHen(int k) const { return k >= 0 && k < kHens ? hens_[k] : nullptr; }
    engine::LabelTTF* getHenLabel(int k) const { return k >= 0 && k < kHens ? henLabels_[k] : nullptr; }
    engine::Sprite* getHintHand() const { return hand_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::Sprite* getWater() const { return water_; }
    engine::Sprite* getRipple() const { return ripple_; }
    engine::Sprite* getRing(int i) const { return i >= 0 && i < 2 ? rings_[i] : nullptr; }
    engine::Sprite* getCloud(int i) const { return i >= 0 && i < 3 ? clouds_[i] : nullptr; }
    SettingPanel* getSettingPanel() const { return panel_; }
    // The design point above seat k where hen k waits.
    static engine::Vec2 henWaitingPoint(int k);
    static engine::Vec2 henSeat(int k);

private:
    void buildSea();
    void buildSky();
    void buildBoat();
    void buildCharacters();
    void runHint();

    // The frame stepper's steps (P5_water_view_sling.cpp).
    void stepBand(engine::Vec2 bandPoint);
    void letGo();
    void showDownFrame(int f);
    void showUpFrame(int f);
    void setPelletZ(int z);
    void removePellets();
    void win();

    int target_ = 0;
    int index_ = 0;
    int fed_ = 0;
    SlingState state_ = kIdle;
    int down_ = 1;
    int up_ = P5_water_view_tables::kUpStart;
    Lock lock_ = Lock::None;
    // Between a throw's release and its consequence the pellet is in flight and cannot be grabbed.
    bool throwing_ = false;
    unsigned seaSound_ = 0;

    engine::Sprite* water_ = nullptr;
    engine::Sprite* ripple_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    std::array<engine::Sprite*, 3> clouds_{};
    engine::Sprite* boat_ = nullptr;
    std::array<engine::Sprite*, 2> rings_{};
    engine::Sprite* band_ = nullptr;
    std::array<engine::Sprite*, kPellets> pellets_{};
    engine::Sprite* thought_ = nullptr;
    engine::LabelTTF* number_ = nullptr;
    engine::SkeletonNode* whale_ = nullptr;
    std::array<engine::SkeletonNode*, kHens> hens_{};
    std::array<engine::LabelTTF*, kHens> henLabels_{};
    engine::Sprite* close_ = nullptr;
    SettingPanel* panel_ = nullptr;
};
