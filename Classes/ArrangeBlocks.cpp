// The arrange-blocks activity: the layout, the physics world and its two wall sets, picking and
// dragging the blocks, the placed rule of the tower, and the animals' show at the end.
#include "Classes/ArrangeBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/ArrangeBlocks_blocks.h"
#include "Classes/GB2ShapeCache.h"
#include "Classes/GameApp.h"
#include "Classes/SceneKit.h"
#include "Classes/SceneRegistry.h"
#include "Classes/SettingPanel.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace engine;
namespace blocks = ArrangeBlocks_blocks;

namespace {
constexpr int kActivity = 4;
// init() publishes this in runningView. It has to equal the activity's number, because the
// menuLeavesAtOnce rule of its table row applies only while runningView holds that number.
constexpr int kRunningView = 4;
constexpr const char* kShapeFile = "blockShape.plist";

// z-orders: the side panel under the blocks; a block just picked goes under the border, a dragged
// one over everything but the settings panel.
constexpr int kSidePanelZ = 2, kBorderZ = 12, kButtonZ = 15;
constexpr int kBlockZ = 12, kPickedZ = 10, kDraggedZ = 15;
constexpr int kParticleZ = 1000000;

// The world: gravity, solver iterations.
constexpr float kGravity = -30;
constexpr int kVelocityIterations = 8, kPositionIterations = 5;
// The walls of resting blocks and those of the dragged block; the box under the floor.
constexpr float kWallFriction = 0.2f, kFloorFriction = 100;
// Two fixtures meet only if each one's mask contains a category bit of the other (equal non-zero
// groups aside). The dragged block has category 3 and mask 0xFFFE: against the resting walls
// 0xFFFE & 1 is 0, so it passes, while against the dragged walls 0xFFFE & 2 and 0xFFFE & 3 are
// both non-zero, so it is stopped. A released block has category 1 and mask 0xFFFF, which meets
// the resting walls and the other released blocks but not the dragged walls.
constexpr uint16 kRestingWalls = 1, kDraggedWalls = 2, kDraggedBlock = 3;
constexpr uint16 kAll = 0xFFFF, kAllButRestingWalls = 0xFFFE;
constexpr int16 kWallGroup = 1, kDraggedGroup = 2, kBlockGroup = 0;
constexpr float kDraggedFloorY = 90;
constexpr float kBaseHalfHeight = 20;  // pixels
// The body of a block: both dampings 1; while dragged upright with angular damping 500, after it
// 0.3 and free to turn.
constexpr float kDamping = 1, kDragAngularDamping = 500, kReleasedAngularDamping = 0.3f;
constexpr float kDragForcePerKg = 1000;

constexpr float kCompleteDelay = 0.8f, kParticleDelay = 0.8f;
constexpr float kNumberVoiceGap = 1.2f;
constexpr float kAnimalFrameSeconds = 0.1f;
// The window each animal looks out of (of its block).
constexpr int kAnimalWindow[ArrangeBlocks::kAnimals] = {0, 1, 0};

Vec2 at(blocks::Point p) {
    return design(p.x, p.y);
}

// Block k's picture, shape and voice of its number.
std::string blockPicture(int blockNo) {
    return "P4_block" + std::to_string(blockNo) + ".png";
}
std::string blockShape(int blockNo) {
    return "P4_block" + std::to_string(blockNo);
}
std::string numberVoice(int blockNumber) {
    return "p1_" + std::to_string(blockNumber) + ".mp3";
}

// The pictures of each animal's peek, in order.
std::vector<std::string> peekFrames(ArrangeBlocks::Animal a) {
    // The numbering starts at 1, so the bear's first picture is P4_bear_1.png. That first picture
    // also becomes the still image of the animal's sprite.
    std::vector<std::string> frames;
    for (int peekFrame = 1; peekFrame <= blocks::kPeekFrames; ++peekFrame) {
        switch (a) {
            case ArrangeBlocks::kBear:
                frames.push_back("P4_bear_" + std::to_string(peekFrame) + ".png");
                break;
            case ArrangeBlocks::kRabbit:
                frames.push_back("P4_rabbit_" + std::to_string(peekFrame) + ".png");
                break;
            default:
                frames.push_back("P4_elephant_" + std::to_string(peekFrame) + ".png");
                break;
        }
    }
    return frames;
}

// A block's height in design units, kept within int range for the placed rule.
int designHeight(const Node* block) {
    const float y = block->getPositionY() / POSY;
    // Casting a NaN or an out-of-range float to int is undefined, hence the finite test and the
    // clamp. The cast drops the fraction, so 250.9 becomes 250.
    return std::isfinite(y) ? static_cast<int>(std::clamp(y, -1.0e6f, 1.0e6f)) : 0;
}

void setFilter(b2Body* body, uint16 category, uint16 mask, int16 group) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    filter.groupIndex = group;
    // A body may consist of several fixtures, and each carries its own filter. SetFilterData also
    // flags existing contacts, so the next world step judges them by the new filter.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetFilterData(filter);
}

