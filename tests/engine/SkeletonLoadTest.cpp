// Reading skeleton JSON and atlas text: what is kept, what is skipped, and bad files.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/TestSupport.h"

using namespace engine;
using namespace engine::skeleton;

namespace {

// Feeds skeleton JSON and atlas text to their readers and checks both the values read and the way
// bad input is turned away. A failed read does not throw or give null: it yields an empty object,
// a reason as text and one log line. Code that holds such an object can therefore go on posing and
// drawing nothing. The last atlas tests follow a region into the corner offsets and texture
// coordinates of an attachment.
TEST(SkeletonJson, ReadsTheChainWithScaleAndDefaults) {
    // The last argument is the scale. The expected x of 2.5 and length of 5 stand for 5 and 10 in
    // the file.
    auto data = SkeletonJson::load(testsupport::fixturesDir() + "/skeleton/chain.json", 0.5f);
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->hash, "chain");
    EXPECT_EQ(data->version, "3.8.99");
    const BoneData& upper = data->bones[1];
    // An index into the bones list, where 0 is the root.
    EXPECT_EQ(upper.parent, 0);
    EXPECT_FLOAT_EQ(upper.x, 2.5f);  // positions and lengths scale
    EXPECT_FLOAT_EQ(upper.length, 5);
    EXPECT_FLOAT_EQ(upper.scaleX, 0.5f);  // bone scales do not
    EXPECT_FLOAT_EQ(upper.scaleY, 1);
    const RegionAttachment* palm = data->attachment(0, "palm");
    ASSERT_NE(palm, nullptr);
    // Attachment sizes scale like positions, so 10 in the file becomes 5.
    EXPECT_FLOAT_EQ(palm->width, 5);
    EXPECT_EQ(palm->path, "palm");
}

TEST(SkeletonJson, SkipsWhatItDoesNotDraw) {
    auto data = SkeletonJson::load(testsupport::fixturesDir() + "/skeleton/timelines.json");
    ASSERT_FALSE(data->empty());
    // Both attachments are asked for on the same slot. The mesh is left out without the file being
    // refused, and its neighbour is kept.
    EXPECT_NE(data->attachment(0, "a"), nullptr);
    EXPECT_EQ(data->attachment(0, "mesh"), nullptr);
    EXPECT_EQ(data->animations.size(), 4u);
}

