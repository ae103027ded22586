/*
 * Runs a Box2D world for one layer and mirrors it onto the sprites. After create(), step()
 * advances the world and copies linked bodies' positions and angles to their sprites, which are
 * found through the body's user data. A drag is a mouse joint owned by the world, so drag_ is
 * cleared both when the drag is ended and when Box2D removes the joint along with a body. Live
 * worlds are kept in a shared list, from which the host draws their debug views a second time.
 */
#include "Classes/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/GLES-Render.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDragFrequency = 5.0f;  // Hz
constexpr float kDragDampingRatio = 0.7f;

// The worlds alive now, for the desktop host's debug view.
std::vector<PhysicsWorld*>& liveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

bool finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void setBodySprite(b2Body* body, engine::Node* sprite) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
}

engine::Node* bodySprite(b2Body* body) {
    return body ? reinterpret_cast<engine::Node*>(body->GetUserData().pointer) : nullptr;
}

void syncBodiesToSprites(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        engine::Node* sprite = bodySprite(body);
        if (!sprite) continue;
        sprite->setPosition(toPixels(body->GetPosition()));
        // An angle of 0.5 rad becomes a rotation of about -28.6 degrees.
        sprite->setRotation(-(body->GetAngle() * kDegreesPerRadian));
    }
}

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    world_.reset();
    auto& worlds = liveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

void PhysicsWorld::create(const b2Vec2& gravity, int velocityIterations, int positionIterations) {
    // The old world goes first because it holds a raw pointer to the debug view replaced below;
    // ground_ and drag_ pointed into it and must be cleared.
    world_.reset();
    ground_ = nullptr;
    drag_ = nullptr;
    world_ = std::make_unique<b2World>(gravity);
    world_->SetAllowSleeping(true);
    world_->SetDestructionListener(this);
    debugDraw_ = std::make_unique<GLESDebugDraw>(PTM_RATIO);
    debugDraw_->SetFlags(GLESDebugDraw::kAllFlags);
    world_->SetDebugDraw(debugDraw_.get());
    velocityIterations_ = velocityIterations;
    positionIterations_ = positionIterations;
    auto& worlds = liveWorlds();
    // A second create() must not enter the same object twice.
    if (std::find(worlds.begin(), worlds.end(), this) == worlds.end()) worlds.push_back(this);
}

b2Body* PhysicsWorld::groundBody() {
    if (!ground_ && world_) {
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return ground_;
}

void PhysicsWorld::step(float dt) {
    if (!world_) return;
    // A dt of 0.5 s advances the world by 1/30 s. The sync below runs even when dt is 0, so bodies
    // moved by hand still show.
    if (dt > 0) world_->Step(std::min(dt, kMaxStep), velocityIterations_, positionIterations_);
    syncBodiesToSprites(*world_);
}

void PhysicsWorld::drawDebug(engine::Renderer& renderer, const engine::AffineTransform& layerToWorld) {
    if (!world_) return;
    lastTransform_ = layerToWorld;
    // Kept for drawDebugViewsOnTop, which redraws with this transform if the layer was drawn in
    // the same frame.
    lastDrawnFrame_ = engine::Director::getInstance()->getTotalFrames();
    debugDraw_->setTarget(&renderer, layerToWorld);
    world_->DebugDraw();
    debugDraw_->setTarget(nullptr, {});
}

void PhysicsWorld::drawDebugViewsOnTop(engine::Renderer& renderer) {
    const unsigned frame = engine::Director::getInstance()->getTotalFrames();
    for (PhysicsWorld* physics : liveWorlds()) {
        if (!physics->world_ || physics->lastDrawnFrame_ != frame) continue;
        physics->debugDraw_->setTarget(&renderer, physics->lastTransform_);
        physics->world_->DebugDraw();
        physics->debugDraw_->setTarget(nullptr, {});
    }
}

b2MouseJoint* PhysicsWorld::startDrag(b2Body* anchor, b2Body* body, const b2Vec2& target, float maxForce,
                                      bool collideConnected) {
    // Checked before endDrag(), so a refused call leaves a running drag alone. Box2D allows no new
    // joints while the world is locked, as in a contact callback.
    if (!world_ || !anchor || !body || anchor == body || !finite(target) || !std::isfinite(maxForce) ||
        maxForce < 0 || world_->IsLocked()) {
        ENGINE_ASSERT(false, "a drag needs two bodies of the world, a finite target and force");
        return nullptr;
    }
    endDrag();
    b2MouseJointDef def;
    def.bodyA = anchor;
    def.bodyB = body;
    def.target = target;
    def.maxForce = maxForce;
    def.collideConnected = collideConnected;
    // Stiffness follows from the bodies' masses; with a static anchor, just the dragged body's
    // mass counts, so it needs its fixtures first.
    b2LinearStiffness(def.stiffness, def.damping, kDragFrequency, kDragDampingRatio, anchor, body);
    drag_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&def));
    body->SetAwake(true);
    return drag_;
}

void PhysicsWorld::moveDrag(const b2Vec2& target) {
    if (drag_ && finite(target)) drag_->SetTarget(target);
}

void PhysicsWorld::endDrag() {
    if (!drag_) return;
    b2MouseJoint* joint = drag_;
    drag_ = nullptr;
    world_->DestroyJoint(joint);
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    // Box2D calls this for joints destroyed with their body, not for DestroyJoint. Without it,
    // moveDrag would use a freed joint.
    if (joint == drag_) drag_ = nullptr;
}