void addEdge(b2Body* body, Vec2 from, Vec2 to, float friction, uint16 category, uint16 mask) {
    b2EdgeShape edge;
    edge.SetTwoSided(toMetres(from), toMetres(to));
    b2FixtureDef def;
    def.shape = &edge;
    def.friction = friction;
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    def.filter.groupIndex = kWallGroup;
    // CreateFixture clones the shape, so the local edge may go out of scope afterwards.
    body->CreateFixture(&def);
}

// The top, right and left walls and the given floor, all with one filter.
void addWalls(b2Body* body, Vec2 floorFrom, Vec2 floorTo, uint16 category, uint16 mask) {
    addEdge(body, design(0, 768), design(1024, 768), kWallFriction, category, mask);
    addEdge(body, design(1024, 0), design(1024, 768), kWallFriction, category, mask);
    addEdge(body, design(0, 0), design(0, 768), kWallFriction, category, mask);
    // Box2D mixes two frictions as the square root of their product. With 100 on the floor, a
    // block of friction 0.2 would get about 4.5 there, but only 0.2 against a side wall, so the
    // floor holds a block far better.
    addEdge(body, floorFrom, floorTo, kFloorFriction, category, mask);
}

// A static box of half-size (screen width, 20 pixels) on `body`, centred at `centre` (pixels).
void addBase(b2Body* body, Vec2 centre, const b2Filter* filter) {
    const float width = Director::getInstance()->getWinSize().width;
    b2PolygonShape box;
    // SetAsBox takes half sizes, so the box is two screens wide and 40 pixels high. Centred at x =
    // 0 it reaches from minus one width to plus one width, which covers the whole screen.
    box.SetAsBox(width / PTM_RATIO, kBaseHalfHeight / PTM_RATIO, toMetres(centre), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = kWallFriction;
    // Without a filter the Box2D defaults stay: category 1, mask 0xFFFF, group 0. Those are the
    // bits of a released block, so such a box stops released blocks and lets the dragged one
    // through.
    if (filter) def.filter = *filter;
    body->CreateFixture(&def);
}
}  // namespace

// The order of the steps matters. first_ must be known before drawStart() and the labels,
// drawStart() must choose slots and animal blocks before anything is built from them, and
// buildAnimals() hangs its sprites on blocks that buildBlocks() has made.
bool ArrangeBlocks::init() {
    if (!Layer::init()) return false;

    scheduleOpeningVoice(this, &ArrangeBlocks::start_vocal);
    runningView = kRunningView;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    demoClass::ZUKPromotion_HideMoreButton();
    panel_ = embedSettingPanel(kActivity, this);

    scheduleUpdate();
    buildWorld();

    // The number before the step's first one: step 3 gives (3 - 1) * 5 = 10, so the blocks carry
    // 11 to 15. The clamp keeps a stepNo outside 1 to 4 from producing numbers without a step.
    first_ = (std::clamp(stepNo, 1, kSteps) - 1) * kBlocks;
    drawStart();
    buildScene();
    buildBlocks();
    buildAnimals();
    startVerticalFit();
    return true;
}

