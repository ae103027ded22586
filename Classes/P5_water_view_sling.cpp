// The slingshot half of feed-the-whale: every movement of the finger that holds the pellet shows one
// band frame, and the release throws the pellet up, into the water or into the whale.
//
// The stepper counts movements, not distance: each movement that does not go up takes the band one
// down frame further (D), each one that goes up brings it one back. A movement above the band's rest
// line pulls it up instead (U). Which way the band went first locks it until it comes back to rest.
#include <algorithm>
#include <string>

#include "Classes/P5_water_view.h"
#include "Classes/SceneKit.h"
#include "Classes/SettingPanel.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;
namespace tables = P5_water_view_tables;

namespace {
constexpr int kPelletUpZ = 25;     // in front of the band
constexpr int kPelletDownZ = -24;  // behind it
constexpr float kBandFrameSeconds = 0.01f;
constexpr float kHenTimeScale = 0.8f;
constexpr float kRestLineY = 89;  // the pellet's height on the band at rest

std::string downFrame(int f) {
    return tables::kDownFrames[std::clamp(f, tables::kFirstDownFrame, tables::kLastDownFrame) - 1];
}
std::string upFrame(int f) {
    return tables::kUpFrames[std::clamp(f, tables::kFirstUpFrame, tables::kLastUpFrame) -
                             tables::kFirstUpFrame];
}

Vec2 point(tables::Point p) {
    return Vec2(p.x, p.y);
}

// The band snapping back: frames from `from` down to `to`, kBandFrameSeconds each.
Animate* snapBack(std::string (*frame)(int), int from, int to) {
    std::vector<std::string> files;
    for (int f = from; f >= to; --f) files.push_back(frame(f));
    return Animate::create(Animation::createWithFiles(files, kBandFrameSeconds));
}
}  // namespace

std::string P5_water_view::getBandFrame() const {
    const Texture2D* shown = band_ ? band_->getTexture() : nullptr;
    const TextureCache& cache = TextureCache::getInstance();
    for (int f = tables::kFirstDownFrame; f <= tables::kLastDownFrame; ++f)
        if (shown && cache.textureForKey(downFrame(f)) == shown) return downFrame(f);
    for (int f = tables::kFirstUpFrame; f <= tables::kLastUpFrame; ++f)
        if (shown && cache.textureForKey(upFrame(f)) == shown) return upFrame(f);
    return {};
}

void P5_water_view::showDownFrame(int f) {
    f = std::clamp(f, tables::kFirstDownFrame, tables::kLastDownFrame);
    band_->setTexture(downFrame(f));
    if (Sprite* pellet = getCurrentPellet()) pellet->setPosition(point(tables::kDownPellet[f - 1]));
}

void P5_water_view::showUpFrame(int f) {
    f = std::clamp(f, tables::kFirstUpFrame, tables::kLastUpFrame);
    band_->setTexture(upFrame(f));
    if (Sprite* pellet = getCurrentPellet(); pellet && f <= 16)
        pellet->setPosition(point(tables::kUpPellet[f - tables::kFirstUpFrame]));
}

void P5_water_view::touchesMoved(const std::vector<Touch*>& touches) {
    if (state_ != kGrabbed) return;
    if (panel_) panel_->HideSettingPanel();
    if (const auto p = firstTouchIn(band_, touches)) stepBand(*p);
}

void P5_water_view::stepBand(Vec2 bandPoint) {
    const float x = bandPoint.x, y = bandPoint.y;
    const int Y = static_cast<int>(y);

    // Pulled up, above the rest line.
    if (y > kRestLineY && up_ <= 16 && lock_ != Lock::Down) {
        lock_ = Lock::Up;
        setPelletZ(kPelletUpZ);
        difx = static_cast<int>(x);
        dify = Y;
        showUpFrame(up_);
        ++up_;
        return;
    }
    // Easing an upward pull back down.
    if (y < dify && up_ > tables::kFirstUpFrame && lock_ != Lock::Down) {
        dify = Y;
        difx = static_cast<int>(x);
        --up_;
        showUpFrame(up_);
        if (up_ == 17 || up_ == tables::kFirstUpFrame) lock_ = Lock::None;
        return;
    }
    if (lock_ == Lock::Up) return;

    // Pulled down.
    lock_ = Lock::Down;
    setPelletZ(kPelletDownZ);
    if (dify < Y || down_ > tables::kLastDownFrame) {
        // The finger goes back up: one frame back.
        if ((down_ >= 2 && down_ <= tables::kLastDownFrame + 1) || Y == dify) {
            dify = Y;
            difx = static_cast<int>(x);
            --down_;
            showDownFrame(down_);
        }
    } else {
        up_ = tables::kUpAfterDownStep;
        difx = static_cast<int>(x);
        dify = Y;
        showDownFrame(down_);
        ++down_;
    }
    if (down_ == 1) lock_ = Lock::None;
}

void P5_water_view::touchesEnded(const std::vector<Touch*>&) {
    schedule(&P5_water_view::p5_show_indication, 10.0f);
    if (state_ != kGrabbed) return;
    letGo();
}

void P5_water_view::letGo() {
    setTouchEnabled(false);
    scheduleOnce(&P5_water_view::p5_start_touch, 0.2f);
    if (panel_) panel_->ShowSettingPanel();
    state_ = kIdle;
    audio()->playEffect("slingshot.mp3");
    Sprite* pellet = getCurrentPellet();

    if (lock_ == Lock::Up) {
        up_ = std::min(up_, tables::kLastUpFrame);
        band_->runAction(snapBack(&upFrame, up_, tables::kFirstUpFrame));
        const tables::Hop hop = tables::kUpThrow[std::max(up_, tables::kUpStart) - tables::kUpStart];
        if (pellet) pellet->runAction(JumpTo::create(0.5f, point(hop.to), hop.height, 1));
        throwing_ = true;
        scheduleOnce(&P5_water_view::p5_set_zorder_food, 0.6f);
    } else if (lock_ == Lock::Down) {
        const int d = std::max(down_, 2);
        band_->runAction(Sequence::create(DelayTime::create(0.2f), snapBack(&downFrame, d - 1, 1)));
        throwing_ = true;
        if (down_ >= tables::kFullPull) {
            if (SkeletonNode* hen = getHen(fed_)) {
                hen->setToSetupPose();
                hen->setAnimation(0, "fly", true);
                hen->setTimeScale(kHenTimeScale);
            }
            p5_set_eat_animation();
            scheduleOnce(&P5_water_view::p5_set_zorder_food, 0.9f);
        } else {
            const tables::Hop hop = tables::kWeakDrop[d - 1];
            if (pellet)
                pellet->runAction(Sequence::create(JumpTo::create(0.5f, point(hop.to), hop.height, 1),
                                                   ScaleTo::create(0.1f, 0)));
            scheduleOnce(&P5_water_view::p5_set_zorder_food, 0.5f);
        }
    }
}
