// SkeletonSprite on a running skeleton: what it copies from its bone each frame, when it hides,
// and how it reports a bad file, bone or animation name.
//
// The rider fixture's "Body" sits at world (100, 50) with world scale 1 and world rotation 40,
// under a root turned by 10 and scaled by 2: its local values (0, 0), scale 0.5 and rotation 30
// differ from the world ones, so a sprite reading the wrong ones is caught.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/SkeletonSprite.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/Headless.h"
#include "support/TestSupport.h"

namespace {

using engine::SkeletonNode;
using engine::Vec2;

std::string fixture(const std::string& name) {
    return testsupport::fixturesDir() + "/skeleton/" + name;
}

// Set up before main runs, so fixturesDir() must already work at that time.
const std::string kPicture = fixture("chain.png");  // 16 x 8

class SkeletonSpriteTest : public ::testing::Test {
protected:
    // The frame makes the scene the running one; skeletons added to it afterwards are updated by
    // the frames a test asks for.
    void SetUp() override {
        scene_ = engine::Scene::create();
        headless_.director().runWithScene(scene_);
        headless_.frame();
    }
    SkeletonNode* rider() {
        SkeletonNode* node =
            SkeletonNode::createWithData(engine::skeleton::SkeletonJson::load(fixture("rider.json")), {});
        // EXPECT and not ASSERT, as ASSERT returns without a value and cannot be used in a
        // function that returns a node. The scene keeps the skeleton, the caller only borrows it.
        EXPECT_TRUE(node->isLoaded());
        scene_->addChild(node);
        return node;
    }