void ArrangeBlocks::buildWorld() {
    physics_.create(b2Vec2(0, kGravity), kVelocityIterations, kPositionIterations);
    b2World* world = physics_.world();
    // Continuous collision keeps a fast block from passing through the walls, which are edges
    // without thickness, between two steps.
    world->SetContinuousPhysics(true);

    // One definition serves three bodies, as CreateBody copies what it needs. Since they sit at
    // the origin unrotated, the points given to their fixtures are world positions.
    b2BodyDef def;  // static, at the origin
    b2Body* resting = world->CreateBody(&def);
    addWalls(resting, at(blocks::kFloorFrom), at(blocks::kFloorTo), kRestingWalls, kAll);
    b2Filter baseFilter;
    baseFilter.categoryBits = kRestingWalls;
    baseFilter.groupIndex = kWallGroup;
    addBase(resting, Vec2(0, 0), &baseFilter);

    b2Body* dragged = world->CreateBody(&def);
    addWalls(dragged, design(0, kDraggedFloorY), design(1024, kDraggedFloorY), kDraggedWalls,
             kAllButRestingWalls);

    // The mouse joint needs a second body besides the block; this static one serves every drag.
    dragAnchor_ = world->CreateBody(&def);
    addBase(dragAnchor_, Vec2(Director::getInstance()->getWinSize().width / 2, 0), nullptr);
}

void ArrangeBlocks::drawStart() {
    // Start slots: five distinct values of F..F + 4, repeats drawn again.
    std::array<bool, kBlocks> taken{};
    for (Block& block : blocks_) {
        // With first_ = 10 a draw of 13 marks taken[3] and gives slot 3. At most four of the five
        // values are taken when a block draws, so a free one is always left.
        int value = first_ + randomBelow(kBlocks);
        while (taken[value - first_]) value = first_ + randomBelow(kBlocks);
        taken[value - first_] = true;
        block.slot = value - first_;
    }
    // The blocks of the bear, the rabbit and the elephant: three distinct blocks.
    for (int a = 0; a < kAnimals; ++a) {
        int k = randomBelow(kBlocks);
        // Only the first a entries are searched, because the later ones still hold their initial 0
        // and would wrongly rule out block 0.
        while (std::find(animalBlocks_.begin(), animalBlocks_.begin() + a, k) != animalBlocks_.begin() + a)
            k = randomBelow(kBlocks);
        animalBlocks_[a] = k;
    }
}

void ArrangeBlocks::buildScene() {
    background_ = addSprite(this, "P4_ipad_bg.png", design(512, 384), 0);
    background_->setScale(POSX, POSY);
    border_ = addSprite(this, "P4_border_i-pad.png", design(512, 384), kBorderZ);
    border_->setScale(POSX, POSY);

    next_ = addSprite(this, "next.png", design(946, 160), kButtonZ);
    restart_ = addSprite(this, "reset.png", design(946, 260), kButtonZ);
    close_ = addSprite(this, "p2_close-button.png", design(982, 723), kButtonZ);
    for (Sprite* button : {next_, restart_, close_}) {
        button->setScale(SCALE_AVG);
        // This must follow setScale, which sets both axes and would overwrite the narrower x scale
        // of the wide frames.
        if (isIphone5) button->setScaleX(0.85f * POSX);
    }

    sidePanel_ = addSprite(this, "P4_side_panel.png", design(94, 383), kSidePanelZ);
    sidePanel_->setScale(SCALE_AVG);
}

