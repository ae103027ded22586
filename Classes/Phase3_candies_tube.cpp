// The physics half of the candy activity: the tube of 29 rubber links and the nozzle, hanging on
// revolute joints from the pipe at A with a rope that keeps the nozzle within the tube's length; the
// nozzle's rest point, which climbs for 1.6 s; the walls around the play area; grabbing, dragging
// with the nozzle turned toward the finger, and letting go.
#include <box2d/box2d.h>

#include "Classes/Phase3_candies.h"
#include "Classes/Phase3_candies_rules.h"
#include "Classes/QueryCallback.h"
#include "Classes/SceneKit.h"
#include "Classes/SettingPanel.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// Builds a chain of Box2D bodies from A downward, each hinged to the one before, and moves its
// last body, the nozzle. buildTube() must run first, because the other methods use the world,
// nozzle_ and nozzleBody_ it sets up. Until draggedOnce_ is set, update() puts the nozzle back on
// restPoint_ after its physics step; from the first dragNozzle() on, only the physics and the drag
// place it. Grabbing and letting go switch the nozzle between two dampings. Touches are in pixels
// and the layout constants in design points, so both are converted to metres before they reach
// Box2D.
constexpr Vec2 kPipeEnd{943, 555};  // A, where the tube hangs from the pipe (design)
constexpr Vec2 kFirstRest{494, 497};
constexpr float kRestX = 494;
constexpr float kRiseStep = 2;
constexpr int kWallsCall = 15;
// Eight full turns are 50.27 radians, so 50 leaves the nozzle about 15 degrees clockwise of angle
// zero.
constexpr float kRestAngle = 50;  // radians, while the nozzle has never been dragged
constexpr float kRadiansPerDegree = 0.0174533f;
// Just over the 29 metres between A and the nozzle's hinge when the links hang straight, so the
// rope starts slack and acts once the joints stretch.
constexpr float kRopeLength = 29.01f;
// Box2D divides the speed by 1 + step * damping: with a step of 1/60 s, 500 leaves about 11% of
// the speed after one step and 3 leaves about 95%.
constexpr float kHeldDamping = 500;   // the nozzle left alone barely moves
constexpr float kDraggedDamping = 3;  // and follows the finger while dragged
constexpr uint16 kTubeCategory = 2;
constexpr uint16 kTubeMask = 0xFFFD;  // the links and the nozzle never collide with each other
constexpr uint16 kWallCategory = 1;
constexpr uint16 kWallMask = 0xFFFF;
constexpr float kFriction = 0.2f;

// The edges of the play area (design points): top, left, right, bottom.
constexpr Vec2 kEdges[4][2] = {
    {{30, 740}, {1024, 740}}, {{30, 0}, {30, 740}}, {{1024, 0}, {994, 740}}, {{30, 50}, {994, 50}}};

b2Vec2 designMetres(Vec2 p) {
    return toMetres(design(p.x, p.y));
}

// Box2D clones the shape and copies the definitions, so the locals may go on return; the world
// owns the body. Width and height are half sizes.
b2Body* addTubeBody(b2World& world, const b2Vec2& centre, float halfWidth, float halfHeight, float density) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = centre;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = density;
    fixture.friction = kFriction;
    fixture.restitution = 0;
    fixture.filter.categoryBits = kTubeCategory;
    fixture.filter.maskBits = kTubeMask;
    body->CreateFixture(&fixture);
    return body;
}
}  // namespace

void Phase3_candies::buildTube() {
    physics_.create(b2Vec2(0, -15), 10, 10);
    b2World& world = *physics_.world();
    b2Body* ground = physics_.groundBody();
    const b2Vec2 a = designMetres(kPipeEnd);

    b2Body* previous = ground;
    // The pass k == kLinks makes the nozzle, hinged to the last link. Links are 1 m apart but 1.4
    // m tall, so neighbours overlap by 0.4 m; without kTubeMask that overlap would push them
    // apart.
    for (int k = 0; k <= kLinks; ++k) {
        const bool isNozzle = k == kLinks;
        const float kf = static_cast<float>(k);
        b2Body* body = isNozzle ? addTubeBody(world, b2Vec2(a.x, a.y - kf), 1.5f * POSX, 3 * POSY, 100)
                                : addTubeBody(world, b2Vec2(a.x, a.y - 0.5f - kf), 0.425f, 0.7f, 5);
        if (isNozzle) {
            body->SetAngularDamping(0.4f);
        } else {
            body->SetLinearDamping(2.5f);
            body->SetAngularDamping(2.5f);
        }
        b2RevoluteJointDef joint;
        // For k = 3 the link's centre is a.y - 3.5 and its hinge a.y - 3, midway between links 2
        // and 3. The nozzle's hinge is its own origin.
        joint.Initialize(previous, body, b2Vec2(a.x, a.y - kf));
        world.CreateJoint(&joint);

        Sprite* sprite = Sprite::create(isNozzle ? "Takan.png" : "RubberBand.png");
        sprite->setTag(isNozzle ? kNozzleTag : kLinkTag + k);
        sprite->setScale(SCALE_AVG);
        // The body's origin is the hinge, so a top-centre anchor makes the picture hang from the
        // last link.
        if (isNozzle) sprite->setAnchorPoint(Vec2(0.5f, 1));
        sprite->setPosition(toPixels(body->GetPosition()));
        addChild(sprite, 10);
        setBodySprite(body, sprite);
        if (isNozzle) {
            nozzle_ = sprite;
            nozzleBody_ = body;
        } else {
            links_[k] = sprite;
        }
        previous = body;
    }

    b2DistanceJointDef rope;  // a rope: at most its length, never pushing
    rope.bodyA = ground;
    rope.bodyB = nozzleBody_;
    rope.localAnchorA = a;
    rope.localAnchorB.SetZero();
    rope.minLength = 0;
    rope.length = rope.maxLength = kRopeLength;
    rope.stiffness = 0;
    rope.damping = 0;
    world.CreateJoint(&rope);

    const Size nozzle = nozzle_->getContentSize();
    const auto marker = [&](Vec2 at, Color3B colour) {
        // Children of the nozzle, so they move and turn with it.
        Sprite* m = addSprite(nozzle_, "Intersect_Image.png", at, 15);
        m->setColor(colour);
        m->setVisible(false);
        return m;
    };
    mouth_ = marker(Vec2(nozzle.width / 2, -nozzle.height / 5), Color3B{255, 0, 0});
    inner_ = marker(Vec2(nozzle.width / 2, nozzle.height / 3), Color3B{0, 255, 0});
    restPoint_ = designMetres(kFirstRest);
    nozzleBody_->SetLinearDamping(kHeldDamping);
    nozzleBody_->SetAngularDamping(kHeldDamping);
}

