// The tracing half of the number tracing: setting a digit up and the rule applied to every finger
// movement (follow the checkpoints, paint, complain about a wrong way, break the stroke of 1 and 4,
// detect completion).
#include <algorithm>
#include <string>

#include "Classes/P1_number_paint.h"
#include "Classes/P1_number_paths.h"
#include "Classes/P1_number_view.h"
#include "Classes/SceneKit.h"
#include "Classes/SettingPanel.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StampBatch.h"

using namespace engine;
namespace paths = P1_number_paths;

namespace {
constexpr int kTraceZ = 50;
constexpr int kDottedZ = 5;
constexpr uint8_t kDottedOpacity = 150;
constexpr float kMarkerScale = 2.0f;
// Seconds from one start of the drag sound until onPath may start it again, unless breakStroke
// clears the gate sooner.
constexpr float kDragSoundGate = 14.0f;
constexpr float kWrongWayGate = 5.0f;

Vec2 design(paths::Point p) {
    // The leading :: is needed: inside this namespace a plain design finds only the one-argument
    // overload, which hides the global one taking two coordinates.
    return ::design(p.x, p.y);
}

// A whole number drawn uniformly from the range: random modulo its width, plus its start.
int randomIn(P1_number_paint::Range r) {
    // The + 1 makes both ends reachable: from -3 to 3 the width is 7, so a draw of 0 gives -3 and
    // a draw of 6 gives 3.
    return randomBelow(r.to - r.from + 1) + r.from;
}
}  // namespace

Vec2 P1_number_view::getCheckpoint(int i) const {
    return i >= 0 && i < kCheckpointSlots ? table_[i] : Vec2();
}

Sprite* P1_number_view::getMarker(int i) const {
    return i >= 0 && i < kMarkerSlots ? markers_[i] : nullptr;
}

Sprite* P1_number_view::getArrow(int row) const {
    return row >= 0 && row < kArrowSlots ? arrows_[row] : nullptr;
}

std::optional<Vec2> P1_number_view::getPaintDot(int list, int index) const {
    if (list < 0 || list >= kPaintLists || index < 1 || index >= paintSlots_ || !paint_) return std::nullopt;
    // Stamps lie movement by movement, one for each list in turn, and index starts at 1 because
    // paintDots counts before it paints. With 3 lists, index 2 of list 1 is stamp (2 - 1) * 3 + 1
    // = 4.
    const int stamp = (index - 1) * kPaintLists + list;
    if (stamp >= paint_->count()) return std::nullopt;
    return paint_->pointAt(stamp);
}

void P1_number_view::setPaintCapacity(int slots) {
    ENGINE_ASSERT(white_dot == 0, "paint lists resized while dots are painted");
    ENGINE_ASSERT(slots >= 1, "a paint list needs slot 0");
    if (white_dot != 0 || slots < 1 || !paint_) return;
    // Slot 0 holds no dot, so the batch needs room for slots - 1 movements. paintSlots_ changes
    // only when the batch accepts the size, which keeps the limit tested in paintDots in step with
    // it.
    if (paint_->setCapacity((slots - 1) * kPaintLists)) paintSlots_ = slots;
}

// --- setting a digit up ------------------------------------------------------------------------

void P1_number_view::p1_set_hide_img_var(float) {
    // Must run before p1_create_next_no, which places the markers and the guide from table_ and
    // count_.
    const paths::Point* points = paths::checkpoints(digit_);
    const int n = paths::checkpointCount(digit_);
    for (int i = 0; i < n && i < kCheckpointSlots; ++i) table_[i] = design(points[i]);
    count_ = std::min(n, kCheckpointSlots);
}

void P1_number_view::p1_create_next_no(float) {
    for (int row = 0; row < paths::kArrowCount && row < kArrowSlots; ++row) {
        const paths::Arrow& a = paths::arrows[row];
        if (a.digit != digit_) continue;
        Sprite* arrow = Sprite::create(a.image);
        arrow->setPosition(design(a.point));
        arrow->setScale(POSX, POSY);
        arrow->setRotation(a.rotation);
        arrow->setFlipX(a.mirrorX);
        arrow->setFlipY(a.mirrorY);
        addChild(arrow, kTraceZ);
        // Stored under the row of the whole arrow table, so p1_hide_arrow_indication can find it
        // again by the same row.
        arrows_[row] = arrow;
    }

    for (int i = 0; i < count_ && i < kMarkerSlots; ++i) {
        Sprite* marker = Sprite::create("p1_yellow_button.png");
        marker->setScale(kMarkerScale * SCALE_AVG);
        marker->setPosition(table_[i]);
        addChild(marker, kTraceZ);
        // The markers stay hidden: they serve as the hit areas that markerContains tests.
        marker->setVisible(false);
        markers_[i] = marker;
    }

    dotted_ = Sprite::create("p1_img_dot_" + std::to_string(digit_) + ".png");
    dotted_->setPosition(design(paths::kDottedDigitCentre));
    dotted_->setScale(POSX, POSY);
    addChild(dotted_, kDottedZ);
    dotted_->setOpacity(kDottedOpacity);

    if (count_ > 0) guide_->setPosition(table_[0]);
}

void P1_number_view::p1_hide_arrow_indication(float) {
    if (digit_ < 0 || digit_ >= paths::kDigitCount) return;
    for (int row = 0; row < paths::kArrowCount && row < kArrowSlots; ++row)
        if (paths::arrows[row].digit == digit_ && arrows_[row]) park(arrows_[row]);
}