void ArrangeBlocks::buildBlocks() {
    for (int k = 0; k < kBlocks; ++k) {
        Block& block = blocks_[k];
        block.sprite = addSprite(this, blockPicture(k + 1), at(blocks::kPanelSlots[block.slot]), kBlockZ);
        // Tags, pictures and shapes count blocks from 1, while the arrays and k count from 0.
        block.sprite->setTag(k + 1);
        setPanelScale(block.sprite);

        const Size size = block.sprite->getContentSize();
        // The label is a child of the block, so it moves, turns and scales with it. Its position
        // is therefore in the picture's own unscaled coordinates, as are those of the windows
        // below.
        block.label = LabelBMFont::create(std::to_string(getNumber(k)), "fontwhite.fnt", 60);
        block.label->setPosition(Vec2(size.width / 2, size.height / 2));
        block.label->setScaleX(0.5f);
        block.sprite->addChild(block.label, 0);

        for (int w = 0; w < 2; ++w) {
            Sprite* window = addSprite(block.sprite, "P4_light_window.png",
                                       Vec2(blocks::kWindows[k][w].x, blocks::kWindows[k][w].y), 0);
            window->setTag(kWindowTag + k);
            window->setVisible(false);
            block.windows[w] = window;
        }
    }
}

void ArrangeBlocks::buildAnimals() {
    for (int a = 0; a < kAnimals; ++a) {
        const int k = animalBlocks_[a];
        const blocks::Point window = blocks::kWindows[k][kAnimalWindow[a]];
        const float drop = a == kBear ? blocks::kBearDrop : 0;
        const std::vector<std::string> frames = peekFrames(static_cast<Animal>(a));
        // The animal is a child of its block and so follows it up the tower. The bear alone is set
        // lower than its window's point, by kBearDrop.
        animals_[a] = addSprite(blocks_[k].sprite, frames.front(), Vec2(window.x, window.y - drop), 0);
        animals_[a]->setVisible(false);
        animations_[a] = Animation::createWithFiles(frames, kAnimalFrameSeconds);
    }
}

// On wide frames x and y scale separately. Elsewhere a block waits at 0.75 of its play size, so it
// grows by a third when setPlayScale() takes over at pick-up.
void ArrangeBlocks::setPanelScale(Node* block) const {
    if (isIphone5) {
        block->setScaleX(0.66f * POSX);
        block->setScaleY(0.75f * POSY);
    } else {
        block->setScale(0.75f * SCALE_AVG);
    }
}

void ArrangeBlocks::setPlayScale(Node* block) const {
    if (isIphone5) {
        block->setScaleX(0.9f * POSX);
        block->setScaleY(POSY);
    } else {
        block->setScale(SCALE_AVG);
    }
}

// --- the frame ---------------------------------------------------------------------------------

void ArrangeBlocks::update(float dt) {
    physics_.step(dt);

    // No block sinks below the lowest height: it comes back up there, upright.
    for (Block& block : blocks_) {
        Sprite* s = block.sprite;
        if (s->getPositionY() >= blocks::kLowest * POSY) continue;
        s->setPosition(Vec2(s->getPositionX(), blocks::kLowest * POSY));
        s->setRotation(0);
        // The body has to move along with the sprite, or the two would disagree about where the
        // block is. Blocks still in the panel have no body.
        if (block.body) block.body->SetTransform(toMetres(s->getPosition()), 0);
    }

    // While a block is dragged the rule rests, so carrying a block past its height neither lights
    // it nor plays sounds. It runs after the correction above, so it judges corrected heights.
    if (!dragging_) evaluate(true);

    // This is tested on each frame after release, so a block that slides out later is sent back
    // too. The left limit belongs to the area, the right and top ones do not. No lower limit is
    // needed because of the correction above. Losing the body makes the test fail on the next
    // frame.
    if (valid(moved_) && blocks_[moved_].body && !physics_.dragJoint()) {
        const Vec2 p = blocks_[moved_].sprite->getPosition();
        if (p.x < blocks::kAreaLeft * POSX || p.x >= blocks::kAreaRight * POSX ||
            p.y >= blocks::kAreaTop * POSY)
            returnToPanel(moved_);
    }

    if (!completion_ &&
        std::all_of(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.placed; })) {
        // The flag makes the show start once. Without it each further frame with five placed
        // blocks would schedule it again.
        completion_ = true;
        scheduleOnce(&ArrangeBlocks::animalOUT, kCompleteDelay);
    }
}

