// The base of scene transitions: a scene that holds the outgoing and the incoming scene while an
// effect plays, then hands over to the incoming one.
//
// Made while the outgoing scene runs and passed to Director::replaceScene. When it enters, the
// outgoing scene hears onExitTransitionDidStart and the incoming one onEnter; both stay entered
// (their schedules and actions run) until the transition leaves. By default the outgoing scene is
// drawn first and the incoming on top, both below the transition's own children. Subclasses run
// their effect from onEnter and call finish() at its end; the incoming scene becomes the running
// scene at the start of the next frame, the outgoing one then leaves and is cleaned up.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // A transition of duration seconds to incoming (retained); null when incoming is null.
    static TransitionScene* create(float duration, Scene* incoming);
    TransitionScene();
    ~TransitionScene() override;

    // Takes the running scene as the outgoing one; false without an incoming scene.
    virtual bool initWithDuration(float duration, Scene* incoming);

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }

    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Ends the effect: the incoming scene is shown in its own place and becomes the running scene
    // at the start of the next frame. Calling it again does nothing.
    void finish();
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

protected:
    // Visits the two scenes; the default draws the outgoing one first.
    virtual void visitScenes(Renderer* renderer, const AffineTransform& nodeToWorld);

    float duration_ = 0;
    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace engine
