// Bone world transforms, timelines and sampling against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// A failed load shows up as empty data and is reported with the file name. The check is EXPECT
// because GoogleTest's ASSERT macros work only in functions that return void.
std::shared_ptr<SkeletonData> fixture(const std::string& name) {
    auto data = SkeletonJson::load(testsupport::fixturesDir() + "/skeleton/" + name);
    EXPECT_FALSE(data->empty()) << name;
    return data;
}

// The tables fill this by position, so the order of the fields must not change without them.
struct BoneExpect {
    const char* bone;
    float worldX, worldY, scaleX, scaleY, rotation;
};

void expectBones(Skeleton& skeleton, std::initializer_list<BoneExpect> expected) {
    for (const BoneExpect& e : expected) {
        SCOPED_TRACE(e.bone);
        const Bone* bone = skeleton.findBone(e.bone);
        // Leaves only this helper: the remaining bones are skipped, but the calling test goes on.
        ASSERT_NE(bone, nullptr);
        EXPECT_NEAR(bone->worldX(), e.worldX, 1e-4);
        EXPECT_NEAR(bone->worldY(), e.worldY, 1e-4);
        EXPECT_NEAR(bone->worldScaleX(), e.scaleX, 1e-4);
        EXPECT_NEAR(bone->worldScaleY(), e.scaleY, 1e-4);
        // Angles that differ by whole turns count as equal: remainder() brings the difference into
        // -180..180, so 359.9999 against 0 gives -0.0001 rather than nearly 360.
        const float turn = std::remainder(bone->worldRotationX() - e.rotation, 360.0f);
        EXPECT_NEAR(turn, 0, 1e-3) << "world rotation " << bone->worldRotationX();
    }
}

TEST(SkeletonPose, ChainInheritsParentRotationAndScale) {
    // The constructor already works out the world values, so no update is needed before reading
    // them. Upper's 5 doubled by the root gives 20 + 10 = 30, and the hand's 4 at upper's x scale
    // of 2 x 0.5 = 1 gives 34.
    Skeleton skeleton(fixture("chain.json"));
    // root turned 90 and scaled 2; upper 5 along root's x (now world up), its x scale halved;
    // hand 4 along upper's x and turned back -90 so its x axis carries root's scale again.
    expectBones(skeleton,
                {{"root", 10, 20, 2, 2, 90}, {"upper", 10, 30, 1, 2, 90}, {"hand", 10, 34, 2, 1, 0}});
    EXPECT_EQ(skeleton.findBone("hand")->rotation, -90);  // local rotation stays as set
}

TEST(SkeletonPose, ChainFollowsAnimatedParent) {
    Skeleton skeleton(fixture("chain.json"));
    skeleton.data().findAnimation("raise")->apply(skeleton, 1.0f, true);
    // World values are read from the last update, so this must follow each change of the pose.
    // Upper now points along -x, which puts the hand at 10 - 4 = 6 and turns it to 180 - 90 = 90.
    skeleton.updateWorldTransform();
    expectBones(skeleton, {{"upper", 10, 30, 1, 2, 180}, {"hand", 6, 30, 2, 1, 90}});
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    expectBones(skeleton, {{"hand", 10, 34, 2, 1, 0}});
}

TEST(SkeletonPose, ShearTiltsTheYAxisOnly) {
    auto data = std::make_shared<SkeletonData>();
    // A single bone without a parent, built in code; fields not named here keep their defaults, so
    // the world matrix shows the bone's own shear alone.
    data->bones.push_back({.name = "b", .x = 1, .y = 2, .shearY = -30});
    Skeleton skeleton(data);
    const Bone& bone = skeleton.bones()[0];
    // a and c are the x axis, which the shear must leave at (1, 0); b and d are the y axis, tilted
    // from 90 to 60 degrees, so cos 60 and sin 60.
    EXPECT_NEAR(bone.a(), 1, 1e-5);
    EXPECT_NEAR(bone.c(), 0, 1e-5);
    EXPECT_NEAR(bone.b(), 0.5f, 1e-5);  // y axis at 60 degrees
    EXPECT_NEAR(bone.d(), std::sqrt(3.0f) / 2, 1e-5);
    // Two units along the tilted y axis from the bone at (1, 2): 1 + 2 x 0.5 = 2 across, and 2
    // plus the square root of 3 up.
    EXPECT_NEAR(bone.localToWorld({0, 2}).x, 2, 1e-5);
    EXPECT_NEAR(bone.localToWorld({0, 2}).y, 2 + std::sqrt(3.0f), 1e-5);
}