void ArrangeBlocks::draw(Renderer& renderer, const AffineTransform& transform) {
    physics_.drawDebug(renderer, transform);
}

void ArrangeBlocks::evaluate(bool withSounds) {
    // Going upwards lets one pass light several blocks: once block 0 becomes placed, block 1 can
    // follow in the same pass if it is at its height. Block 0 needs nothing below it.
    for (int k = 0; k < kBlocks; ++k) {
        Block& block = blocks_[k];
        // Both heights are cut to whole design units before they are compared, and a difference
        // equal to the tolerance still counts as standing.
        const bool atHeight =
            std::abs(designHeight(block.sprite) - static_cast<int>(blocks::kTowerHeights[k])) <=
            blocks::kHeightTolerance;
        // Sounds and windows change only when the state changes, so a block that stays at its
        // height is not announced again on every frame.
        if (!block.placed && (k == 0 || blocks_[k - 1].placed) && atHeight) {
            block.placed = true;
            if (withSounds) {
                audio()->playEffect("blocks put down sound.mp3");
                audio()->playEffect("light on.mp3");
            }
            showWindows(k, true);
        } else if (block.placed && !atHeight) {
            // Leaving its own height is what takes the state back here; a block above is judged by
            // its own height, not by this one's state.
            block.placed = false;
            showWindows(k, false);
        }
    }
}

void ArrangeBlocks::showWindows(int k, bool shown) {
    for (Sprite* window : blocks_[k].windows) window->setVisible(shown);
}

// The block below keeps its placed state: it still stands where it stood, and taking it back would
// only light it again, with its sounds, on the next frame.
void ArrangeBlocks::returnToPanel(int k) {
    Block& block = blocks_[k];
    block.sprite->stopAllActions();
    block.sprite->setRotation(0);
    block.sprite->setPosition(at(blocks::kPanelSlots[block.slot]));
    setPanelScale(block.sprite);
    showWindows(k, false);
    block.placed = false;
    if (block.body) physics_.world()->DestroyBody(block.body);  // with any joint on it
    // The destroyed body must not be kept: a null body is also how touchesBegan() knows that the
    // block needs a new one at the next touch.
    block.body = nullptr;
    block.picked = false;
}

// --- touches -----------------------------------------------------------------------------------

void ArrangeBlocks::touchesBegan(const std::vector<Touch*>& touches) {
    const auto touch = firstTouchIn(this, touches);
    if (!touch) return;
    const Vec2 p = *touch;

    // The buttons are tested before the blocks and each one returns, so a press on a button never
    // picks up a block lying under it.
    if (hitTest(next_, p)) {
        next_->runAction(pressPulseXY());
        // After step 4 comes step 1 again. The step is changed before the restart because init()
        // derives the numbers from it.
        stepNo = stepNo >= kSteps ? 1 : stepNo + 1;
        audio()->playEffect("Other button.mp3");
        restart(0);
        return;
    }
    if (hitTest(restart_, p)) {
        restart_->runAction(pressPulseXY());
        audio()->playEffect("Other button.mp3");
        restart(0);
        return;
    }
    if (hitTest(close_, p)) {
        GameApp::enterSmallFrameMode();
        closeToSelection(close_, 0);
        return;
    }

    std::array<bool, kBlocks> under{};
    for (int k = 0; k < kBlocks; ++k) {
        Block& block = blocks_[k];
        under[k] = hitTest(block.sprite, p);
        if (!under[k]) {
            // Blocks that are not under the finger return to the normal z-order, which undoes the
            // raised or lowered one of an earlier touch.
            reorderChild(block.sprite, kBlockZ);
            continue;
        }
        audio()->playEffect("Tap button.mp3");
        // Each block under the finger gets a body, even if it is not the one dragged. A block
        // already in play keeps its own.
        if (!block.body) pickUp(k);
    }
    // One block is dragged: the last one under the finger. (Switching the others to the dragged
    // block's filter without a joint would drop them through the tower.)
    for (int k = kBlocks - 1; k >= 0; --k) {
        // The search runs downwards, so with blocks 1 and 3 under the finger block 3 is dragged.
        if (under[k]) {
            startDrag(k, p);
            break;
        }
    }
}