void Phase3_candies::update(float dt) {
    physics_.step(dt);
    // Done after the step, so it overrides what gravity and the joints did to the nozzle.
    if (!draggedOnce_) nozzleBody_->SetTransform(restPoint_, kRestAngle);
}

// The height is used before it is raised: the first call sets the starting height, the 15th sets
// 28 points more and builds the walls.
void Phase3_candies::SetPositionOfChain(float) {
    ++chainCalls_;
    restPoint_ = designMetres(Vec2(kRestX, risingHeight_));
    risingHeight_ += kRiseStep;
    if (chainCalls_ == kWallsCall) buildWalls();
}

void Phase3_candies::buildWalls() {
    if (walls_) return;
    b2World& world = *physics_.world();
    const float screenWidth = Director::getInstance()->getWinSize().width;
    b2PolygonShape floor;
    // Half sizes around the body's origin: on walls_ the box reaches from -screenWidth to
    // screenWidth and 20 pixels above y = 0.
    floor.SetAsBox(screenWidth / PTM_RATIO, 20 / PTM_RATIO);

    b2BodyDef fixed;
    walls_ = world.CreateBody(&fixed);
    b2FixtureDef wall;
    wall.shape = &floor;
    wall.filter.categoryBits = kWallCategory;
    wall.filter.maskBits = kWallMask;
    walls_->CreateFixture(&wall);

    b2BodyDef loose;
    loose.type = b2_dynamicBody;
    loose.position = toMetres(Vec2(screenWidth / 2, 0));
    b2FixtureDef slab;
    slab.shape = &floor;
    slab.density = 0;
    slab.friction = kFriction;
    world.CreateBody(&loose)->CreateFixture(&slab);

    for (const auto& [from, to] : kEdges) {
        b2EdgeShape edge;
        edge.SetTwoSided(designMetres(from), designMetres(to));
        b2FixtureDef def;
        def.shape = &edge;
        def.friction = kFriction;
        def.filter.categoryBits = kWallCategory;
        def.filter.maskBits = kWallMask;
        // A shared group overrides the category bits only between fixtures of the same group; the
        // tube stays in group 0, so there the bits decide.
        def.filter.groupIndex = 1;
        walls_->CreateFixture(&def);
    }
}

// --- the finger on the nozzle ------------------------------------------------------------------

void Phase3_candies::grabNozzle(Vec2 at) {
    if (!QueryCallback::pick(*physics_.world(), toMetres(at)) || !hitTest(nozzle_, at)) return;
    nozzleBody_->SetLinearDamping(kDraggedDamping);
    nozzleBody_->SetAngularDamping(kDraggedDamping);
    // Only one sound id is kept, so the earlier sound is stopped before its id is overwritten.
    if (vacuumSound_) audio()->stopEffect(vacuumSound_);
    vacuumSound_ = audio()->playEffect("vacuum machine sound.mp3", true);
    hand_->stopAllActions();
    hand_->setPosition(design(1000, 1000));
    physics_.startDrag(physics_.groundBody(), nozzleBody_, toMetres(at), 1000 * nozzleBody_->GetMass(),
                       false);
    if (panel_) panel_->HideSettingPanel();
}

void Phase3_candies::dragNozzle(Vec2 to) {
    physics_.moveDrag(toMetres(to));
    draggedOnce_ = true;
    const Vec2 at = nozzle_->getPosition();
    // The position is passed back unchanged, so only the angle is set. The sign flips because
    // Box2D angles grow counter-clockwise: 90 degrees becomes -1.57 radians. Without a result the
    // angle is left to the physics.
    if (const auto degrees = candies::nozzleTurnDegrees(at.x - to.x, at.y - to.y))
        nozzleBody_->SetTransform(toMetres(at), -*degrees * kRadiansPerDegree);
}

// If the finger never moved, draggedOnce_ is still false and update() pins the nozzle to this new
// rest point.
void Phase3_candies::releaseNozzle(Vec2 at) {
    physics_.endDrag();
    restPoint_ = toMetres(at);
    nozzleBody_->SetLinearDamping(kHeldDamping);
    nozzleBody_->SetAngularDamping(kHeldDamping);
    audio()->stopEffect(vacuumSound_);
    if (panel_) panel_->ShowSettingPanel();
}

// The marker must be a child of nozzle_, since its position is read in the nozzle's own space.
Vec2 Phase3_candies::markerInLayer(const Sprite* marker) const {
    return convertToNodeSpace(nozzle_->convertToWorldSpace(marker->getPosition()));
}