TEST(SkeletonJson, MalformedFilesGiveEmptyDataAndOneLogLine) {
    const std::string bone = R"({"bones":[{"name":"root"}]})";
    struct Case {
        const char* what;
        std::string json;
        // Part of the expected message, so the rest of the wording is free to change.
        const char* reason;
    };
    // A parent has to be listed before its child, which is why arm before root counts as an
    // unknown parent. Numbers given as text are refused and not converted, and 1e300 is a valid
    // JSON number but exceeds the range of a float, about 3.4e38.
    const Case cases[] = {
        {"truncated", R"({"bones":[{"name":"root"},{"name":"arm","par)", "does not parse"},
        {"empty text", "", "does not parse"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no bones", R"({"slots":[]})", "no bones"},
        {"unknown parent", R"({"bones":[{"name":"arm","parent":"root"},{"name":"root"}]})", "unknown parent"},
        {"bones not an array", R"({"bones":{"name":"root"}})", "not an array"},
        {"number as text", R"({"bones":[{"name":"root","x":"12"}]})", "\"x\" is not a number"},
        {"name not a string", R"({"bones":[{"name":7}]})", "not a string"},
        {"huge number", R"({"bones":[{"name":"root","y":1e300}]})", "out of range"},
        {"slot on unknown bone", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"leg"}]})",
         "unknown bone"},
        {"bad colour",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","color":"ff00zz00"}]})", "colour"},
        {"skin of unknown slot", R"({"bones":[{"name":"root"}],"skins":{"default":{"s":{"a":{}}}}})",
         "unknown slot"},
        {"animation of unknown bone",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"leg":{}}}}})", "unknown bone"},
        {"keys not an array",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":{}}}}}})",
         "not an array"},
        {"bad curve",
         R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[{"curve":[1,2]}]}}}}})",
         "curve"},
        {"attachment name not text", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
            "animations":{"a":{"slots":{"s":{"attachment":[{"name":3}]}}}}})",
         "not a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string error;
        // The name is used only for the log line here, as the text comes from memory. The last
        // argument receives the reason.
        auto data = SkeletonJson::parse(c.json, "bad.json", 1, &error);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->empty());
        // Parts read before the fault are not kept: several cases have a good root bone, and still
        // nothing remains.
        EXPECT_TRUE(data->slots.empty() && data->animations.empty() && data->skin.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(log.count("Skeleton: cannot read \"bad.json\""), 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(SkeletonJson, EmptyDataIsSafeToPoseAndAnimate) {
    // Starts before the load, because the load itself writes the line that is checked.
    LogCapture log;
    // A missing file also gives a data object, just one without bones.
    auto data = SkeletonJson::load("no/such/skeleton.json");
    EXPECT_TRUE(log.contains("Skeleton: cannot read \"no/such/skeleton.json\": file not found"));
    Skeleton skeleton(data);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    EXPECT_EQ(skeleton.findBone("root"), nullptr);
    AnimationState state(data);
    // With no animations the name is unknown, so the track stays empty and the calls below have
    // nothing to play.
    EXPECT_EQ(state.setAnimation(0, "idle", true), nullptr);
    EXPECT_TRUE(log.contains("no animation \"idle\""));
    state.update(1);
    state.apply(skeleton);
    EXPECT_EQ(state.getCurrent(0), nullptr);
}

// The text opens with an empty line, and another one parts the two pages; the first name after
// such a line is a page and the later ones are its regions. Lines with a colon are fields of the
// name above them. The regions differ on purpose: head has trimmed edges, arm is rotated and gives
// no original size, and leg packs position and size into one bounds line.
constexpr const char* kTwoPages = R"(
one.png
size: 64,32
format: RGBA8888
filter: Linear,Nearest
repeat: none
head
  rotate: false
  xy: 2, 4
  size: 10, 20
  orig: 14, 24
  offset: 1, 3
  index: -1
arm
  rotate: true
  xy: 20, 0
  size: 8, 4

two.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
pma: true
leg
  bounds: 1, 2, 3, 4
  index: 2
)";

TEST(Atlas, ReadsPagesAndRegions) {
    const Atlas atlas = Atlas::parse(std::string(kTwoPages), "two.atlas");
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.pages()[0].name, "one.png");
    EXPECT_EQ(atlas.pages()[0].width, 64);
    // The second of the two filter names is the one for magnification.
    EXPECT_EQ(atlas.pages()[0].magFilter, "Nearest");
    EXPECT_TRUE(atlas.pages()[1].premultipliedAlpha);
    ASSERT_EQ(atlas.regions().size(), 3u);
    const AtlasRegion* head = atlas.findRegion("head");
    ASSERT_NE(head, nullptr);
    // Regions refer to their page by its index in the list.
    EXPECT_EQ(head->page, 0);
    EXPECT_EQ(head->x, 2);
    EXPECT_EQ(head->height, 20);
    EXPECT_EQ(head->originalWidth, 14);
    EXPECT_EQ(head->offsetY, 3);
    const AtlasRegion* arm = atlas.findRegion("arm");
    EXPECT_TRUE(arm->rotate);
    EXPECT_EQ(arm->originalWidth, 8);  // orig defaults to size
    const AtlasRegion* leg = atlas.findRegion("leg");
    EXPECT_EQ(leg->page, 1);
    // Bounds are read as x, y, width and height, so 1, 2, 3, 4 gives a width of 3.
    EXPECT_EQ(leg->width, 3);
    EXPECT_EQ(leg->index, 2);
    EXPECT_EQ(atlas.findRegion("tail"), nullptr);
}