void ArrangeBlocks::pickUp(int k) {
    Block& block = blocks_[k];
    moved_ = k;
    setPlayScale(block.sprite);
    reorderChild(block.sprite, kPickedZ);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    // A bullet gets continuous collision against other moving bodies too, so a fast block does not
    // jump through another one.
    def.bullet = true;
    def.linearDamping = kDamping;
    def.angularDamping = kDamping;
    def.position = toMetres(block.sprite->getPosition());
    // The sprite turns clockwise in degrees and the body counter-clockwise in radians, so the sign
    // flips and 57.29578 (180 / pi) divides: a rotation of 90 becomes about -1.571.
    def.angle = -block.sprite->getRotation() / 57.29578f;
    block.body = physics_.world()->CreateBody(&def);
    // This link is what startDrag() follows from a body back to its sprite when it looks for the
    // one under the finger.
    setBodySprite(block.body, block.sprite);
    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    // The shape file has to be loaded before its fixtures can be put on the body, which has none
    // until then.
    shapes->addShapesWithFile(kShapeFile);
    shapes->addFixturesToBody(block.body, blockShape(k + 1));
    block.picked = true;
}

void ArrangeBlocks::startDrag(int k, Vec2 touch) {
    Block& block = blocks_[k];
    if (!block.body) return;
    // The drag's strength follows the first body under the finger.
    b2Body* found = nullptr;
    // Box2D lists the newest body first, so with overlapping blocks the one picked up last is
    // found, which need not be block k. Only its mass is used; the joint still pulls block k.
    // Bodies without a sprite, such as the walls, are skipped.
    for (b2Body* b = physics_.world()->GetBodyList(); b && !found; b = b->GetNext())
        if (Node* sprite = bodySprite(b); sprite && hitTest(sprite, touch)) found = b;
    if (!found) return;

    moved_ = k;
    // The block is set upright before its rotation is fixed, since fixing it keeps whatever angle
    // the body has at that moment.
    block.body->SetTransform(toMetres(block.sprite->getPosition()), 0);
    block.body->SetFixedRotation(true);
    block.body->SetAngularDamping(kDragAngularDamping);
    setFilter(block.body, kDraggedBlock, kAllButRestingWalls, kDraggedGroup);
    reorderChild(block.sprite, kDraggedZ);
    // The force limit grows with the mass found, so heavy and light blocks follow the finger
    // alike: 2 kg give 2000.
    dragging_ = physics_.startDrag(dragAnchor_, block.body, toMetres(touch),
                                   kDragForcePerKg * found->GetMass(), true);
}

void ArrangeBlocks::touchesMoved(const std::vector<Touch*>& touches) {
    const auto touch = firstTouchIn(this, touches);
    // A finger that went down on a button or on empty ground has no joint, so its moves change
    // nothing. The controls therefore hide only once a real drag moves.
    if (!touch || !dragging_ || !physics_.dragJoint()) return;
    showControls(false);
    physics_.moveDrag(toMetres(*touch));
}