void P1_number_view::p1_sound_flage(float) {
    dragSound_ = false;
}

void P1_number_view::clearDragSound() {
    dragSound_ = false;
    // The pending timer has to go too, or it would fire during the next stroke and open the gate
    // in the middle of a newly started sound.
    unschedule(&P1_number_view::p1_sound_flage);
}

void P1_number_view::wrong_vocal_start(float) {
    unschedule(&P1_number_view::wrong_vocal_start);
    wrongWay_ = false;
}

// --- the movement rule -------------------------------------------------------------------------

bool P1_number_view::markerContains(int i, Vec2 point) const {
    // A number past the last checkpoint is simply not hit, so touchesMoved may ask for check_point
    // + 1 while standing on the last one.
    if (i < 0 || i >= count_ || i >= kMarkerSlots || !markers_[i]) return false;
    return markers_[i]->boundingBox().containsPoint(point);
}

void P1_number_view::touchesMoved(const std::vector<Touch*>& touches) {
    const auto point = firstTouchIn(this, touches);
    if (!point) return;
    touchPoint_ = *point;
    // While the guide is not held, a movement only updates touchPoint_: no painting, no complaint,
    // no progress.
    if (!boll_touch) return;

    next_->setVisible(false);
    reset_->setVisible(false);
    if (panel_) panel_->HideSettingPanel();

    if (markerContains(check_point, touchPoint_))
        onPath();
    else
        offPath();

    // The last checkpoint was reached by an earlier movement: this one completes the digit.
    if (count_ == check_point + 1) completeDigit();

    // One movement advances by one checkpoint at most, and only to the next in order, so a finger
    // that jumps ahead gains nothing. With 6 checkpoints, entering marker 5 sets check_point to 5,
    // and the movement after that completes the digit.
    if (markerContains(check_point + 1, touchPoint_)) check_point += 1;

    // This test must follow the advance above. breakStroke leaves check_point of a 4 at the end of
    // its first stroke, so the test matches again on the next held movement unless that movement
    // has just reached the following marker.
    if (digit_ == 4 && check_point == paths::kDigit4FirstStrokeEnd)
        breakStroke(paths::kDigit4SecondStrokeGuide, paths::kDigit4FirstStrokeEnd);
    if (digit_ == 1 && check_point == paths::kDigit1FirstStrokeEnd)
        breakStroke(paths::kDigit1SecondStrokeGuide, paths::kDigit1SecondStrokeCheckpoint);
}

void P1_number_view::onPath() {
    // Back on the path: the complaint is cut short and its timer dropped, so the next slip is
    // announced at once and no old timer reopens the gate early.
    if (wrongWay_) {
        audio()->stopAllEffects();
        wrongWay_ = false;
        unschedule(&P1_number_view::wrong_vocal_start);
    }
    if (!dragSound_) {
        dragSound_ = true;
        audio()->playEffect("Button drag on number new.mp3");
        scheduleOnce(&P1_number_view::p1_sound_flage, kDragSoundGate);
    }
    // A running action would go on moving the guide away from the finger, so it is stopped before
    // the position is set.
    guide_->stopAllActions();
    guide_->setPosition(touchPoint_);
    paintDots(touchPoint_);
}

void P1_number_view::offPath() {
    // The first wrong movement speaks; later ones stay silent until the gate time is over or the
    // finger returns to the path. The guide stays where it was.
    if (wrongWay_) return;
    unschedule(&P1_number_view::wrong_vocal_start);
    wrongWay_ = true;
    audio()->playEffect("that's a wrong way.mp3");
    scheduleOnce(&P1_number_view::wrong_vocal_start, kWrongWayGate);
}

void P1_number_view::paintDots(Vec2 at) {
    // Full lists: the tracing goes on, it only stops leaving new dots.
    if (white_dot + 1 >= paintSlots_) return;
    // white_dot counts movements, not stamps. With paintSlots_ at 3 it reaches 1 and 2 and then
    // the guard above stops it, which matches a batch sized for slots - 1 movements.
    white_dot += 1;
    for (const P1_number_paint::Offsets& range : P1_number_paint::kLists) {
        // Two separate statements: the x offset is drawn before the y offset.
        const float dx = static_cast<float>(randomIn(range.x));
        const float dy = static_cast<float>(randomIn(range.y));
        paint_->add(at + Vec2(dx * POSX, dy * POSY));
    }
}

void P1_number_view::completeDigit() {
    // Clearing this makes later movements return early, so the three timers below are not started
    // a second time for the same digit.
    boll_touch = false;
    setTouchEnabled(false);
    if (dragSound_) audio()->stopAllEffects();
    scheduleOnce(&P1_number_view::p1_hide_arrow_indication, 0.5f);
    scheduleOnce(&P1_number_view::p1_done_no, 1.0f);
    scheduleOnce(&P1_number_view::p1_start_touch, 2.8f);
}

// The first stroke is done: the guide waits at the start of the second one until it is touched again.
void P1_number_view::breakStroke(int guideCheckpoint, int nextCheckpoint) {
    // The index is not checked here, so the caller must pass a checkpoint inside table_.
    guide_->setPosition(table_[guideCheckpoint]);
    check_point = nextCheckpoint;
    boll_touch = false;
    if (dragSound_) {
        // With the gate open again, the second stroke starts its own drag sound on its first
        // movement along the path.
        clearDragSound();
        audio()->stopAllEffects();
    }
}
