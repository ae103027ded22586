// The physics of one activity layer: a Box2D world with its debug view, stepped and copied onto
// the sprites every frame, and the finger drag through a mouse joint.
//
//     class Phase3_candies : public SceneFrame<Phase3_candies> {
//         PhysicsWorld physics_;                                    // released with the layer
//         void update(float dt) override { physics_.step(dt); ... }
//         void draw(engine::Renderer& r, const engine::AffineTransform& t) override {
//             physics_.drawDebug(r, t);                             // before the children
//         }
//     };
//     bool Phase3_candies::init() { ... physics_.create(b2Vec2(0, -15), 10, 10); ... }
//
// Units: 32 pixels (the layer's own coordinates, design units times POSX / POSY) per metre.
// A body that has a picture carries its sprite as user data (setBodySprite); the step copies the
// body's position and angle onto it. The sprite is not retained: it must outlive its body (remove
// the body first, or park the sprite instead of removing it).
//
// Frame time: the engine passes the host's frame time through unchanged, and the first frame after
// the application comes back from the background can be seconds long; one step of that length
// tears jointed chains apart. A frame longer than kMaxStep advances the world by kMaxStep only (the
// simulation runs slower for that frame rather than jumping).
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Renderer;
}  // namespace engine

class GLESDebugDraw;

// Pixels per metre.
inline constexpr float PTM_RATIO = 32.0f;

// A point of the layer (pixels) in metres, and back.
inline b2Vec2 toMetres(engine::Vec2 layerPoint) {
    return b2Vec2(layerPoint.x / PTM_RATIO, layerPoint.y / PTM_RATIO);
}
inline engine::Vec2 toPixels(const b2Vec2& metres) {
    return engine::Vec2(metres.x * PTM_RATIO, metres.y * PTM_RATIO);
}

// Links a body to its sprite (not retained; null unlinks), and reads the link.
void setBodySprite(b2Body* body, engine::Node* sprite);
engine::Node* bodySprite(b2Body* body);

// Puts every linked sprite at its body's position (times 32) with rotation -angle in degrees
// (the engine turns clockwise, Box2D counter-clockwise). Bodies without a sprite are skipped.
void syncBodiesToSprites(b2World& world);

class PhysicsWorld : private b2DestructionListener {
public:
    // Longest physics step of one frame, in seconds.
    static constexpr float kMaxStep = 1.0f / 30;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes the world (sleeping allowed) with its debug view (ratio 32, every draw flag) and the
    // solver iterations of every step. A world made before is destroyed first.
    void create(const b2Vec2& gravity, int velocityIterations, int positionIterations);
    // The world, or null before create(). Bodies and joints made in it belong to it.
    b2World* world() const { return world_.get(); }
    // A static body at the origin without fixtures, made on first use.
    b2Body* groundBody();
    GLESDebugDraw* debugDraw() const { return debugDraw_.get(); }

    // Steps the world by dt seconds (at most kMaxStep; nothing for a dt that is not positive), then
    // syncs the sprites.
    void step(float dt);

    // The layer's own draw step: the world's debug view in the layer's coordinates. Drawn before
    // the layer's children, so a full-screen background covers it.
    void drawDebug(engine::Renderer& renderer, const engine::AffineTransform& layerToWorld);

    // --- dragging (points in metres) -------------------------------------------------------------
    // Starts a drag of body towards target: a mouse joint from anchor (a static body) to body,
    // maximum force maxForce (N), 5 Hz, damping ratio 0.7; wakes the body. A drag already running
    // ends first. Null (reported) for a missing or identical pair of bodies or a bad number.
    b2MouseJoint* startDrag(b2Body* anchor, b2Body* body, const b2Vec2& target, float maxForce,
                            bool collideConnected);
    // Moves the target; nothing without a drag or for a point that is not finite.
    void moveDrag(const b2Vec2& target);
    // Destroys the joint; nothing without a drag.
    void endDrag();
    // The running drag's joint, or null. Destroying its body also ends the drag.
    b2MouseJoint* dragJoint() const { return drag_; }

    // The desktop host's debug view: draws, on top of everything, the debug view of every world
    // whose layer was drawn in the current frame (call it after the scene, before the frame ends).
    static void drawDebugViewsOnTop(engine::Renderer& renderer);

private:
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    std::unique_ptr<GLESDebugDraw> debugDraw_;  // declared first: the world goes before its view
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    b2MouseJoint* drag_ = nullptr;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    engine::AffineTransform lastTransform_;
    unsigned lastDrawnFrame_ = ~0u;
};