void ArrangeBlocks::touchesEnded(const std::vector<Touch*>& touches) {
    const auto touch = firstTouchIn(this, touches);
    if (!touch) return;

    // Heights are judged once where the block was let go, before it falls on. From the next frame
    // update() judges them again, with sounds.
    evaluate(false);
    // This covers every block in play, not just the dragged one, because a touch may have picked
    // up several.
    for (Block& block : blocks_)
        if (block.picked && block.body) setFilter(block.body, kRestingWalls, kAll, kBlockGroup);
    // The moved block may turn again, so it can settle or topple on the tower. moved_ is -1 until
    // the first pick-up, hence the range test.
    if (valid(moved_) && blocks_[moved_].body) {
        blocks_[moved_].body->SetAngularDamping(kReleasedAngularDamping);
        blocks_[moved_].body->SetFixedRotation(false);
    }

    // The number is spoken only if the finger lifts on the block itself. Further lifts within 1.2
    // seconds stay silent until setSoundFlag() clears the flag.
    if (valid(moved_) && hitTest(blocks_[moved_].sprite, *touch) && !numberSpoken_) {
        audio()->playEffect("put button.mp3");
        audio()->playEffect(numberVoice(getNumber(moved_)));
        numberSpoken_ = true;
        scheduleOnce(&ArrangeBlocks::setSoundFlag, kNumberVoiceGap);
    }

    if (physics_.dragJoint()) {
        // Clearing the flag lets update() apply the placed rule again; ending the joint lets it
        // check whether the block lies outside the area.
        dragging_ = false;
        physics_.endDrag();
    }
    showControls(true);
}

void ArrangeBlocks::touchesCancelled(const std::vector<Touch*>& touches) {
    touchesEnded(touches);
}

void ArrangeBlocks::showControls(bool shown) {
    if (panel_) {
        if (shown)
            panel_->ShowSettingPanel();
        else
            panel_->HideSettingPanel();
    }
    // The close button is not among these, so it stays visible during a drag.
    next_->setVisible(shown);
    restart_->setVisible(shown);
}

// --- call-backs --------------------------------------------------------------------------------

void ArrangeBlocks::start_vocal(float) {
    audio()->playEffect("PLACE THE NUMBERS AS PER THE CORRECT ORDER.mp3");
}

void ArrangeBlocks::animalOUT(float) {
    audio()->playEffect("animal cheer.mp3");
    for (int a = 0; a < kAnimals; ++a) {
        Sprite* animal = animals_[a];
        auto* out = Animate::create(animations_[a].get());
        animal->setVisible(true);
        // The peek plays forwards and then backwards, so the animal leaves the way it came. All
        // three sequences call window_visible(), which lights all three windows each time;
        // repeating it does no harm.
        animal->runAction(Sequence::create(out, out->reverse(), Hide::create(),
                                           CallFunc::create([this] { window_visible(); })));
        // The lit window is hidden while the animal looks out of it, and comes back when the
        // sequence ends.
        blocks_[animalBlocks_[a]].windows[kAnimalWindow[a]]->setVisible(false);
    }
    // With the delay before animalOUT(), the praise comes about 1.6 seconds after the tower is
    // complete.
    scheduleOnce(&ArrangeBlocks::complete_particle, kParticleDelay);
}

void ArrangeBlocks::window_visible(float) {
    for (int a = 0; a < kAnimals; ++a) blocks_[animalBlocks_[a]].windows[kAnimalWindow[a]]->setVisible(true);
}

void ArrangeBlocks::complete_particle(float) {
    // On the last step the next-step button would only lead back to step 1, so the child is
    // pointed to the next activity instead.
    if (stepNo == kSteps)
        inviteToNextActivity(panel_);
    else
        next_->runAction(invitePulse());
    audio()->playEffect("particle 2.mp3");
    audio()->playEffect("VERY SMART .mp3");
    particles_ = addParticles(this, "PhaseCompleteParticle.plist", design(512, 384), kParticleZ);
}

void ArrangeBlocks::setSoundFlag(float) {
    numberSpoken_ = false;
}

// The class is registered under the name that row 4 of the activity table gives as its scene
// class, so renaming one means renaming the other.
REGISTER_SCENE(ArrangeBlocks)
