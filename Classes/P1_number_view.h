// Activity 1: the child writes the digits 0 to 9 by dragging a yellow guide dot along a dotted
// picture of each digit, checkpoint by checkpoint, following the direction arrows.
//
// One class in two source files: P1_number_view.cpp is the scene (layout, buttons, the flow from
// digit to digit, completion, reveal and celebration); P1_number_view_trace.cpp is the tracing
// (setting a digit up and the rule applied to every finger movement). The digit geometry is data in
// P1_number_paths, the paint-dot offsets in P1_number_paint.h.
//
// The tracing state that other code may look at lives in globals: check_point (the checkpoint the
// finger must be on), white_dot (on-path movements painted so far), boll_touch (tracing active).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Classes/SceneFrame.h"

class SettingPanel;
namespace engine {
class Sprite;
class StampBatch;
class Touch;
}  // namespace engine

class P1_number_view : public SceneFrame<P1_number_view> {
public:
    static constexpr int kCheckpointSlots = 150;
    static constexpr int kMarkerSlots = 200;
    static constexpr int kArrowSlots = 32;
    static constexpr int kPaintSlots = 200000;  // per paint list; slot 0 is never filled
    static constexpr int kPaintLists = 3;

    bool init() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    // The movement rule of the tracing.
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // The back key does nothing in this scene.
    void keyBackClicked() override {}

    // --- one-shot call-backs of the scene ---------------------------------------------------
    // The opening voice.
    void start_vocal(float dt = 0);
    // Speaks the current digit ("p1_%d.mp3").
    void APPRECIATION(float dt = 0);
    // Touches on again after a button press or a completion.
    void p1_start_touch(float dt = 0);
    // Completion: praise, button pulses, sparkles; the celebration after 9.
    void p1_done_no(float dt = 0);
    // Reveal: the solid digit replaces the trace.
    void p1_original_no(float dt = 0);
    // Clearing before a digit is set up (wraps 10 to 0).
    void p1_hide_seq(float dt = 0);

    // --- tracing --------------------------------------------------------------------------------
    // Copies the current digit's checkpoints into the table and sets the count.
    void p1_set_hide_img_var(float dt = 0);
    // Arrows, checkpoint markers, dotted digit; the guide to checkpoint 0.
    void p1_create_next_no(float dt = 0);
    // Parks the current digit's arrows off-screen.
    void p1_hide_arrow_indication(float dt = 0);
    // Reopens the drag-sound gate.
    void p1_sound_flage(float dt = 0);
    // Reopens the wrong-way gate.
    void wrong_vocal_start(float dt = 0);

    // Gives each paint list `slots` slots (slot 0 unused, so slots - 1 dots per list). Only while
    // nothing is painted; the default is kPaintSlots.
    void setPaintCapacity(int slots);
    int getPaintCapacity() const { return paintSlots_; }

    // --- state, for the host's tools and the tests (pointers are weak) -------------------------
    int getCurrentDigit() const { return digit_; }
    int getCelebratedDigit() const { return celebrated_; }
    int getCheckpointCount() const { return count_; }
    engine::Vec2 getCheckpoint(int i) const;
    bool isDragSoundOn() const { return dragSound_; }
    bool isWrongWayOn() const { return wrongWay_; }
    engine::Vec2 getTouchPoint() const { return touchPoint_; }
    engine::Sprite* getGuide() const { return guide_; }
    engine::Sprite* getNextButton() const { return next_; }
    engine::Sprite* getResetButton() const { return reset_; }
    engine::Sprite* getCloseButton() const { return close_; }
    engine::Sprite* getNumberPicture() const { return number_; }
    engine::Sprite* getDottedDigit() const { return dotted_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getBoard() const { return board_; }
    engine::Sprite* getOverlay() const { return overlay_; }
    engine::Sprite* getCloud(int i) const { return i >= 0 && i < 3 ? clouds_[i] : nullptr; }
    SettingPanel* getSettingPanel() const { return panel_; }
    // Marker of checkpoint slot i, arrow of arrow-table row i (null when none was made).
    engine::Sprite* getMarker(int i) const;
    engine::Sprite* getArrow(int row) const;
    // The one node that draws every paint dot, in the order painted: A, B, C of each movement.
    engine::StampBatch* getPaint() const { return paint_; }
    // Where paint dot `index` of list 0 (A), 1 (B) or 2 (C) is; none when the slot is empty.
    std::optional<engine::Vec2> getPaintDot(int list, int index) const;

private:
    void buildBackdrop();
    void buildClouds();
    void buildButtons();
    void runNextSequence();
    void runResetSequence();
    // Removes the dots at indices 0 to white_dot of the three lists (every dot painted).
    void removePaintDots();
    // Parks the current markers, the dotted digit and the guide at (10000, 10000).
    void parkTrace();

    bool markerContains(int i, engine::Vec2 point) const;
    void onPath();
    void offPath();
    void completeDigit();
    void breakStroke(int guideCheckpoint, int nextCheckpoint);
    // Reopens the drag-sound gate now and drops its pending reopening (a timer left from an earlier
    // stroke would otherwise reopen it early).
    void clearDragSound();
    void paintDots(engine::Vec2 at);

    int digit_ = 0;
    int celebrated_ = 0;
    bool dragSound_ = false;
    bool wrongWay_ = false;
    engine::Vec2 touchPoint_;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* board_ = nullptr;
    engine::Sprite* overlay_ = nullptr;
    std::array<engine::Sprite*, 3> clouds_{};
    engine::Sprite* next_ = nullptr;
    engine::Sprite* reset_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::Sprite* guide_ = nullptr;
    engine::Sprite* number_ = nullptr;
    engine::Sprite* dotted_ = nullptr;
    SettingPanel* panel_ = nullptr;

    std::array<engine::Vec2, kCheckpointSlots> table_{};
    int count_ = 0;
    std::array<engine::Sprite*, kMarkerSlots> markers_{};
    std::array<engine::Sprite*, kArrowSlots> arrows_{};
    // The three lists in one array: the dots of movement k (slot k of each list) are stamps
    // 3(k - 1) to 3(k - 1) + 2.
    engine::StampBatch* paint_ = nullptr;
    int paintSlots_ = 0;
};