TEST(SkeletonTimelines, SampledAtBetweenAndAfterKeys) {
    Skeleton skeleton(fixture("timelines.json"));
    const Animation& lin = *skeleton.data().findAnimation("lin");
    EXPECT_FLOAT_EQ(lin.duration, 2);
    struct Case {
        float time;
        // Keyed values act on the setup pose: the offsets are added to its (1, 2), giving (11,
        // 22), and the scale is multiplied by its 2 in x and 1 in y. The field holds the x scale,
        // so y is checked against half of it.
        float rotation, x, y, scale;
    };
    // Rotation linear 0 -> 90 then held; translation stepped; scale 1 -> 3 on an ease-in-out bezier.
    const Case cases[] = {
        {0.0f, 0, 1, 2, 2 * 1.0f},    {0.25f, 22.5f, 1, 2, 2 * 1.364712f},
        {0.5f, 45, 1, 2, 2 * 2.0f},   {0.75f, 67.5f, 1, 2, 2 * 2.635288f},
        {1.0f, 90, 11, 22, 2 * 3.0f}, {1.5f, 90, 11, 22, 2 * 3.0f},
        {5.0f, 90, 11, 22, 2 * 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // The last case, 5 s, is past the 2 s duration and must hold the final keys: apply()
        // neither wraps nor runs beyond them.
        lin.apply(skeleton, c.time, true);
        const Bone& b = *skeleton.findBone("b");
        EXPECT_NEAR(b.rotation, c.rotation, 1e-3);
        EXPECT_NEAR(b.x, c.x, 1e-4);
        EXPECT_NEAR(b.y, c.y, 1e-4);
        EXPECT_NEAR(b.scaleX, c.scale, 1e-3);
        EXPECT_NEAR(b.scaleY, c.scale / 2, 1e-3);
        EXPECT_NEAR(b.shearX, 5, 1e-6);
    }
}

TEST(SkeletonTimelines, NumericCurveKeysMatchTheArrayForm) {
    Skeleton skeleton(fixture("timelines.json"));
    const Animation& numeric = *skeleton.data().findAnimation("numericCurve");
    for (float t : {0.25f, 0.5f, 0.75f}) {
        numeric.apply(skeleton, t, true);
        // Taken as a value before lin is applied, since both animations write to the same bone.
        const float viaNumeric = skeleton.findBone("b")->scaleY;
        skeleton.data().findAnimation("lin")->apply(skeleton, t, true);
        EXPECT_NEAR(viaNumeric, skeleton.findBone("b")->scaleY, 1e-5) << t;
    }
}

TEST(SkeletonTimelines, RotationTakesTheShortWayRound) {
    Skeleton skeleton(fixture("timelines.json"));
    skeleton.data().findAnimation("wrap")->apply(skeleton, 0.5f, true);
    const float r = skeleton.findBone("b")->rotation;
    // The result may come out as 180 or -180, which are the same turn. fmod() keeps the sign of
    // its input, so 720 is added first: -180 becomes 540 and then 180.
    EXPECT_NEAR(std::fmod(r + 720.0f, 360.0f), 180, 1e-3);  // through 180, not through 0
}

TEST(SkeletonTimelines, AttachmentSwitchesAtItsKeyAndColourBlends) {
    Skeleton skeleton(fixture("timelines.json"));
    const Animation& lin = *skeleton.data().findAnimation("lin");
    // A reference to the live slot, so the checks below see each applied change without looking it
    // up again.
    Slot& slot = *skeleton.findSlot("s");
    EXPECT_EQ(slot.attachmentName(), "a");
    EXPECT_NEAR(slot.color.a, 128 / 255.0f, 1e-6);
    ASSERT_NE(slot.attachment(), nullptr);
    EXPECT_EQ(slot.attachment()->width, 4);  // the default skin's, not the other skin's

    struct Case {
        float time;
        // A switch takes effect exactly at its key's time and is not blended: 0.49 still shows
        // "a", 0.5 already shows "b".
        const char* attachment;
    };
    for (const Case& c : {Case{0.0f, "a"}, Case{0.49f, "a"}, Case{0.5f, "b"}, Case{0.99f, "b"},
                          Case{1.0f, ""}, Case{1.5f, ""}}) {
        lin.apply(skeleton, c.time, true);
        EXPECT_EQ(slot.attachmentName(), c.attachment) << c.time;
        // The first character is zero only for an empty name, so a slot must have an attachment
        // exactly when a name is expected.
        EXPECT_EQ(slot.attachment() != nullptr, *c.attachment != 0) << c.time;
    }
    // Time goes back from 1.5 to 0.5 here, which works because a sample depends on the time given
    // and not on the one applied before.
    lin.apply(skeleton, 0.5f, true);
    EXPECT_NEAR(slot.color.r, 0.5f, 1e-5);
    EXPECT_NEAR(slot.color.g, 0.0f, 1e-5);
    EXPECT_NEAR(slot.color.b, 0.5f, 1e-5);
    EXPECT_NEAR(slot.color.a, 0.5f, 1e-5);
    // Resets both things the animation changed, the attachment and the colour.
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(slot.attachmentName(), "a");
    EXPECT_NEAR(slot.color.r, 1, 1e-6);
}

TEST(SkeletonTimelines, BeforeTheFirstKeyHoldsSetupOrLeavesThePose) {
    Skeleton skeleton(fixture("timelines.json"));
    const Animation& late = *skeleton.data().findAnimation("late");
    Bone& b = *skeleton.findBone("b");
    // Far from the setup value of 1, so that a pose left alone and one put back to setup cannot be
    // confused.
    b.x = 50;
    late.apply(skeleton, 0.25f, false);
    EXPECT_EQ(b.x, 50);
    // The last argument decides what happens before the first key: true writes the setup value,
    // false leaves the bone as it is.
    late.apply(skeleton, 0.25f, true);
    EXPECT_EQ(b.x, 1);
    // Once the first key is reached the flag no longer holds the pose back: x becomes the setup 1
    // plus 8.
    late.apply(skeleton, 0.75f, false);
    EXPECT_NEAR(b.x, 1 + 8, 1e-5);
}

TEST(SkeletonAttachments, VerticesFollowTheBone) {
    Skeleton skeleton(fixture("chain.json"));
    const Slot& slot = skeleton.slots()[0];
    ASSERT_NE(slot.attachment(), nullptr);
    // The slot stores its bone as an index into bones(). The palm's centre is at 10 + 1 x 2 = 12,
    // its half width 5 x 2 = 10 and its half height 3, giving 2..22 by 31..37, counter-clockwise
    // from the lower left.
    const auto corners = slot.attachment()->worldVertices(skeleton.bones()[slot.bone()]);
    // Palm 10 x 6 centred 1 along the hand; hand at (10, 34) with x scaled 2.
    const Vec2 expected[4] = {{2, 31}, {22, 31}, {22, 37}, {2, 37}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-4) << i;
    }
}

}  // namespace
