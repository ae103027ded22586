// A frame animation: pictures shown one after another, a fixed delay each.
//
// Animation holds the frames (textures from the texture cache, retained); Animate is the action
// that plays it on a Sprite, showing frame i during [i * delay, (i + 1) * delay) of each loop.
#pragma once

#include <string>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Animation : public Ref {
public:
    // Empty; add frames, set the delay. Autoreleased.
    static Animation* create();
    // The picture files in order, delay seconds per frame, played loops times. Autoreleased.
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops = 1);

    // Appends a frame from a picture file (through the texture cache).
    void addSpriteFrameWithFileName(const std::string& file);
    void addFrame(Texture2D* texture);
    // Seconds per frame.
    void setDelayPerUnit(float seconds) { delay_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // When true the sprite gets its own picture back when the animation ends (default false).
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

    int frameCount() const { return static_cast<int>(frames_.size()); }
    Texture2D* frame(int i) const { return frames_[i].get(); }
    // Seconds for all loops.
    float getDuration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    std::vector<RefPtr<Texture2D>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class Sprite;

class Animate : public ActionInterval {
public:
    // Plays animation (retained) on the target sprite. Autoreleased.
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<Texture2D> original_;
    Rect originalRect_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