TEST(Atlas, RegionBindsTextureCoordinatesAndWhitespace) {
    const Atlas atlas = Atlas::parse(std::string(kTwoPages), "two.atlas");
    RegionAttachment at;
    at.width = 14, at.height = 24;  // one unit per pixel of the original image
    // Sets the corners for the full size first. Binding the region then narrows them to the part
    // that was kept.
    at.updateOffsets();
    // The last two numbers are the size of the region's page in pixels, by which the texture
    // coordinates are divided.
    at.bindRegion(*atlas.findRegion("head"), 64, 32);
    // The kept 10 x 20 part sits 1 in from the left and 3 up from the bottom of the 14 x 24 image.
    EXPECT_EQ(at.offsets[0], Vec2(-6, -9));
    // The image is centred on the attachment, so its left bottom corner is at (-7, -12). Adding
    // the offset (1, 3) gives (-6, -9), and adding the kept size of 10 x 20 gives (4, 11).
    EXPECT_EQ(at.offsets[2], Vec2(4, 11));
    // Page rows count downwards, so the bottom of the region is at 4 + 20 = 24 and its top at 4.
    EXPECT_EQ(at.uvs[0], Vec2(2 / 64.0f, 24 / 32.0f));
    EXPECT_EQ(at.uvs[2], Vec2(12 / 64.0f, 4 / 32.0f));
    // A rotated region occupies height x width in the page; its image bottom-left is the page's bottom-right.
    at.bindRegion(*atlas.findRegion("arm"), 64, 32);
    // Arm is 8 x 4 but stands as 4 x 8 at (20, 0) in the page. Its right edge is therefore 20 + 4
    // = 24 and its lower edge 8.
    EXPECT_EQ(at.uvs[0], Vec2(24 / 64.0f, 8 / 32.0f));
    // The opposite corner of the image falls on the region's own origin in the page.
    EXPECT_EQ(at.uvs[2], Vec2(20 / 64.0f, 0));
}

TEST(Atlas, MalformedTextGivesAnEmptyAtlasAndOneLogLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* reason;
    };
    // Some cases hold a correct page line before the fault, yet the result has to be empty. Text
    // made of blank lines only is an error too, not an atlas without content.
    const Case cases[] = {
        {"missing page line", "head\n  rotate: false\n  xy: 2, 2\n  size: 4, 4\n", "no page line"},
        {"field before any page", "size: 4,4\nhead\n", "before any page"},
        {"nothing", "\n\n", "no pages"},
        {"bad numbers", "\np.png\nsize: 8,8\nhead\n  xy: a, 2\n", "\"xy\" needs 2 integers"},
        {"too few numbers", "\np.png\nsize: 8\n", "\"size\" needs 2 integers"},
        {"negative size", "\np.png\nsize: 8,8\nhead\n  size: -4, 4\n", "negative size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const Atlas atlas = Atlas::parse(c.text, "bad.atlas");
        EXPECT_TRUE(atlas.empty());
        EXPECT_TRUE(atlas.regions().empty());
        // Searching an empty atlas gives null, just like an unknown name in a good one.
        EXPECT_EQ(atlas.findRegion("head"), nullptr);
        EXPECT_NE(atlas.error().find(c.reason), std::string::npos) << atlas.error();
        EXPECT_EQ(log.count("Atlas: cannot read \"bad.atlas\""), 1);
    }
    LogCapture log;
    // A file that does not exist takes the same way out as bad text, with its own reason in the
    // log.
    EXPECT_TRUE(Atlas::load("no/such.atlas").empty());
    EXPECT_TRUE(log.contains("Atlas: cannot read \"no/such.atlas\": file not found"));
}

TEST(Atlas, AcceptsWindowsLineEndings) {
    const Atlas atlas =
        Atlas::parse("\r\np.png\r\nsize: 8,8\r\nhead\r\n  xy: 1, 2\r\n  size: 3, 4\r\n", "crlf.atlas");
    // A carriage return left at the end of a line would become part of the name, and the search
    // for "head" would fail. The line that holds nothing but a carriage return also has to count
    // as blank for the page to be found.
    ASSERT_NE(atlas.findRegion("head"), nullptr);
    EXPECT_EQ(atlas.findRegion("head")->height, 4);
}

}  // namespace