    testsupport::Headless headless_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(SkeletonSpriteTest, FollowsItsBoneAndHidesDuringExcludedAnimations) {
    // With the offsets (20, -10) the bone at (100, 50) puts the sprite at (120, 40). The offset
    // scale is added and not multiplied: 1 + 0.5 = 1.5. The expected rotation of -30 is the bone's
    // local 30 with its sign turned, whereas position and scale follow the world values.
    struct Case {
        const char* name;
        const char* bone;  // attached with offsets (20, -10), offset rotation 0
        float offsetScale;
        bool followRotation;
        // Forced means that the sprite keeps the visibility it had, shown or hidden, whatever
        // track 0 plays.
        bool forced;
        bool startVisible;
        const char* excluded;                 // null: none
        std::vector<const char*> animations;  // set on track 0 one after the other
        Vec2 position;
        float scale;
        float rotation;
        bool visible;
        const char* assertion;  // expected message, null: none
    };
    const Vec2 own(5, 6);  // the sprite's own transform: position (5, 6), scale 1, rotation 7
    const Case cases[] = {
        {"offsets add to the bone's world values",
         "Body",
         0,
         true,
         false,
         true,
         nullptr,
         {},
         {120, 40},
         1,
         -30,
         true,
         nullptr},
        {"rotation switched off keeps the sprite's own",
         "Body",
         0,
         false,
         false,
         true,
         nullptr,
         {},
         {120, 40},
         1,
         7,
         true,
         nullptr},
        {"offset scale adds to the bone's world scale",
         "Body",
         0.5f,
         true,
         false,
         true,
         nullptr,
         {},
         {120, 40},
         1.5f,
         -30,
         true,
         nullptr},
        {"hidden while track 0 plays the excluded animation",
         "Body",
         0,
         true,
         false,
         true,
         "wave",
         {"wave"},
         {120, 40},
         1,
         -30,
         false,
         nullptr},
        {"shown again once track 0 plays another",
         "Body",
         0,
         true,
         false,
         true,
         "wave",
         {"wave", "idle"},
         {120, 40},
         1,
         -30,
         true,
         nullptr},
        {"forced visibility keeps a hidden sprite hidden",
         "Body",
         0,
         true,
         true,
         false,
         "wave",
         {"idle"},
         {120, 40},
         1,
         -30,
         false,
         nullptr},
        {"forced visibility keeps a shown sprite shown",
         "Body",
         0,
         true,
         true,
         true,
         "wave",
         {"wave"},
         {120, 40},
         1,
         -30,
         true,
         nullptr},
        {"an unknown bone leaves the transform alone",
         "Hat",
         0,
         true,
         false,
         true,
         nullptr,
         {"idle"},
         own,
         1,
         7,
         true,
         "Argument must be non-NULL, Can not find Bone"},
        {"an unknown animation name never hides",
         "Body",
         0,
         true,
         false,
         true,
         "fly",
         {"wave"},
         {120, 40},
         1,
         -30,
         true,
         "Invalid Animation Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a skeleton of its own, so no animation or bone state is carried over from
        // the case before.
        SkeletonNode* skeleton = rider();
        SkeletonSprite* sprite = SkeletonSprite::create(kPicture.c_str(), skeleton);
        ASSERT_NE(sprite, nullptr);
        // The sprite gets values of its own before it is attached. Whatever it does not copy from
        // the bone then stays at (5, 6), scale 1 or rotation 7 and can be told apart.
        sprite->setPosition(own);
        sprite->setRotation(7);
        sprite->setVisible(c.startVisible);
        // Opened before the bone is attached, so that a message from attaching is caught, and
        // opened anew for each case, so the counts start at 0.
        engine::LogCapture log;
        sprite->AttachBone(c.bone, 20, -10, 0, c.offsetScale, c.offsetScale);
        sprite->CanUpdateRotation(c.followRotation);
        sprite->SetForcedVisibility(c.forced);
        if (c.excluded) sprite->ExcludedAnimationInList(c.excluded);
        // Two frames without a new animation, so that the cases with an empty list have been
        // updated as well.
        headless_.frames(2);
        for (const char* animation : c.animations) {
            skeleton->setAnimation(0, animation, true);
            // Each animation plays for a few frames before the next replaces it. In the case with
            // "wave" and then "idle" the sprite is thus hidden first and has to come back.
            headless_.frames(3);
        }
        EXPECT_NEAR(sprite->getPosition().x, c.position.x, 1e-3);
        EXPECT_NEAR(sprite->getPosition().y, c.position.y, 1e-3);
        EXPECT_NEAR(sprite->getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(sprite->getScaleY(), c.scale, 1e-4);
        EXPECT_NEAR(sprite->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(sprite->isVisible(), c.visible);
        // A message does not always mean a missing bone: with the unknown animation "fly" the bone
        // is still found, and only "Hat" leaves none.
        EXPECT_EQ(sprite->GetBone() != nullptr, c.assertion == nullptr || std::string(c.bone) == "Body");
        // Exactly one message although several frames have run: a bad name is reported once and
        // not again with each update.
        if (c.assertion)
            EXPECT_EQ(log.count(std::string("Assert failed: ") + c.assertion), 1);
        else
            EXPECT_EQ(log.count("Assert failed"), 0);
        // The sprite is a child of the skeleton and leaves with it, so neither is used after this
        // line.
        skeleton->removeFromParent();
    }
}

TEST_F(SkeletonSpriteTest, KeepsUpWithAMovingBoneInTheSameFrame) {
    SkeletonNode* skeleton = rider();
    SkeletonSprite* sprite = SkeletonSprite::create(kPicture.c_str(), skeleton);
    // Offset rotation and scale are left to their defaults here; only the position is compared.
    sprite->AttachBone("Body", 20, -10);
    skeleton->setAnimation(0, "walk", false);
    for (int i = 0; i < 30; ++i) {
        // Bone and sprite are compared after the same frame. A sprite updated before its skeleton
        // would lag one frame behind and fail as soon as the bone moves.
        headless_.frame();
        const SkeletonNode::Bone* body = skeleton->findBone("Body");
        ASSERT_NEAR(sprite->getPosition().x, body->worldX() + 20, 1e-3) << "frame " << i;
        ASSERT_NEAR(sprite->getPosition().y, body->worldY() - 10, 1e-3) << "frame " << i;
    }
    // The sprite starts at 100 + 20 = 120. Without this check the loop would also pass for a bone
    // that stands still.
    EXPECT_GT(sprite->getPosition().x, 130);  // it did move
}

TEST_F(SkeletonSpriteTest, CreatesOnTheSkeletonAndReportsANullFile) {
    SkeletonNode* skeleton = rider();
    SkeletonSprite* whole = SkeletonSprite::create(kPicture.c_str(), skeleton);
    ASSERT_NE(whole, nullptr);
    // The test adds the sprite nowhere: create() itself makes it a child of the skeleton.
    EXPECT_EQ(whole->getParent(), skeleton);
    EXPECT_EQ(whole->getSkeletonNode(), skeleton);
    EXPECT_EQ(whole->getContentSize().width, 16);
    EXPECT_EQ(whole->getContentSize().height, 8);
    // With a rectangle the sprite takes the size of that part, here 10 wide instead of the
    // picture's 16.
    SkeletonSprite* part = SkeletonSprite::create(kPicture.c_str(), engine::Rect(2, 1, 10, 6), skeleton);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getParent(), skeleton);
    EXPECT_EQ(part->getContentSize().width, 10);

    engine::LogCapture log;
    EXPECT_EQ(SkeletonSprite::create(nullptr, skeleton), nullptr);
    EXPECT_EQ(SkeletonSprite::create(nullptr, engine::Rect(0, 0, 4, 4), skeleton), nullptr);
    // Both calls are reported, which makes two messages, but only one of them has this wording.
    EXPECT_EQ(log.count("Assert failed: Invalid filename for sprite"), 1);
    EXPECT_EQ(log.count("Assert failed"), 2);
    // Only the whole and the part: the two failed calls have added no child.
    EXPECT_EQ(skeleton->getChildrenCount(), 2);

    // A plain sprite has no skeleton: attaching reports the bone and the sprite stays put.
    SkeletonSprite* plain = SkeletonSprite::create();
    ASSERT_NE(plain, nullptr);
    plain->AttachBone("Body", 1, 2);
    // Called by hand, as this sprite is in no scene and no frame would update it. It must cope
    // with having neither skeleton nor bone.
    plain->update(0);
    EXPECT_EQ(plain->GetBone(), nullptr);
    EXPECT_EQ(plain->getPosition().x, 0);
}

TEST_F(SkeletonSpriteTest, KeepsItsOwnCopyOfTheBoneName) {
    SkeletonNode* skeleton = rider();
    SkeletonSprite* sprite = SkeletonSprite::create(kPicture.c_str(), skeleton);
    {
        // Put together at run time in a local string, so the name lives in memory that belongs to
        // the caller.
        std::string name = "Bo";
        name += "dy";
        sprite->AttachBone(name);
        // Forty letters overwrite the text or move it elsewhere. A sprite that had kept only a
        // pointer to the name would no longer read "Body".
        name.assign(40, 'x');  // the caller's text changes and goes away
    }
    EXPECT_EQ(sprite->GetBoneName(), "Body");
    // The bone is the skeleton's own object, not a copy, so its later movement is seen through the
    // same pointer.
    EXPECT_EQ(sprite->GetBone(), skeleton->findBone("Body"));
}

}  // namespace
